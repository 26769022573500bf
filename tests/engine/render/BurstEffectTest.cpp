#include <gtest/gtest.h>

#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/render/BurstEffect.h"
#include "engine/render/ParticleBurst.h"
#include "engine/runtime/Engine.h"
#include "support/FrameStepping.h"

namespace engine::render {
namespace {

// A hit effect copied from its switched-off template, as the hero shows one, with the game at speed 10:
// the copy lives as long as its particles, which run on the frame clock, not on game time.
TEST(BurstEffect, ACopyLivesAsLongAsItsParticlesAtAnyGameSpeed) {
    engine::Engine engine;
    engine.GetClock().SetGameTimeScale(10.0f);
    engine.Tweens().SetTimeScale(10.0f);
    engine::SceneObject& effect = engine.GetWorld().CreateObject("Hit effect");
    engine::render::ParticleBurst::Settings settings;
    settings.minLifetime = 0.6f;
    settings.maxLifetime = 0.6f;
    auto& burst = effect.AddComponent<engine::render::ParticleBurst>(settings);
    effect.AddComponent<BurstEffect>().lifetime = settings.maxLifetime;
    effect.SetActive(false);
    engine::SceneObject& copy = engine.GetWorld().Instantiate(effect);
    copy.SetActive(true);
    const engine::Handle<engine::SceneObject> shown(&copy);
    auto* particles = copy.GetComponent<engine::render::ParticleBurst>();
    ASSERT_NE(particles, &burst);

    ::support::StepFrames(engine, 30);
    ASSERT_TRUE(shown.IsAlive()) << "half a real second in, six seconds of game time";
    EXPECT_TRUE(particles->IsPlaying());
    ::support::StepFrames(engine, 7);
    EXPECT_FALSE(shown.IsAlive());
}

}  // namespace
}  // namespace engine::render

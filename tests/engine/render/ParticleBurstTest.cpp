/*
 * Checks how a particle burst ages, moves and becomes quads in a render frame. Tests either step
 * the whole engine, which brings the time scales into play, or advance a burst directly to get
 * exact motion. Lifetimes between 0.5 and 1 second let them step to 0.45 seconds, when no particle
 * may have died, and then to 1.05, when none may be left.
 */
#include <gtest/gtest.h>

#include "RenderTestScene.h"
#include "engine/render/ParticleBurst.h"
#include "engine/render/RenderFrameBuilder.h"
#include "engine/time/Time.h"

namespace engine::render {
namespace {

class ParticleBurstTest : public RenderTestScene {
protected:
    ParticleBurst& AddBurst(ParticleBurst::Settings settings) {
        return CreateObject("sparks", {1, 2, 3}).AddComponent<ParticleBurst>(settings);
    }
    static ParticleBurst::Settings Settings() {
        ParticleBurst::Settings settings;
        settings.count = 20;
        settings.minLifetime = 0.5f;
        settings.maxLifetime = 1.0f;
        return settings;
    }
};

TEST_F(ParticleBurstTest, ParticlesLiveTheirLifetimeOfFrameTime) {
    ParticleBurst& burst = AddBurst(Settings());
    burst.Play();
    ASSERT_EQ(burst.GetParticles().size(), 20u);
    for (const auto& particle : burst.GetParticles()) {
        EXPECT_GE(particle.lifetime, 0.5f);
        EXPECT_LE(particle.lifetime, 1.0f);
    }
    StepSeconds(0.45f);
    EXPECT_EQ(burst.GetParticles().size(), 20u) << "none is past the shortest lifetime";
    StepSeconds(0.6f);
    EXPECT_FALSE(burst.IsPlaying());
}

TEST_F(ParticleBurstTest, BurstsPauseWithTheGameAndKeepTheirPaceAtAnyGameSpeed) {
    ParticleBurst& burst = AddBurst(Settings());
    burst.Play();
    // With time stopped, three seconds of stepping must add nothing to any age.
    Time::SetTimeScale(0.0f);
    StepSeconds(3.0f);
    ASSERT_EQ(burst.GetParticles().size(), 20u);
    for (const auto& particle : burst.GetParticles())
        EXPECT_EQ(particle.age, 0.0f);

    Time::SetTimeScale(1.0f);
    Time::SetGameTimeScale(2.0f);
    // If the doubled speed counted, the 0.45 seconds below would age particles by 0.9, past the
    // shortest lifetime of 0.5, and some could be gone.
    engine.Tweens().SetTimeScale(2.0f);
    StepSeconds(0.45f);
    EXPECT_EQ(burst.GetParticles().size(), 20u) << "the game speed does not age them";
    StepSeconds(0.6f);
    EXPECT_FALSE(burst.IsPlaying());
}

TEST_F(ParticleBurstTest, ParticlesFlyOutInTheirConeAndFall) {
    ParticleBurst::Settings settings = Settings();
    // No spread and equal speed limits remove the randomness, so each velocity can be compared
    // with one exact value.
    settings.spreadDegrees = 0.0f;
    settings.direction = {1, 0, 0};
    settings.minSpeed = 3.0f;
    settings.maxSpeed = 3.0f;
    settings.gravity = 10.0f;
    ParticleBurst& burst = AddBurst(settings);
    burst.Play();
    for (const auto& particle : burst.GetParticles()) {
        ExpectNear(particle.position, {1, 2, 3});
        ExpectNear(particle.velocity, {3, 0, 0});
    }
    // Gravity of 10 over 0.2 seconds takes 2 off the vertical speed and leaves the sideways speed
    // at 3.
    burst.Advance(0.2f);
    for (const auto& particle : burst.GetParticles())
        ExpectNear(particle.velocity, {3, -2, 0});

    settings.spreadDegrees = 30.0f;
    settings.direction = Vector3::Up();
    ParticleBurst& fountain = AddBurst(settings);
    fountain.Play();
    // For a unit vector, y is the cosine of its angle from straight up, so staying within 30
    // degrees means at least about 0.866. The small slack absorbs rounding.
    for (const auto& particle : fountain.GetParticles())
        EXPECT_GE(particle.velocity.Normalized().y, std::cos(30.0f * 3.1415927f / 180.0f) - 1e-4f);
}

TEST_F(ParticleBurstTest, EveryLiveParticleIsACameraFacingQuad) {
    CreateCamera({0, 10, -10}, {0, 0, 0});
    ParticleBurst& burst = AddBurst(Settings());
    burst.Play();
    // A second `Play` adds its 20 particles to the first 20 instead of replacing them. Each quad
    // takes two triangles, or 6 indices, which gives 240.
    burst.Play();
    RenderFrame frame = BuildRenderFrame(world(), {640, 480}, nullptr);
    EXPECT_EQ(frame.billboardIndices.size(), 40u * 6u) << "two bursts overlap";
    burst.GetObject().SetActive(false);
    EXPECT_FALSE(burst.IsPlaying()) << "switching it off clears it";
}

}  // namespace
}  // namespace engine::render

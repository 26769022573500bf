#include <benchmark/benchmark.h>

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/physics/PhysicsInstall.h"
#include "engine/physics/SphereVolume.h"
#include "engine/runtime/Engine.h"
#include "interaction/InteractionTrigger.h"
#include "interaction/TimerInteractionController.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// A timed zone that counts its steps, like a construction site paying in.
class CountingZone : public crownfield::TimerInteractionController {
public:
    int steps = 0;

protected:
    void OnStepInteraction() override { ++steps; }
};

// 200 timed zones on a 20 × 10 grid and a hero walking a loop through them: one whole frame with the
// physics step, the trigger reports, the zones' state machines and their presence checks.
void BM_FrameWithTwoHundredZonesAndAWalkingHero(benchmark::State& state) {
    engine::Engine engine;
    engine.GetClock().SetFixedDeltaTime(kFrame);
    engine::physics::InstallPhysics(engine);
    engine::World& world = engine.GetWorld();
    for (int i = 0; i < 200; ++i) {
        engine::SceneObject& zone = world.CreateObject("Zone");
        zone.GetTransform().SetPosition({(i % 20) * 30.0f, 0.0f, (i / 20) * 30.0f});
        zone.AddComponent<engine::physics::SphereVolume>().SetRadius(10.0f);
        auto& controller = zone.AddComponent<CountingZone>();
        zone.AddComponent<crownfield::InteractionTrigger>().SetController(&controller);
    }
    engine::SceneObject& hero = world.CreateObject("Hero");
    hero.SetTag("Player");
    hero.AddComponent<engine::physics::SphereVolume>().SetRadius(1.5f);

    float time = 0.0f;
    for (auto _ : state) {
        time += kFrame;
        hero.GetTransform().SetPosition(
            {285.0f + 280.0f * std::cos(time * 0.3f), 0.0f, 135.0f + 130.0f * std::sin(time * 0.7f)});
        engine.Step(kFrame);
    }
}
BENCHMARK(BM_FrameWithTwoHundredZonesAndAWalkingHero)->Unit(benchmark::kMicrosecond);

}  // namespace

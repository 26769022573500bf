#include <benchmark/benchmark.h>

#include "engine/runtime/Engine.h"
#include "engine/time/Time.h"

namespace {

// A typical small behaviour: reads the frame time and moves its object a little.
class Drifter : public engine::Component {
protected:
    void Update() override {
        engine::Transform& transform = GetTransform();
        engine::Vector3 position = transform.GetLocalPosition();
        position.x += engine::Time::DeltaTime() * speed_;
        transform.SetLocalPosition(position);
    }

private:
    float speed_ = 0.5f;
};

// One whole frame of the loop with 10,000 components updating, spread over 1,000 objects in a shallow
// hierarchy like the game's (kingdoms > tiles > features).
void BM_FrameWithTenThousandComponents(benchmark::State& state) {
    engine::Engine engine;
    engine::World& world = engine.GetWorld();
    const int objects = 1000;
    const int componentsPerObject = static_cast<int>(state.range(0)) / objects;
    engine::SceneObject* group = nullptr;
    for (int i = 0; i < objects; ++i) {
        if (i % 50 == 0)
            group = &world.CreateObject("group");
        engine::SceneObject& object = world.CreateObject("object", group);
        for (int c = 0; c < componentsPerObject; ++c)
            object.AddComponent<Drifter>();
    }
    engine.Step(1.0f / 60.0f);  // runs the before-first-frame hooks and sorts the update order once
    for (auto _ : state) {
        engine.Step(1.0f / 60.0f);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FrameWithTenThousandComponents)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

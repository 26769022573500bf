/*
 * Checks that a collector advanced from a frame start hook gives components the current frame's
 * input in Update. A press fed between two steps shows in the next step and in no other.
 */
#include <gtest/gtest.h>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/input/InputCollector.h"
#include "engine/runtime/Engine.h"

namespace engine {
namespace {

// Records what the game saw of the pointer in its per-frame update.
class PressRecorder : public Component {
public:
    std::vector<bool> downs;

protected:
    void Update() override { downs.push_back(GetWorld().GetServices().Get<Input>().PointerDown()); }
};

TEST(InputFrameHook, ComponentsSeeThisFramesSnapshotInTheirUpdate) {
    Engine engine;
    InputCollector collector(engine.GetWorld());
    // The hook keeps a reference to the collector, so the engine must not step after the collector
    // is gone.
    engine.AddFrameStartHook([&collector](float) { collector.BeginFrame(); });
    auto& recorder = engine.GetWorld().CreateObject("recorder").AddComponent<PressRecorder>();

    engine.Step(1.0f / 60.0f);
    collector.PointerDown(3, 3);
    engine.Step(1.0f / 60.0f);
    engine.Step(1.0f / 60.0f);

    EXPECT_EQ(recorder.downs, (std::vector<bool>{false, true, false}));
}

}  // namespace
}  // namespace engine

/*
 * Reads a gate entry once and returns a step that builds the gate each time the level is built.
 * The step makes two complete looks under one object, closed and open, and hands both to the
 * BuildableGateController. It then queues a link that gives the controller its construction site
 * once the whole level exists. The blocker is a child of the closed look, so it belongs to that
 * look alone.
 */
#include "construction/GateBuilder.h"

#include "construction/BuildableController.h"
#include "construction/BuildableGateController.h"
#include "construction/ConstructionBuilder.h"
#include "content/Placement.h"
#include "content/PrimitivePart.h"
#include "engine/core/Handle.h"
#include "engine/core/Layers.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/BlockerVolume.h"
#include "engine/render/MeshLibrary.h"

namespace crownfield {

namespace {

constexpr engine::Color kPost{0.40f, 0.28f, 0.17f, 1.0f};
constexpr engine::Color kBar{0.86f, 0.22f, 0.18f, 1.0f};
constexpr float kPostHeight = 2.0f;
constexpr float kBarHeight = 1.4f;
constexpr float kBarThickness = 0.3f;
constexpr float kBlockerHeight = 3.0f;
constexpr float kBlockerDepth = 0.8f;

void AddPosts(engine::SceneObject& look, float width, LevelBuildContext& context) {
    engine::render::MeshLibrary& meshes = engine::render::MeshLibrary::Shared();
    // The posts stand at the two ends of the bar: a width of 4 puts them at x = -2 and x = 2.
    // Raising them by half their height stands a box centred on its origin on y = 0.
    for (const float x : {-width * 0.5f, width * 0.5f}) {
        PrimitivePart{"Post", meshes.Box({0.4f, kPostHeight, 0.4f}), kPost, {x, kPostHeight * 0.5f, 0.0f}}
            .AddTo(look, context);
    }
}

// Closed: the bar across, and the blocker under it.
engine::SceneObject& BuildClosed(engine::SceneObject& gate, float width, LevelBuildContext& context) {
    engine::SceneObject& closed = context.CreateChild("Closed", gate);
    AddPosts(closed, width, context);
    PrimitivePart{"Bar",
                  engine::render::MeshLibrary::Shared().Box({width, kBarThickness, kBarThickness}),
                  kBar,
                  {0.0f, kBarHeight, 0.0f}}
        .AddTo(closed, context);
    engine::SceneObject& blocker = context.CreateChild("Blocker", closed);
    // A negative result means no such layer; the blocker then stays on the layer it was created
    // with.
    if (const int layer = engine::Layers::NameToLayer("Blocker"); layer >= 0)
        blocker.SetLayer(layer);
    blocker.GetTransform().SetLocalPosition({0.0f, kBlockerHeight * 0.5f, 0.0f});
    blocker.AddComponent<engine::physics::BlockerVolume>().SetSize({width, kBlockerHeight, kBlockerDepth});
    return closed;
}

// Open: the bar raised upright beside the west post.
engine::SceneObject& BuildOpen(engine::SceneObject& gate, float width, LevelBuildContext& context) {
    engine::SceneObject& open = context.CreateChild("Open", gate);
    AddPosts(open, width, context);
    engine::SceneObject& arm = context.CreateChild("Arm", open);
    // The arm is the hinge. It sits at the west post at bar height, and the bar inside it is
    // shifted by half its width, so the rotation swings the bar about its end and not its middle.
    // With width 4 the hinge is at x = -2, y = 1.4, and at 80 degrees the far end comes to about x
    // = -1.3, y = 5.3.
    arm.GetTransform().SetLocalPosition({-width * 0.5f, kBarHeight, 0.0f});
    arm.GetTransform().SetLocalRotation(engine::Quaternion::AngleAxis(80.0f, {0.0f, 0.0f, 1.0f}));
    PrimitivePart{"Bar",
                  engine::render::MeshLibrary::Shared().Box({width, kBarThickness, kBarThickness}),
                  kBar,
                  {width * 0.5f, 0.0f, 0.0f}}
        .AddTo(arm, context);
    return open;
}

}  // namespace

BuildStep GateBuilder::Read(LevelNode& entry) const {
    const Placement placement = Placement::Read(entry);
    const LevelReference buildable = entry.RequireReference("buildable", ConstructionBuilder::kIdSpace);
    const float width = ReadPositive(entry, "width", 4.0f);
    // Everything is captured by value, because the step runs after `entry` is gone and can run
    // again for each fresh build.
    return [=](LevelBuildContext& context) -> engine::SceneObject* {
        engine::SceneObject& object = context.CreateObject("Gate");
        placement.ApplyTo(object.GetTransform());
        auto& gate = object.AddComponent<BuildableGateController>();
        gate.SetLockedLook(&BuildClosed(object, width, context));
        gate.SetUnlockedLook(&BuildOpen(object, width, context));
        // Runs before the link below, so the controller has not been given a site yet.
        gate.UpdateState();
        // The link runs later, so it keeps a handle and not a pointer: a gate that is gone by then
        // gives null and is skipped.
        const engine::Handle<BuildableGateController> handle(gate);
        context.Link(buildable, [handle](engine::SceneObject& site) {
            if (BuildableGateController* linked = handle.Get())
                linked->SetBuildable(site.GetComponentInChildren<BuildableController>(true));
        });
        return &object;
    };
}

}  // namespace crownfield

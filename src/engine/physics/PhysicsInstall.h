#pragma once

#include <concepts>
#include <functional>
#include <memory>

#include "engine/physics/PhysicsWorld.h"

namespace engine::physics {

// A frame loop that runs hooks after its components' physics step and owns a world, such as the engine.
template <typename FrameLoop>
concept FixedStepLoop = requires(FrameLoop& loop, std::function<void(float)> hook) {
    loop.AddFixedStepHook(std::move(hook));
    { loop.GetWorld() } -> std::same_as<World&>;
};

// Gives the frame loop a physics world, registered in the loop's world's services and stepped after the
// components' physics step, with the trigger reports delivered right after it. The loop's fixed-step hook
// keeps the physics world, so it outlives every scene object and goes away with the loop. Install it
// before building the level (a world installed later adopts the colliders already enabled). A template
// over the loop, so physics sits beside the frame loop instead of above it: the caller, who has the
// engine, brings it.
template <FixedStepLoop FrameLoop>
PhysicsWorld& InstallPhysics(FrameLoop& loop) {
    auto world = std::make_shared<PhysicsWorld>(loop.GetWorld());
    PhysicsWorld& installed = *world;
    loop.AddFixedStepHook([world](float fixedDeltaTime) { world->Step(fixedDeltaTime); });
    return installed;
}

}  // namespace engine::physics

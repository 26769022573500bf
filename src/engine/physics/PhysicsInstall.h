#pragma once

#include <memory>

#include "engine/physics/PhysicsWorld.h"
#include "engine/runtime/Engine.h"

namespace engine::physics {

// Gives the engine a physics world stepped after the components' physics step, with the trigger reports
// delivered right after it. The engine's fixed-step hook keeps the world, so it outlives every scene
// object and goes away with the engine. Install it before building the level (a world installed later
// adopts the colliders already enabled). Header-only, so the physics library needs no frame loop: a
// target that includes this links engine_runtime itself.
inline PhysicsWorld& InstallPhysics(Engine& engine) {
    auto world = std::make_shared<PhysicsWorld>();
    PhysicsWorld& installed = *world;
    engine.AddFixedStepHook([world](float fixedDeltaTime) { world->Step(fixedDeltaTime); });
    return installed;
}

}  // namespace engine::physics

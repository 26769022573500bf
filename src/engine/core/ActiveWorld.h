#pragma once

#include "engine/core/Services.h"
#include "engine/core/World.h"

namespace engine {

// The world whose engine is running: the one entry for code that has no component at hand to ask for its
// world (engine::Time, Tween::To, the game's static Instance() lookups). A component that has its object
// asks GetWorld() instead.
//
// The contract: an Engine makes its world the active one when it is constructed and again at the start
// of every Step, Shutdown and SetFocus, so whatever runs inside a frame or a hook (components, routines,
// tweens, the quit and focus hooks) sees the world of the engine being stepped; between frames it is the
// world of the engine that stepped last. An engine that is destroyed while its world is active clears it.
// With no engine, nothing is active and the lookups answer as if no service existed (no time passes, tweens
// do not play, Instance() is null).
class ActiveWorld {
public:
    static World* Get() { return active_; }
    static void Set(World* world) { active_ = world; }
    // Clears the active world when it is `world`.
    static void ClearIf(const World* world) {
        if (active_ == world)
            active_ = nullptr;
    }

    // The active world's service of type T; nullptr without an active world or such a service.
    template <class T>
    static T* Find() {
        return active_ != nullptr ? active_->GetServices().Find<T>() : nullptr;
    }

private:
    static inline World* active_ = nullptr;
};

}  // namespace engine

#pragma once

#include "engine/core/ActiveWorld.h"
#include "engine/core/Handle.h"
#include "engine/core/World.h"

namespace engine {

// The one registered component of class T in a world, for the game's single instances (its managers and
// dialogs, reached through a static Instance()). Each world keeps its own in its services, so two games
// in one process never see each other's. The registration ends when the component dies; Clear ends it
// earlier.
template <class T>
class SingleInstance {
public:
    // The live instance registered in `world`, or nullptr.
    static T* In(const World& world) {
        const SingleInstance* slot = world.GetServices().Find<SingleInstance>();
        return slot != nullptr ? slot->instance_.Get() : nullptr;
    }
    // The live instance of the active world (see ActiveWorld), or nullptr.
    static T* Active() {
        const World* world = ActiveWorld::Get();
        return world != nullptr ? In(*world) : nullptr;
    }
    // Whether `instance` is the one `world` registered, alive or already destroyed (for its destroy hook).
    static bool IsRegistered(const World& world, const T& instance) {
        const SingleInstance* slot = world.GetServices().Find<SingleInstance>();
        return slot != nullptr && slot->registered_ == &instance;
    }

    // Makes `instance` the one of `world`, in place of an earlier one.
    static void Register(World& world, T& instance) {
        SingleInstance& slot = world.GetServices().FindOrEmplace<SingleInstance>();
        slot.instance_ = &instance;
        slot.registered_ = &instance;
    }
    // Ends the registration when `instance` holds it.
    static void Clear(World& world, const T& instance) {
        if (SingleInstance* slot = world.GetServices().Find<SingleInstance>();
            slot && slot->registered_ == &instance) {
            slot->instance_.Reset();
            slot->registered_ = nullptr;
        }
    }

private:
    Handle<T> instance_;
    const T* registered_ = nullptr;  // identity only: it may be dead
};

}  // namespace engine

#pragma once

#include <vector>

#include "engine/core/ActiveWorld.h"
#include "engine/core/Services.h"
#include "engine/core/World.h"

namespace engine::testing {

// A world without an engine that serves what a test hands it and is the active world while it lives, as
// an engine's world is while the engine runs: for tests of one service (tweens, routines) on its own.
class ActiveTestWorld {
public:
    ActiveTestWorld() : previous_(ActiveWorld::Get()) { ActiveWorld::Set(&world_); }
    ~ActiveTestWorld() {
        registrations_.clear();
        ActiveWorld::Set(previous_);
    }
    ActiveTestWorld(const ActiveTestWorld&) = delete;
    ActiveTestWorld& operator=(const ActiveTestWorld&) = delete;

    // Registers `service`, owned by the test, until this world goes.
    template <class T>
    void Serve(T& service) {
        registrations_.push_back(world_.GetServices().Provide(service));
    }
    World& Get() { return world_; }

private:
    World* previous_;
    World world_;
    std::vector<ServiceRegistration> registrations_;
};

}  // namespace engine::testing

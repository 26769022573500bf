#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {
class World;
}

namespace crownfield {

// Reads one rule of the game's state from its world and says what breaks it, one text per problem
// ("Money is -3: ..."); nothing while the rule holds, or when the subsystem has nothing in that world.
using InvariantCheck = std::function<std::vector<std::string>(const engine::World&)>;

// The rules of the game's state that hold after every frame, each subsystem adding its own with its
// kinds. Builds with debug checks check them all after each frame (see GameHost), so a long run names
// the first frame that breaks one.
class InvariantChecks {
public:
    void Add(InvariantCheck check);
    // Every problem found, in the order the checks were added.
    std::vector<std::string> Find(const engine::World& world) const;

private:
    std::vector<InvariantCheck> checks_;
};

}  // namespace crownfield

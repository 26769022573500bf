#pragma once

#include <string>
#include <vector>

namespace engine {
class World;
}

namespace IdleFramework {

// The economy's rules after every frame: no currency is negative or not finite, and once loaded, neither
// are the level and the XP. Nothing when the world has no idle manager.
std::vector<std::string> EconomyInvariantProblems(const engine::World& world);

}  // namespace IdleFramework

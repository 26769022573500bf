#pragma once

#include <string>
#include <vector>

namespace engine {
class World;
}

namespace crownfield {

// The storages' rules after every frame: no stock is negative or not finite, and none lies above its
// storage's capacity (an unlimited storage has no cap). Storages on closed land count too; nothing when
// the world has none.
std::vector<std::string> StorageInvariantProblems(const engine::World& world);

}  // namespace crownfield

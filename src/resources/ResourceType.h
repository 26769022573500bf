#pragma once

#include <cstdint>

namespace crownfield {

// The three resources of the game. Nodes and storages know their resource by its currency; this tag is
// for the level's settings and the analytics, and no behaviour branches on it.
enum class ResourceType : int32_t {
    None = 0,
    Wood = 1000,
    Food = 2000,
    Iron = 3000,
};

}  // namespace crownfield

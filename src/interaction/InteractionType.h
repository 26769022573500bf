#pragma once

#include <cstdint>

namespace crownfield {

// The kind of action a zone performs. A tag for the level's settings; nothing in the game branches on it.
enum class InteractionType : int32_t {
    None = 0,
    Unlock = 100,
    Mine = 200,
    Build = 300,
    Trade = 400,
};

}  // namespace crownfield

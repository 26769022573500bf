#pragma once

#include <string_view>

#include "content/LevelLoader.h"

namespace crownfield {

inline constexpr std::string_view kDefaultLevelName = "levels/default";

// Reads and checks content/levels/default.json with every kind of the game.
LevelLoadResult LoadDefaultLevel();

}  // namespace crownfield

#pragma once

#include <string_view>

#include "content/LevelLoader.h"

namespace crownfield {

inline constexpr std::string_view kDefaultLevelName = "levels/default";

// Reads and checks content/levels/default.json with every kind of the game.
LevelLoadResult LoadDefaultLevel();
// The same with the kinds given (the game host keeps its registry for the summary lines).
LevelLoadResult LoadDefaultLevel(const KindRegistry& kinds);

}  // namespace crownfield

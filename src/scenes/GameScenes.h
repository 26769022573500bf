#pragma once

#include <memory>

#include "content/LevelData.h"

namespace engine {
class World;
}

namespace crownfield {

// The game's scenes by build index.
inline constexpr int kLoadingSceneIndex = 0;
inline constexpr int kGameSceneIndex = 1;

// Registers the loading scene (0) and the game scene (1), which builds `level` afresh at each load.
// The loading scene asks for the game scene as soon as it starts and the scene manager swaps them over
// the next two frames; until the game flow gives it a fade, the game starts by loading the game scene
// directly. Both scenes build the game's usage reporter; the first one built runs for the whole game. The
// world must outlive its scene registrations (it does: it owns them).
void RegisterGameScenes(engine::World& world, std::shared_ptr<const LevelData> level);

}  // namespace crownfield

#pragma once

#include <functional>
#include <optional>

#include "content/LevelBuildContext.h"
#include "content/LevelNode.h"
#include "content/LevelReference.h"

namespace engine {
class SceneObject;
}

namespace crownfield {

class KingdomController;

// The kingdom a logistics building belongs to, as its entry names it ("kingdom", space "kingdom";
// optional: none for the player's own land).
std::optional<LevelReference> ReadKingdom(LevelNode& entry);

// Once the level is built, every styled part under `root` (hidden ones too) joins the kingdom's repaint,
// and `joined` hears of the kingdom (a storage hands it the workers it makes later).
void JoinKingdom(LevelBuildContext& context, const std::optional<LevelReference>& kingdom,
                 engine::SceneObject& root, std::function<void(KingdomController&)> joined = {});

}  // namespace crownfield

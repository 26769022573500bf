#pragma once

#include "content/PrefabBuilder.h"

namespace crownfield {

// "kingdomUnlock": content that appears once enough kingdoms are captured, rising with a camera shot of
// its own; then the tiles it lists open. Saved as "kingdomUnlock:<id>"; after a restart it stands at once.
//   id, position, rotation, scale   in the space "kingdomUnlock"; see Placement
//   economy        the economy entry of the count
//   currency       the count (default "kingdoms")
//   threshold      how many it takes (default 2, above 0)
//   style          the style of the monument (space "style"; the player's, say)
//   monument       whether a monument stands there (default true); the entry's children are shown with it
//   unlocks        ids of tiles opened once it stands
//   camera         optional: the shot of the reveal (see CameraShotPrefab)
//   cameraDelay (0.5), cameraTransitionInDuration (0.8), cameraDuration (1.5): game seconds from the
//   count being reached to the shot, from the shot to the rise, and from the rise to the shot's end
class KingdomUnlockBuilder : public PrefabBuilder {
public:
    static constexpr const char* kIdSpace = "kingdomUnlock";
    static constexpr const char* kSavePrefix = "kingdomUnlock";
    BuildStep Read(LevelNode& entry) const override;
};

}  // namespace crownfield

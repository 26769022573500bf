#pragma once

#include <optional>
#include <vector>

#include "content/LevelBuildContext.h"
#include "content/LevelNode.h"
#include "content/LevelReference.h"

namespace engine {
class SceneObject;
}

namespace crownfield {

class TileFeatureController;

// The tile feature settings any kind of map content can carry (a resource node, a decoration group):
//   tile    optional: the id of a tile that must be open
//   tiles   optional: ids of tiles that must all be open
//   hint    whether a hint sign stands in the content's place until then (default false)
// A kind reads them with Read and, when Any(), builds them onto its object with AddTo.
struct TileFeaturePrefab {
    std::optional<LevelReference> tile;
    std::vector<LevelReference> tiles;
    bool hint = false;

    static TileFeaturePrefab Read(LevelNode& entry);
    // Whether the entry names any tile: without one, the content is always shown.
    bool Any() const { return tile.has_value() || !tiles.empty(); }

    // Adds a TileFeatureController to `feature` that shows `content` while the tiles are open, and, when
    // asked, a hint sign under `feature` at its origin while they are not; the tiles are linked once the
    // level is built. `content` must be a descendant of `feature`, not `feature` itself: a hidden content
    // is inactive, and the controller must keep running to show it again.
    TileFeatureController& AddTo(engine::SceneObject& feature, engine::SceneObject& content,
                                 LevelBuildContext& context) const;
};

}  // namespace crownfield

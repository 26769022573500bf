/*
 * Connects the names of the map's kinds to their builders and adds a line on tile progress to the
 * registry's summary. RegisterKinds is the one entry point; the summary function is handed over
 * here and works later on whichever world it is given.
 */
#include "tiles/TileKinds.h"

#include <string>
#include <vector>

#include "content/KindRegistry.h"
#include "engine/core/World.h"
#include "tiles/BridgeBuilder.h"
#include "tiles/FlagBuilder.h"
#include "tiles/LandTileBuilder.h"
#include "tiles/RockBuilder.h"
#include "tiles/TileController.h"
#include "tiles/TileFeatureBuilder.h"
#include "tiles/TreeBuilder.h"
#include "tiles/WalkableSurfaceBuilder.h"
#include "tiles/WaterBuilder.h"

namespace crownfield::tiles {

namespace {

// "open tiles: 12 of 31": how much of the map the player has opened; nothing without tiles.
std::vector<std::string> TileSummaryLines(const engine::World& world) {
    const std::vector<TileController*> tiles = world.FindObjectsOfType<TileController>(true);
    if (tiles.empty())
        return {};
    size_t open = 0;
    // Counts the unlocked flag, not IsOpen(), which the tile features go by.
    for (const TileController* tile : tiles)
        open += tile->Unlocked() ? 1 : 0;
    return {"open tiles: " + std::to_string(open) + " of " + std::to_string(tiles.size())};
}

}  // namespace

// The names are what level entries refer to, so renaming one breaks the levels that use it.
void RegisterKinds(KindRegistry& kinds) {
    kinds.Register<LandTileBuilder>("landTile");
    kinds.Register<BridgeBuilder>("bridge");
    kinds.Register<TileFeatureBuilder>("tileFeature");
    kinds.Register<WaterBuilder>("water");
    kinds.Register<WalkableSurfaceBuilder>("walkableSurface");
    kinds.Register<TreeBuilder>("tree");
    kinds.Register<RockBuilder>("rock");
    kinds.Register<FlagBuilder>("flag");
    kinds.Summary().Add(TileSummaryLines);
}

}  // namespace crownfield::tiles

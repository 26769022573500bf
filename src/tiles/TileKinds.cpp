#include "tiles/TileKinds.h"

#include "content/KindRegistry.h"
#include "tiles/BridgeBuilder.h"
#include "tiles/FlagBuilder.h"
#include "tiles/LandTileBuilder.h"
#include "tiles/RockBuilder.h"
#include "tiles/TileFeatureBuilder.h"
#include "tiles/TreeBuilder.h"
#include "tiles/WalkableSurfaceBuilder.h"
#include "tiles/WaterBuilder.h"

namespace crownfield::tiles {

void RegisterKinds(KindRegistry& kinds) {
    kinds.Register<LandTileBuilder>("landTile");
    kinds.Register<BridgeBuilder>("bridge");
    kinds.Register<TileFeatureBuilder>("tileFeature");
    kinds.Register<WaterBuilder>("water");
    kinds.Register<WalkableSurfaceBuilder>("walkableSurface");
    kinds.Register<TreeBuilder>("tree");
    kinds.Register<RockBuilder>("rock");
    kinds.Register<FlagBuilder>("flag");
}

}  // namespace crownfield::tiles

#include "tiles/TileKinds.h"

#include "content/KindRegistry.h"
#include "tiles/FlagBuilder.h"
#include "tiles/LandTileBuilder.h"
#include "tiles/RockBuilder.h"
#include "tiles/TreeBuilder.h"
#include "tiles/WalkableSurfaceBuilder.h"

namespace crownfield::tiles {

void RegisterKinds(KindRegistry& kinds) {
    kinds.Register<LandTileBuilder>("landTile");
    kinds.Register<WalkableSurfaceBuilder>("walkableSurface");
    kinds.Register<TreeBuilder>("tree");
    kinds.Register<RockBuilder>("rock");
    kinds.Register<FlagBuilder>("flag");
}

}  // namespace crownfield::tiles

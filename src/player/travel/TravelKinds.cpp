/*
 * Registers the travel builders under the kind names that select them; a name changed here must
 * change wherever it is used.
 */
#include "player/travel/TravelKinds.h"

#include "content/KindRegistry.h"
#include "player/travel/FastTravelBuilder.h"

namespace crownfield::player::travel {

void RegisterKinds(KindRegistry& kinds) {
    kinds.Register<FastTravelStationBuilder>("fastTravelStation");
    kinds.Register<FastTravelBuilder>("fastTravel");
    kinds.Register<FastTravelMapBuilder>("fastTravelMap");
}

}  // namespace crownfield::player::travel

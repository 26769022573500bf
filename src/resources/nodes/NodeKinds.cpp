/*
 * Ties the level kind "miningZone" to MiningZoneBuilder, the one kind registered here.
 */
#include "resources/nodes/NodeKinds.h"

#include "content/KindRegistry.h"
#include "resources/nodes/MiningZoneBuilder.h"

namespace crownfield::resources::nodes {

void RegisterKinds(KindRegistry& kinds) {
    kinds.Register<MiningZoneBuilder>("miningZone");
}

}  // namespace crownfield::resources::nodes

/*
 * Registers the coin builder under the kind name that selects it for a level entry.
 */
#include "resources/ResourceKinds.h"

#include "content/KindRegistry.h"
#include "resources/CollectibleBuilder.h"

namespace crownfield::resources {

void RegisterKinds(KindRegistry& kinds) {
    kinds.Register<CollectibleBuilder>("collectible");
}

}  // namespace crownfield::resources

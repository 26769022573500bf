/*
 * Ties the level kind "interactionZone" to the builder that reads and builds such entries.
 */
#include "interaction/InteractionKinds.h"

#include "content/KindRegistry.h"
#include "interaction/InteractionZoneBuilder.h"

namespace crownfield::interaction {

void RegisterKinds(KindRegistry& kinds) {
    kinds.Register<InteractionZoneBuilder>("interactionZone");
}

}  // namespace crownfield::interaction

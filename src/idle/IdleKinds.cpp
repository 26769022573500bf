/*
 * Connects the economy to the level content by registering its entry kind, its summary lines and
 * its invariant checks together.
 */
#include "idle/IdleKinds.h"

#include "content/KindRegistry.h"
#include "idle/EconomyBuilder.h"
#include "idle/EconomyInvariants.h"
#include "idle/EconomySummary.h"

namespace IdleFramework {

void RegisterKinds(crownfield::KindRegistry& kinds) {
    kinds.Register<EconomyBuilder>("economy");
    kinds.Summary().Add(EconomySummaryLines);
    kinds.Invariants().Add(EconomyInvariantProblems);
}

}  // namespace IdleFramework

/*
 * Registers the builders of the construction kinds and adds a summary line that is worked out from
 * the buildables in the world at the time it is asked for.
 */
#include "construction/ConstructionKinds.h"

#include <string>
#include <vector>

#include "construction/BuildableController.h"
#include "construction/ConstructionBuilder.h"
#include "construction/GateBuilder.h"
#include "content/KindRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "save/SaveImplementation.h"
#include "save/SavedEntityImplementation.h"

namespace crownfield::construction {

namespace {

// "built: house, bridge (2 of 3 sites)": the finished buildings by their sites' ids, in the level's
// order; nothing on a level without construction sites.
std::vector<std::string> BuiltSummaryLines(const engine::World& world) {
    const std::vector<BuildableController*> buildables = world.FindObjectsOfType<BuildableController>(true);
    if (buildables.empty())
        return {};
    std::string built;
    size_t ready = 0;
    for (const BuildableController* buildable : buildables) {
        if (buildable->CurrentState() != BuildableController::State::Ready)
            continue;
        ++ready;
        // The id comes from the saved entity on the building or above it; without one the object's
        // name stands in.
        const auto* site = buildable->GetObject().GetComponentInParent<SavedEntityImplementation>();
        const std::string id = site != nullptr ? site->Id() : buildable->GetObject().GetName();
        // Drops the prefix up to the colon: "construction:mill" gives "mill". Without a colon find
        // returns npos, and npos + 1 wraps to 0, so the whole text is kept.
        built += (built.empty() ? "" : ", ") + id.substr(id.find(':') + 1);
    }
    return {"built: " + (built.empty() ? std::string("nothing") : built) + " (" + std::to_string(ready) +
            " of " + std::to_string(buildables.size()) + " sites)"};
}

}  // namespace

void RegisterKinds(KindRegistry& kinds) {
    kinds.Register<ConstructionBuilder>("construction");
    kinds.Register<GateBuilder>("gate");
    kinds.Summary().Add(BuiltSummaryLines);
}

}  // namespace crownfield::construction

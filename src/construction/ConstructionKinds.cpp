#include "construction/ConstructionKinds.h"

#include <string>
#include <vector>

#include "construction/BuildableController.h"
#include "construction/ConstructionBuilder.h"
#include "construction/GateBuilder.h"
#include "content/KindRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace crownfield::construction {

namespace {

// "built: house" (or "built: nothing"), the buildings finished of those the level has; nothing without
// any construction site.
std::vector<std::string> BuiltSummaryLines(const engine::World& world) {
    const std::vector<BuildableController*> buildables = world.FindObjectsOfType<BuildableController>(true);
    if (buildables.empty())
        return {};
    std::string built;
    for (const BuildableController* buildable : buildables) {
        if (buildable->CurrentState() != BuildableController::State::Ready)
            continue;
        const engine::SceneObject* site = buildable->GetObject().GetParent();
        std::string name = buildable->GetObject().GetName();
        // The site's id: "Construction house" gives "house".
        for (; site != nullptr; site = site->GetParent()) {
            const std::string& siteName = site->GetName();
            if (siteName.rfind("Construction ", 0) == 0) {
                name = siteName.substr(13);
                break;
            }
        }
        built += (built.empty() ? "" : ", ") + name;
    }
    return {"built: " + (built.empty() ? std::string("nothing") : built) + " (" +
            std::to_string(buildables.size()) + " sites)"};
}

}  // namespace

void RegisterKinds(KindRegistry& kinds) {
    kinds.Register<ConstructionBuilder>("construction");
    kinds.Register<GateBuilder>("gate");
    kinds.Summary().Add(BuiltSummaryLines);
}

}  // namespace crownfield::construction

#include "analytics/AnalyticsKinds.h"

#include <string>
#include <vector>

#include "analytics/OrvekEventCall.h"
#include "content/KindRegistry.h"
#include "engine/core/World.h"

namespace crownfield::analytics {

namespace {

// "session: 4": which session of the player's this run was; nothing without a reporter.
std::vector<std::string> AnalyticsSummaryLines(const engine::World& world) {
    const OrvekEventCall* reporter = world.FindObjectOfType<OrvekEventCall>();
    if (reporter == nullptr)
        return {};
    return {"session: " + std::to_string(reporter->Sessions())};
}

}  // namespace

void RegisterKinds(KindRegistry& kinds) {
    kinds.Summary().Add(AnalyticsSummaryLines);
}

}  // namespace crownfield::analytics

/*
 * Makes the conquest's kinds known to the level content: four builders are registered under the
 * names that level entries use, and a function that writes one line of text joins the registry's
 * summary. That function works only from the world it is given and keeps nothing between calls.
 */
#include "military/conquest/ConquestKinds.h"

#include <string>
#include <vector>

#include "content/KindRegistry.h"
#include "engine/core/World.h"
#include "military/conquest/BannerBuilder.h"
#include "military/conquest/KingdomBuilder.h"
#include "military/conquest/KingdomController.h"
#include "military/conquest/KingdomFlagBuilder.h"
#include "military/conquest/KingdomUnlockBuilder.h"

namespace crownfield::military::conquest {

namespace {

// "kingdoms captured: kingdom_east (1 of 2)": the captured kingdoms by their ids, in the level's order;
// nothing on a level without kingdoms.
std::vector<std::string> KingdomSummaryLines(const engine::World& world) {
    const std::vector<KingdomController*> kingdoms = world.FindObjectsOfType<KingdomController>(true);
    if (kingdoms.empty())
        return {};
    std::string captured;
    size_t count = 0;
    for (const KingdomController* kingdom : kingdoms) {
        if (!kingdom->Captured())
            continue;
        ++count;
        // The separator goes in front of the second and later ids only: with a and b captured the
        // text grows from empty to "a" to "a, b".
        captured += (captured.empty() ? "" : ", ") + kingdom->id;
    }
    return {"kingdoms captured: " + (captured.empty() ? std::string("none") : captured) + " (" +
            std::to_string(count) + " of " + std::to_string(kingdoms.size()) + ")"};
}

}  // namespace

void RegisterKinds(KindRegistry& kinds) {
    kinds.Register<BannerBuilder>("banner");
    kinds.Register<KingdomBuilder>("kingdom");
    kinds.Register<KingdomFlagBuilder>("kingdomFlag");
    kinds.Register<KingdomUnlockBuilder>("kingdomUnlock");
    kinds.Summary().Add(KingdomSummaryLines);
}

}  // namespace crownfield::military::conquest

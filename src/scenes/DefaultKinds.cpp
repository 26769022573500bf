/*
 * Builds the kind registry by handing one object to the RegisterKinds function of each subsystem
 * in turn. The functions share a name and are told apart by their namespace, so a new subsystem
 * needs both its header and its call here.
 */
#include "scenes/DefaultKinds.h"

#include "analytics/AnalyticsKinds.h"
#include "construction/ConstructionKinds.h"
#include "game/GameKinds.h"
#include "game/devtools/DevtoolsKinds.h"
#include "idle/IdleKinds.h"
#include "interaction/InteractionKinds.h"
#include "military/MilitaryKinds.h"
#include "military/army/ArmyKinds.h"
#include "military/conquest/ConquestKinds.h"
#include "player/PlayerKinds.h"
#include "player/travel/TravelKinds.h"
#include "resources/ResourceKinds.h"
#include "resources/logistics/LogisticsKinds.h"
#include "resources/nodes/NodeKinds.h"
#include "tiles/TileKinds.h"
#include "ui/UiKinds.h"
#include "ui/onboarding/OnboardingKinds.h"

namespace crownfield {

KindRegistry DefaultKinds() {
    KindRegistry kinds;
    IdleFramework::RegisterKinds(kinds);
    ui::RegisterKinds(kinds);
    game::RegisterKinds(kinds);
    analytics::RegisterKinds(kinds);
    military::RegisterKinds(kinds);
    tiles::RegisterKinds(kinds);
    interaction::RegisterKinds(kinds);
    resources::RegisterKinds(kinds);
    player::RegisterKinds(kinds);
    // Nested namespaces such as resources::nodes and military::army have a call of their own
    // beside that of the outer namespace.
    resources::nodes::RegisterKinds(kinds);
    military::army::RegisterKinds(kinds);
    construction::RegisterKinds(kinds);
    military::conquest::RegisterKinds(kinds);
    player::travel::RegisterKinds(kinds);
    game::devtools::RegisterKinds(kinds);
    ui::onboarding::RegisterKinds(kinds);
    resources::logistics::RegisterKinds(kinds);
    // Returned by value: the caller owns the registry, and each call to DefaultKinds builds a new
    // one.
    return kinds;
}

}  // namespace crownfield

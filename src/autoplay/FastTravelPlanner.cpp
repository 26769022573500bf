/*
 * Closes the travel map when it is open, lists working stations as places to keep out of, and
 * notes the first ride. Propose never suggests walking to a station; its only intent is the tap on
 * the map's close button.
 */
#include "autoplay/FastTravelPlanner.h"

#include "autoplay/ZonePlace.h"
#include "engine/core/SingleInstance.h"
#include "engine/core/World.h"
#include "player/travel/FastTravelController.h"
#include "player/travel/FastTravelManager.h"
#include "player/travel/FastTravelPopup.h"

namespace crownfield {

void FastTravelPlanner::Propose(const PlayView& view, std::vector<Intent>& intents) {
    const FastTravelPopup* map = engine::SingleInstance<FastTravelPopup>::In(view.World());
    // While the map fades no tap is proposed, so the intent appears only once the map is fully
    // shown.
    if (map == nullptr || !map->IsShown() || map->IsFading())
        return;
    engine::ui::Button* close = map->GetCloseButton();
    if (close == nullptr || !view.TapPoint(*close))
        return;
    Intent intent;
    intent.kind = IntentKind::Tap;
    intent.button = close;
    intent.target = &close->GetObject();
    intent.label = "close the map";
    intents.push_back(std::move(intent));
}

void FastTravelPlanner::KeepOut(const PlayView& view, std::vector<Obstacles::Circle>& places) const {
    for (const FastTravelController* station : view.Objects<FastTravelController>())
        if (station->IsInteractable())
            places.push_back({station->GetTransform().GetPosition(), ZonePlace::Radius(station->GetObject()),
                              &station->GetObject()});
}

void FastTravelPlanner::Observe(const PlayView& view, MilestoneLog& milestones) {
    const FastTravelManager* manager = FastTravelManager::In(view.World());
    // The flag latches on the first ride seen, after which the manager's riding state is no longer
    // asked for.
    if (!rode_ && manager != nullptr && manager->IsRiding()) {
        rode_ = true;
        milestones.Reach("first ride", view.GameTime());
    }
}

}  // namespace crownfield

/*
 * Circles each barrack that can recruit at the moment of planning, so paths bend around its zone;
 * a barrack that cannot recruit adds no circle.
 */
#include "autoplay/BarrackPlanner.h"

#include "autoplay/ZonePlace.h"
#include "military/army/BarrackController.h"

namespace crownfield {

void BarrackPlanner::KeepOut(const PlayView& view, std::vector<Obstacles::Circle>& places) const {
    for (const BarrackController* barrack : view.Objects<BarrackController>()) {
        if (barrack->CanRecruit())
            places.push_back({barrack->GetTransform().GetPosition(), ZonePlace::Radius(barrack->GetObject()),
                              &barrack->GetObject()});
    }
}

}  // namespace crownfield

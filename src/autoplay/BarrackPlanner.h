#pragma once

#include <vector>

#include "autoplay/Planner.h"

namespace crownfield {

// Barracks: the player that plays by itself recruits nobody; it walks around every barrack zone that
// would take its money for a soldier.
class BarrackPlanner : public Planner {
public:
    void Propose(const PlayView& /*view*/, std::vector<Intent>& /*intents*/) override {}
    void KeepOut(const PlayView& view, std::vector<Obstacles::Circle>& places) const override;
};

}  // namespace crownfield

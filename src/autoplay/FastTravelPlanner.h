#pragma once

#include "autoplay/Planner.h"

namespace crownfield {

// Fast travel: the player walks around the stations that work (each would open the map and hold the
// hero), and when the map is open anyway it closes it with its button once it has faded in, as a person
// who stepped in by mistake does. Notes the first ride.
class FastTravelPlanner : public Planner {
public:
    void Propose(const PlayView& view, std::vector<Intent>& intents) override;
    void KeepOut(const PlayView& view, std::vector<Obstacles::Circle>& places) const override;
    void Observe(const PlayView& view, MilestoneLog& milestones) override;

private:
    bool rode_ = false;
};

}  // namespace crownfield

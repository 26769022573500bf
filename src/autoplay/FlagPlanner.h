#pragma once

#include <vector>

#include "autoplay/Planner.h"

namespace crownfield {

class KingdomController;

// Takes the enemy kingdoms' flags: once a kingdom's defenders on open land are beaten (the camp fights
// lead the player's soldiers against them as soon as they suffice), it proposes the flag's capture zone
// and stands in it until the kingdom is taken, the capture timer being what changes meanwhile. While
// defenders stand, the flag is walked around, so that no capture starts before the fight has been won
// and the survivors of a kingdom taken early never leave a camp unbeaten. Counts the captured kingdoms
// and notes each capture.
class FlagPlanner : public Planner {
public:
    void Propose(const PlayView& view, std::vector<Intent>& intents) override;
    // The kingdoms not captured yet, on open land or not.
    int Remaining(const PlayView& view) const override;
    void Observe(const PlayView& view, MilestoneLog& milestones) override;
    void KeepOut(const PlayView& view, std::vector<Obstacles::Circle>& places) const override;
    void Count(const PlayView& view, std::vector<PacingCount>& counts) const override;

    // The living defenders of the kingdom's formations.
    static int Defenders(const KingdomController& kingdom);
};

}  // namespace crownfield

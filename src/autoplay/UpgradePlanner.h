#pragma once

#include "autoplay/Planner.h"

namespace crownfield {

// The hero's upgrades in the level-up dialog: while the dialog is open (faded in), the cheapest
// upgrade whose button can be pressed and which leaves at least its price again in hand is bought with
// a tap, ahead of the plain confirmation; buying confirms the level as well. Notes the first upgrade
// bought.
class UpgradePlanner : public Planner {
public:
    // Ahead of the level-up planner's confirmation, whose tap costs nothing.
    static constexpr float kTapCost = -1.0f;

    void Propose(const PlayView& view, std::vector<Intent>& intents) override;
    void Observe(const PlayView& view, MilestoneLog& milestones) override;

private:
    bool bought_ = false;
};

}  // namespace crownfield

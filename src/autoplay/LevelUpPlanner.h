#pragma once

#include "autoplay/Planner.h"

namespace crownfield {

// Confirms every level as a person does: taps the heads-up level-up button when a level waits, then the
// dialog's button once the dialog has faded in. Notes each level reached.
class LevelUpPlanner : public Planner {
public:
    void Propose(const PlayView& view, std::vector<Intent>& intents) override;
    // A level waiting for its confirmation.
    int Remaining(const PlayView& view) const override;
    void Observe(const PlayView& view, MilestoneLog& milestones) override;

private:
    int lastLevel_ = -1;
};

}  // namespace crownfield

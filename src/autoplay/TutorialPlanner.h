#pragma once

#include "autoplay/Planner.h"

namespace crownfield {

// Follows the tutorial's lead: while its current task is a mine task, the task's mining zone is the
// harvest the player goes for first (the other tasks, tiles, buildings, recruits and money, are what the
// other planners do anyway). Notes each task done and the end of the tutorial.
class TutorialPlanner : public Planner {
public:
    void Propose(const PlayView& view, std::vector<Intent>& intents) override;
    void Observe(const PlayView& view, MilestoneLog& milestones) override;
    void Count(const PlayView& view, std::vector<PacingCount>& counts) const override;

private:
    int lastTask_ = -1;
};

}  // namespace crownfield

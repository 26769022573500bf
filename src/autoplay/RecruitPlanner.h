#pragma once

#include <map>
#include <string>
#include <vector>

#include "autoplay/Planner.h"

namespace crownfield {

class BarrackController;

// Recruits soldiers while an enemy stands on open land: proposes each barrack on open land that takes a
// recruit now (its price at hand, its maximum not reached), at the price of one soldier, to stand in until
// it is full or the price can no longer be paid; so it recruits when that is the cheapest thing that
// advances the game, and never past the maximum. A barrack that would take the player's money is walked
// around on the way elsewhere. Notes the first recruit and the first full barrack.
class RecruitPlanner : public Planner {
public:
    void Propose(const PlayView& view, std::vector<Intent>& intents) override;
    void Observe(const PlayView& view, MilestoneLog& milestones) override;
    // What one more soldier costs beyond what the player holds, while soldiers are wanted.
    void Wants(const PlayView& view, std::map<std::string, float, std::less<>>& shortfalls) const override;
    void KeepOut(const PlayView& view, std::vector<Obstacles::Circle>& places) const override;

    // The price of one soldier, all currencies together.
    static float Price(const BarrackController& barrack);
    // Whether more soldiers would help: an enemy stands on open land and the barrack is not full.
    static bool Wanted(const PlayView& view, const BarrackController& barrack);

private:
    // The soldier count of each barrack's currency when the run was first seen.
    std::map<std::string, float, std::less<>> startingCounts_;
};

}  // namespace crownfield

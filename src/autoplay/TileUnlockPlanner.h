#pragma once

#include "autoplay/Planner.h"

namespace crownfield {

class TileUnlockInteractionTrigger;

// Buys land: proposes each unlock zone that is offered (beside open land), takes payment (enough tiles
// are open) and whose whole price the player can pay now, at its price, to stand in until the tile opens.
// Counts the open tiles and notes the first unlock and the last.
class TileUnlockPlanner : public Planner {
public:
    void Propose(const PlayView& view, std::vector<Intent>& intents) override;
    // The tiles still locked that have an unlock zone.
    int Remaining(const PlayView& view) const override;
    void Observe(const PlayView& view, MilestoneLog& milestones) override;
    void Count(const PlayView& view, std::vector<PacingCount>& counts) const override;
    // The zones on offer that would take the player's money.
    void KeepOut(const PlayView& view, std::vector<Obstacles::Circle>& places) const override;

    // Whether the player could pay for the zone now.
    static bool Affordable(const PlayView& view, const TileUnlockInteractionTrigger& zone);

private:
    int startingLocked_ = -1;
};

}  // namespace crownfield

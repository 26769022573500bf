#pragma once

#include "autoplay/Planner.h"

namespace crownfield {

// Collects what lies on the ground: the level's coins and the pieces that mined nodes throw out. A piece
// flies into the hero once the hero comes close, so walking onto it is enough. Pieces off the walkable
// surface (on land still locked) wait until their land opens.
class CoinPlanner : public Planner {
public:
    // A piece this close to a walkable point counts as lying on the surface.
    static constexpr float REACH = 2.5f;
    // The hero's collector picks a piece up from a little way off: this near is near enough to walk,
    // and a piece within its reach needs no walk at all.
    static constexpr float ARRIVAL = 1.5f;
    static constexpr float COLLECTOR_REACH = 2.5f;

    void Propose(const PlayView& view, std::vector<Intent>& intents) override;
    // The coins not collected yet, reachable or not.
    int Remaining(const PlayView& view) const override;
    void Observe(const PlayView& view, MilestoneLog& milestones) override;

private:
    static int CoinsLeft(const PlayView& view);

    int startingCoins_ = -1;
};

}  // namespace crownfield

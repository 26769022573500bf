#pragma once

#include <map>
#include <string>

#include "autoplay/Planner.h"

namespace crownfield {

class MiningController;

// Harvests by hand: proposes each mining zone on open land that has nodes to strike, nearest first (and
// first among them those of a currency the player lacks), to stand in while its nodes last (their
// pieces fly into the hero). Notes the first harvest of each
// currency the zones give.
class MiningPlanner : public Planner {
public:
    // A zone of a currency the player lacks for something it saves for counts as this much nearer.
    static constexpr float WANTED_FACTOR = 0.25f;

    void Propose(const PlayView& view, std::vector<Intent>& intents) override;
    void Observe(const PlayView& view, MilestoneLog& milestones) override;

    // Whether the zone has a node to strike on open land.
    static bool Harvestable(const MiningController& zone);

private:
    // The amount of each harvested currency when the run was first seen.
    std::map<std::string, float, std::less<>> startingAmounts_;
};

}  // namespace crownfield

#pragma once

#include <string>

#include "autoplay/Planner.h"

namespace crownfield {

class BuildController;

// Builds: proposes each construction site on open land whose whole remaining price the player can pay
// now, at the sum of what it still owes, to stand in until it is built. Counts the finished buildings
// and notes the first of each kind built.
class ConstructionPlanner : public Planner {
public:
    void Propose(const PlayView& view, std::vector<Intent>& intents) override;
    // The sites not finished, on open land or not.
    int Remaining(const PlayView& view) const override;
    void Observe(const PlayView& view, MilestoneLog& milestones) override;
    void Count(const PlayView& view, std::vector<PacingCount>& counts) const override;
    // What the sites on open land still owe beyond what the player holds.
    void Wants(const PlayView& view, std::map<std::string, float, std::less<>>& shortfalls) const override;
    // The sites that would take the player's currencies.
    void KeepOut(const PlayView& view, std::vector<Obstacles::Circle>& places) const override;

    // Whether the player holds everything the site still owes.
    static bool Affordable(const PlayView& view, const BuildController& site);
    // What the site still owes, all currencies together.
    static float Owed(const BuildController& site);
    // The site's name in the level ("house"), from its construction object; "site" without one.
    static std::string SiteName(const BuildController& site);
};

}  // namespace crownfield

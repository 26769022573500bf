#pragma once

#include <map>
#include <string>
#include <vector>

#include "autoplay/Intent.h"
#include "autoplay/MilestoneLog.h"
#include "autoplay/Obstacles.h"
#include "autoplay/PlayView.h"

namespace crownfield {

// A number the pacing report follows over time, such as the open tiles.
struct PacingCount {
    std::string name;
    double value = 0.0;
};

// One concern of the player that plays by itself (coins, the level-up dialog, a kind of zone): what it
// would do now, how much of it is left, the milestones it sees and the counts it reports. Each kind of
// zone brings its own planner; the player chooses among everything the planners propose.
//
// A new kind of zone gets a planner in a file of its own (`<Kind>Planner.{h,cpp}`, listed in this
// folder's CMakeLists.txt and added in DefaultPlanners.cpp). Only Propose is required:
//  - a zone the player should pay into or stand in proposes an Intent each round while it is worth it
//    (kind Advance with the price as its cost for what advances the game, Collect for something to pick
//    up or empty, Harvest for work that never ends), with `target` its object, `destination` a walkable
//    point from which the hero's body reaches in (ZonePlace::Standing), `zoneCentre`/`zoneRadius` (the
//    player then stands wherever its body fits in the zone) and a `progress` that changes while the
//    hero gets something done there (what is still owed, hits left), or the stay is given up;
//  - a button to press proposes kind Tap with its `button` (the player taps it as a finger would);
//  - a zone that would take money from a passer-by adds itself in KeepOut, so walks go around it;
//  - what must be done before the game is complete counts in Remaining (the run ends when every
//    planner's Remaining is 0), the first of a kind completed goes into Observe's milestones, and
//    numbers worth following over time go into Count for the pacing report.
// Planners only read the scene; the player acts for them through the input alone. A planner says where to
// go, not how: the player may ride part of the way (TravelPlanner).
class Planner {
public:
    virtual ~Planner() = default;

    // Adds what could be done now. Called a few times a second with a fresh view.
    virtual void Propose(const PlayView& view, std::vector<Intent>& intents) = 0;
    // How many things of this concern are still to be done before the game is complete (locked tiles,
    // coins on the ground); 0 for what never ends, such as harvesting.
    virtual int Remaining(const PlayView& /*view*/) const { return 0; }
    // Notes the milestones of this concern reached since the last call (the first zone of its kind
    // completed). Called a few times a second of game time, also when nothing plays (a replay's report).
    virtual void Observe(const PlayView& /*view*/, MilestoneLog& /*milestones*/) {}
    // Adds how much of each currency the player lacks for what this concern offers but the player cannot
    // afford yet (a building waiting for wood), so harvesting goes for what is needed.
    virtual void Wants(const PlayView& /*view*/,
                       std::map<std::string, float, std::less<>>& /*shortfalls*/) const {}
    // Adds the places the hero should not walk through on its way elsewhere: zones that would take
    // payment from a passer-by. The player's own destination is left out of them.
    virtual void KeepOut(const PlayView& /*view*/, std::vector<Obstacles::Circle>& /*places*/) const {}
    // Adds this concern's counts for the pacing report.
    virtual void Count(const PlayView& /*view*/, std::vector<PacingCount>& /*counts*/) const {}
};

}  // namespace crownfield

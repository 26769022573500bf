/*
 * Creates one instance of each planner and hands them over as a single list. Every call makes new
 * ones, so what a planner remembers between calls, such as the starting coin count or the last
 * level seen, begins afresh with each list.
 */
#include "autoplay/DefaultPlanners.h"

#include "autoplay/CampPlanner.h"
#include "autoplay/CoinPlanner.h"
#include "autoplay/FastTravelPlanner.h"
#include "autoplay/ConstructionPlanner.h"
#include "autoplay/FlagPlanner.h"
#include "autoplay/LevelUpPlanner.h"
#include "autoplay/MiningPlanner.h"
#include "autoplay/RecruitPlanner.h"
#include "autoplay/StoragePlanner.h"
#include "autoplay/TileUnlockPlanner.h"
#include "autoplay/TradePlanner.h"
#include "autoplay/TutorialPlanner.h"
#include "autoplay/UpgradePlanner.h"

namespace crownfield {

std::vector<std::unique_ptr<Planner>> DefaultPlanners() {
    std::vector<std::unique_ptr<Planner>> planners;
    planners.push_back(std::make_unique<LevelUpPlanner>());
    planners.push_back(std::make_unique<UpgradePlanner>());
    planners.push_back(std::make_unique<TutorialPlanner>());
    planners.push_back(std::make_unique<FastTravelPlanner>());
    planners.push_back(std::make_unique<CoinPlanner>());
    planners.push_back(std::make_unique<TileUnlockPlanner>());
    planners.push_back(std::make_unique<ConstructionPlanner>());
    planners.push_back(std::make_unique<MiningPlanner>());
    planners.push_back(std::make_unique<RecruitPlanner>());
    // The order is not the only thing that holds a capture back: FlagPlanner itself proposes no
    // flag while its kingdom has living defenders.
    planners.push_back(std::make_unique<CampPlanner>());
    // After the camps: a kingdom's camps are fought before its flag is taken.
    planners.push_back(std::make_unique<FlagPlanner>());
    planners.push_back(std::make_unique<StoragePlanner>());
    planners.push_back(std::make_unique<TradePlanner>());
    // The caller becomes the owner of the planners; the list can only be moved, since its unique
    // pointers cannot be copied.
    return planners;
}

}  // namespace crownfield

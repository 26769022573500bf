#pragma once

#include <memory>
#include <vector>

#include "autoplay/Planner.h"

namespace crownfield {

// Every concern the player that plays by itself knows, one planner each: a subsystem that brings a new
// kind of zone adds its planner here.
std::vector<std::unique_ptr<Planner>> DefaultPlanners();

}  // namespace crownfield

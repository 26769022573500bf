#pragma once

#include <string>
#include <vector>

namespace engine {
class World;
}

namespace IdleFramework {

// The economy's lines in the summary of a headless run: "level: N" (the level as the player sees it,
// 1-based), then "<title>: <short amount>" for each currency in the idle manager's order. None when the
// world has no idle manager.
std::vector<std::string> EconomySummaryLines(const engine::World& world);

}  // namespace IdleFramework

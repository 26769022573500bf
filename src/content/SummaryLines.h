#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {
class World;
}

namespace crownfield {

// Reads what a subsystem reports at the end of a headless run from the game's world, one "name: value"
// text per line ("level: 3", "Money: 1.2K"); no lines when the subsystem has nothing in that world.
using SummarySource = std::function<std::vector<std::string>(const engine::World&)>;

// The lines the game's subsystems add to the summary of a headless run, asked in the order the
// subsystems added them.
class SummaryLines {
public:
    void Add(SummarySource source);
    std::vector<std::string> Collect(const engine::World& world) const;

private:
    std::vector<SummarySource> sources_;
};

}  // namespace crownfield

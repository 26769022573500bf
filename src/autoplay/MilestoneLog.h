#pragma once

#include <string>
#include <vector>

namespace crownfield {

// The milestones a run reached, in the order it reached them, each once, with the game time it came at.
class MilestoneLog {
public:
    struct Milestone {
        std::string name;
        double gameSeconds = 0.0;
    };

    // Notes `name` at `gameSeconds` unless it was reached before; true when it is new.
    bool Reach(const std::string& name, double gameSeconds);
    bool Reached(const std::string& name) const;
    const std::vector<Milestone>& All() const { return milestones_; }
    // "  12.5 s  first tile unlocked", one line each.
    std::vector<std::string> Lines() const;

private:
    std::vector<Milestone> milestones_;
};

}  // namespace crownfield

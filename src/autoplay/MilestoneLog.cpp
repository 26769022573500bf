/*
 * Keeps named milestones in the order they were first reached and formats them for output.
 */
#include "autoplay/MilestoneLog.h"

#include <algorithm>
#include <cstdio>

namespace crownfield {

// The first time stays: a repeated name changes nothing, so planners can report a lasting state on
// every call.
bool MilestoneLog::Reach(const std::string& name, double gameSeconds) {
    if (Reached(name))
        return false;
    milestones_.push_back({name, gameSeconds});
    return true;
}

bool MilestoneLog::Reached(const std::string& name) const {
    return std::any_of(milestones_.begin(), milestones_.end(),
                       [&name](const Milestone& milestone) { return milestone.name == name; });
}

std::vector<std::string> MilestoneLog::Lines() const {
    std::vector<std::string> lines;
    for (const Milestone& milestone : milestones_) {
        char time[32];
        // Right-aligned in eight characters with one decimal, so the names line up below each
        // other.
        std::snprintf(time, sizeof time, "%8.1f s  ", milestone.gameSeconds);
        lines.push_back(time + milestone.name);
    }
    return lines;
}

}  // namespace crownfield

#pragma once

namespace engine::navigation {

// Which agent gives way when two meet: 0 is the most important, 99 the least. The crowd has no notion
// of priority, so it is approximated by how strongly an agent keeps apart from its neighbours: the
// least important step aside the most, the most important keep their line.
struct AvoidancePriority {
    static constexpr int kMostImportant = 0;
    static constexpr int kLeastImportant = 99;
    static constexpr int kDefault = 50;

    // The crowd's separation weight for a priority (clamped to the range above).
    static float SeparationWeight(int priority);
};

}  // namespace engine::navigation

#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine::physics {

class TriggerVolume;

// One report to deliver: `listener` hears that `other` entered or left it.
struct TriggerReport {
    TriggerVolume* listener = nullptr;
    TriggerVolume* other = nullptr;
    bool entered = false;
};

// The directed pairs (listener, other) that overlap now, by key. Each physics step hands in the pairs it
// found, in any order and any number of times; the tracker answers with the pairs that ended and the ones
// that began, each group in key order, so the reports come in the same order on every run. The pairs live
// in an open-addressing table, so a step costs in proportion to the pairs and, once the table has grown,
// allocates nothing.
class TriggerPairTracker {
public:
    TriggerPairTracker();

    void BeginStep();
    void AddOverlap(uint64_t key, TriggerVolume& listener, TriggerVolume& other);
    // Makes the step's pairs the current ones and appends the changes: every leave, then every enter.
    void EndStep(std::vector<TriggerReport>& reports);
    // Drops every pair `volume` is part of, appending a leave for each, in key order.
    void RemoveVolume(const TriggerVolume& volume, std::vector<TriggerReport>& reports);

    size_t PairCount() const { return count_; }

private:
    struct Pair {
        uint64_t key = 0;
        TriggerVolume* listener = nullptr;  // null: a free slot
        TriggerVolume* other = nullptr;
        uint32_t step = 0;  // the last step that found it
    };

    size_t SlotOf(uint64_t key) const;
    void EraseSlot(size_t slot);
    void Grow();
    // Appends `pairs` in key order as reports of `entered`, then empties it.
    static void AppendInKeyOrder(std::vector<Pair>& pairs, bool entered, std::vector<TriggerReport>& reports);

    std::vector<Pair> table_;  // a power of two in size, at most half full
    size_t count_ = 0;
    uint32_t step_ = 0;
    std::vector<Pair> entering_;
    std::vector<Pair> leaving_;
};

}  // namespace engine::physics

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

// The directed pairs (listener, other) that overlap now. Each physics step hands in the pairs it found;
// the tracker answers with the pairs that ended and the ones that began. Keys order the pairs, so the
// reports come in the same order on every run.
class TriggerPairTracker {
public:
    void BeginStep() { next_.clear(); }
    void AddOverlap(uint64_t key, TriggerVolume& listener, TriggerVolume& other);
    // Makes the step's pairs the current ones and appends the changes: every leave, then every enter.
    void EndStep(std::vector<TriggerReport>& reports);
    // Drops every pair `volume` is part of, appending a leave for each.
    void RemoveVolume(const TriggerVolume& volume, std::vector<TriggerReport>& reports);

    size_t PairCount() const { return current_.size(); }

private:
    struct Pair {
        uint64_t key;
        TriggerVolume* listener;
        TriggerVolume* other;
    };

    std::vector<Pair> current_;  // sorted by key
    std::vector<Pair> next_;
};

}  // namespace engine::physics

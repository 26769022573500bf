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

// What a pair's reports need, given once when the pair begins: its two volumes and the key that orders
// its reports (unique per pair and stable over runs, such as the two volumes' registration numbers).
struct TriggerPairDetails {
    uint64_t order = 0;
    TriggerVolume* listener = nullptr;
    TriggerVolume* other = nullptr;
};

// The directed pairs (listener, other) that overlap now, by the pair of slots the physics world keeps the
// two in. Each physics step hands in the pairs it found, in any order and any number of times; the
// tracker answers with the pairs that ended and the ones that began, each group by its order key, so the
// reports come in the same order on every run. The pairs live in an open-addressing table of 16-byte
// entries, their details apart, so finding a pair that goes on touches one entry and a step costs in
// proportion to the pairs; once the table has grown it allocates nothing.
class TriggerPairTracker {
public:
    TriggerPairTracker();

    static uint64_t KeyOf(uint32_t listenerSlot, uint32_t otherSlot) {
        return (static_cast<uint64_t>(listenerSlot) << 32) | otherSlot;
    }
    static uint32_t ListenerSlotOf(uint64_t key) { return static_cast<uint32_t>(key >> 32); }
    static uint32_t OtherSlotOf(uint64_t key) { return static_cast<uint32_t>(key); }

    void BeginStep();
    // `describe()` gives the pair's TriggerPairDetails; it is called only when the pair is new.
    template <class Describe>
    void AddOverlap(uint64_t key, Describe&& describe);
    // Makes the step's pairs the current ones and appends the changes: every leave, then every enter.
    void EndStep(std::vector<TriggerReport>& reports);
    // Drops every pair the volume in `slot` is part of, appending a leave for each, by order key. Call it
    // before the slot is given to another collider.
    void RemoveSlot(uint32_t slot, std::vector<TriggerReport>& reports);

    size_t PairCount() const { return count_; }

private:
    static constexpr uint32_t kFree = 0xFFFFFFFFu;

    struct Entry {
        uint64_t key = 0;
        uint32_t step = 0;         // the last step that found it
        uint32_t details = kFree;  // index into details_; kFree marks a free entry
    };
    struct Change {
        uint64_t order;
        uint64_t key;
        uint32_t details;
    };

    size_t EntryOf(uint64_t key) const;
    void Insert(size_t entry, uint64_t key, const TriggerPairDetails& details);
    void EraseEntry(size_t entry);
    void EraseLeaving();
    void Grow();
    // Appends `changes` by order key as reports of `entered`, then empties it; frees the details of
    // leaves.
    void AppendInOrder(std::vector<Change>& changes, bool entered, std::vector<TriggerReport>& reports);

    std::vector<Entry> table_;  // a power of two in size, at most half full
    size_t count_ = 0;
    uint32_t step_ = 0;
    std::vector<TriggerPairDetails> details_;  // by index, reused once free
    std::vector<uint32_t> freeDetails_;
    std::vector<Change> entering_;
    std::vector<Change> leaving_;
};

template <class Describe>
void TriggerPairTracker::AddOverlap(uint64_t key, Describe&& describe) {
    size_t entry = EntryOf(key);
    if (table_[entry].details != kFree) {
        table_[entry].step = step_;
        return;
    }
    if ((count_ + 1) * 2 > table_.size()) {
        Grow();
        entry = EntryOf(key);
    }
    Insert(entry, key, describe());
}

}  // namespace engine::physics

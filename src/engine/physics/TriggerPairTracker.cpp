/*
 * Turns the overlaps found in each physics step into leave and enter reports. A step runs
 * BeginStep, then AddOverlap for the pairs found, then EndStep, where pairs without the current
 * step number have ended. The table holds a key, a step number and an index into details_, while
 * entering_ and leaving_ collect changes until they are sorted and reported. RemoveSlot ends one
 * volume's pairs outside that cycle.
 */
#include "engine/physics/TriggerPairTracker.h"

#include <algorithm>

namespace engine::physics {

namespace {

constexpr size_t kInitialEntries = 64;

size_t Hash(uint64_t key) {
    key ^= key >> 33;
    key *= 0xff51afd7ed558ccdull;
    key ^= key >> 33;
    return static_cast<size_t>(key);
}

}  // namespace

TriggerPairTracker::TriggerPairTracker() : table_(kInitialEntries) {}

void TriggerPairTracker::BeginStep() {
    ++step_;
}

// Returns the entry holding the key or, if it is absent, the free entry where it belongs. The
// probe ends because AddOverlap keeps the table at most half full.
size_t TriggerPairTracker::EntryOf(uint64_t key) const {
    const size_t mask = table_.size() - 1;
    size_t entry = Hash(key) & mask;
    while (table_[entry].details != kFree && table_[entry].key != key)
        entry = (entry + 1) & mask;
    return entry;
}

void TriggerPairTracker::Insert(size_t entry, uint64_t key, const TriggerPairDetails& details) {
    uint32_t index;
    if (freeDetails_.empty()) {
        index = static_cast<uint32_t>(details_.size());
        details_.push_back(details);
    } else {
        index = freeDetails_.back();
        freeDetails_.pop_back();
        details_[index] = details;
    }
    table_[entry] = {key, step_, index};
    ++count_;
    entering_.push_back({details.order, key, index});
}

void TriggerPairTracker::EndStep(std::vector<TriggerReport>& reports) {
    for (const Entry& pair : table_) {
        if (pair.details != kFree && pair.step != step_)
            leaving_.push_back({details_[pair.details].order, pair.key, pair.details});
    }
    // Erasing clears only table entries; the details stay readable until AppendInOrder has used
    // them.
    EraseLeaving();
    AppendInOrder(leaving_, false, reports);
    AppendInOrder(entering_, true, reports);
}

void TriggerPairTracker::RemoveSlot(uint32_t slot, std::vector<TriggerReport>& reports) {
    for (const Entry& pair : table_) {
        const bool involved = ListenerSlotOf(pair.key) == slot || OtherSlotOf(pair.key) == slot;
        // A free entry has key 0, which reads as slot 0 on both sides, so the kFree test keeps it
        // out when slot 0 is removed.
        if (pair.details != kFree && involved)
            leaving_.push_back({details_[pair.details].order, pair.key, pair.details});
    }
    EraseLeaving();
    AppendInOrder(leaving_, false, reports);
}

// Erasing moves later entries back, so the leaving ones are found again by key.
void TriggerPairTracker::EraseLeaving() {
    for (const Change& leave : leaving_)
        EraseEntry(EntryOf(leave.key));
}

// Linear probing without tombstones: the entries after the freed one that belong at or before it move up.
void TriggerPairTracker::EraseEntry(size_t entry) {
    const size_t mask = table_.size() - 1;
    table_[entry] = {};
    --count_;
    for (size_t next = (entry + 1) & mask; table_[next].details != kFree; next = (next + 1) & mask) {
        const size_t home = Hash(table_[next].key) & mask;
        // Whether `home` lies cyclically in (entry, next]: then the pair stays where it is.
        const bool stays = entry <= next ? (entry < home && home <= next) : (entry < home || home <= next);
        // With entry 62 and next 1 in a table of 64, home 63 stays, but home 62 moves: a search
        // from 62 would stop at the hole.
        if (stays)
            continue;
        table_[entry] = table_[next];
        table_[next] = {};
        entry = next;
    }
}

void TriggerPairTracker::Grow() {
    std::vector<Entry> old(table_.size() * 2);
    // Swapped before reinserting, so that EntryOf probes the larger table with its new mask.
    old.swap(table_);
    for (const Entry& pair : old) {
        if (pair.details != kFree)
            table_[EntryOf(pair.key)] = pair;
    }
}

void TriggerPairTracker::AppendInOrder(std::vector<Change>& changes, bool entered,
                                       std::vector<TriggerReport>& reports) {
    std::sort(changes.begin(), changes.end(),
              [](const Change& a, const Change& b) { return a.order < b.order; });
    for (const Change& change : changes) {
        const TriggerPairDetails& details = details_[change.details];
        reports.push_back({details.listener, details.other, entered});
        // Only leaves give their details back; the table still refers to those of entering pairs.
        if (!entered)
            freeDetails_.push_back(change.details);
    }
    changes.clear();
}

}  // namespace engine::physics

#include "engine/physics/TriggerPairTracker.h"

#include <algorithm>

namespace engine::physics {

namespace {

constexpr size_t kInitialSlots = 64;

size_t Hash(uint64_t key) {
    key ^= key >> 33;
    key *= 0xff51afd7ed558ccdull;
    key ^= key >> 33;
    return static_cast<size_t>(key);
}

}  // namespace

TriggerPairTracker::TriggerPairTracker() : table_(kInitialSlots) {}

void TriggerPairTracker::BeginStep() {
    ++step_;
}

size_t TriggerPairTracker::SlotOf(uint64_t key) const {
    const size_t mask = table_.size() - 1;
    size_t slot = Hash(key) & mask;
    while (table_[slot].listener != nullptr && table_[slot].key != key)
        slot = (slot + 1) & mask;
    return slot;
}

void TriggerPairTracker::AddOverlap(uint64_t key, TriggerVolume& listener, TriggerVolume& other) {
    size_t slot = SlotOf(key);
    if (table_[slot].listener != nullptr) {
        table_[slot].step = step_;
        return;
    }
    if ((count_ + 1) * 2 > table_.size()) {
        Grow();
        slot = SlotOf(key);
    }
    table_[slot] = {key, &listener, &other, step_};
    ++count_;
    entering_.push_back(table_[slot]);
}

void TriggerPairTracker::EndStep(std::vector<TriggerReport>& reports) {
    for (const Pair& pair : table_) {
        if (pair.listener != nullptr && pair.step != step_)
            leaving_.push_back(pair);
    }
    for (const Pair& pair : leaving_)
        EraseSlot(SlotOf(pair.key));
    AppendInKeyOrder(leaving_, false, reports);
    AppendInKeyOrder(entering_, true, reports);
}

void TriggerPairTracker::RemoveVolume(const TriggerVolume& volume, std::vector<TriggerReport>& reports) {
    for (const Pair& pair : table_) {
        if (pair.listener != nullptr && (pair.listener == &volume || pair.other == &volume))
            leaving_.push_back(pair);
    }
    for (const Pair& pair : leaving_)
        EraseSlot(SlotOf(pair.key));
    AppendInKeyOrder(leaving_, false, reports);
}

// Linear probing without tombstones: the pairs after the freed slot that belong at or before it move up.
void TriggerPairTracker::EraseSlot(size_t slot) {
    const size_t mask = table_.size() - 1;
    table_[slot] = {};
    --count_;
    for (size_t next = (slot + 1) & mask; table_[next].listener != nullptr; next = (next + 1) & mask) {
        const size_t home = Hash(table_[next].key) & mask;
        // Whether `home` lies cyclically in (slot, next]: then the pair stays where it is.
        const bool stays = slot <= next ? (slot < home && home <= next) : (slot < home || home <= next);
        if (stays)
            continue;
        table_[slot] = table_[next];
        table_[next] = {};
        slot = next;
    }
}

void TriggerPairTracker::Grow() {
    std::vector<Pair> old(table_.size() * 2);
    old.swap(table_);
    count_ = 0;
    for (const Pair& pair : old) {
        if (pair.listener == nullptr)
            continue;
        table_[SlotOf(pair.key)] = pair;
        ++count_;
    }
}

void TriggerPairTracker::AppendInKeyOrder(std::vector<Pair>& pairs, bool entered,
                                          std::vector<TriggerReport>& reports) {
    std::sort(pairs.begin(), pairs.end(), [](const Pair& a, const Pair& b) { return a.key < b.key; });
    for (const Pair& pair : pairs)
        reports.push_back({pair.listener, pair.other, entered});
    pairs.clear();
}

}  // namespace engine::physics

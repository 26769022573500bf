#include "engine/physics/TriggerPairTracker.h"

#include <algorithm>

namespace engine::physics {

void TriggerPairTracker::AddOverlap(uint64_t key, TriggerVolume& listener, TriggerVolume& other) {
    next_.push_back({key, &listener, &other});
}

void TriggerPairTracker::EndStep(std::vector<TriggerReport>& reports) {
    auto byKey = [](const Pair& a, const Pair& b) { return a.key < b.key; };
    std::sort(next_.begin(), next_.end(), byKey);
    next_.erase(
        std::unique(next_.begin(), next_.end(), [](const Pair& a, const Pair& b) { return a.key == b.key; }),
        next_.end());

    std::vector<TriggerReport> enters;
    size_t i = 0;
    size_t j = 0;
    while (i < current_.size() || j < next_.size()) {
        if (j == next_.size() || (i < current_.size() && current_[i].key < next_[j].key)) {
            reports.push_back({current_[i].listener, current_[i].other, false});
            ++i;
        } else if (i == current_.size() || next_[j].key < current_[i].key) {
            enters.push_back({next_[j].listener, next_[j].other, true});
            ++j;
        } else {
            ++i;
            ++j;
        }
    }
    reports.insert(reports.end(), enters.begin(), enters.end());
    current_.swap(next_);
    next_.clear();
}

void TriggerPairTracker::RemoveVolume(const TriggerVolume& volume, std::vector<TriggerReport>& reports) {
    std::erase_if(current_, [&](const Pair& pair) {
        if (pair.listener != &volume && pair.other != &volume)
            return false;
        reports.push_back({pair.listener, pair.other, false});
        return true;
    });
}

}  // namespace engine::physics

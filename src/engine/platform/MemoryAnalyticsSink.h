#pragma once

#include <vector>

#include "engine/platform/AnalyticsSink.h"

namespace engine {

// Keeps every event in the order it came, for tests to read.
class MemoryAnalyticsSink final : public AnalyticsSink {
public:
    void Record(const AnalyticsEvent& event) override { events_.push_back(event); }

    const std::vector<AnalyticsEvent>& Events() const { return events_; }
    void Clear() { events_.clear(); }

private:
    std::vector<AnalyticsEvent> events_;
};

}  // namespace engine

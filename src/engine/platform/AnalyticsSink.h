#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// What an analytics event is and where it would go: design events (a name and maybe a value) of the
// publisher's service, its progression events (a status, a name and a score), and design events of the
// second service.
enum class AnalyticsEventKind {
    PublisherDesign,
    PublisherProgressionStart,
    PublisherProgressionComplete,
    PublisherProgressionFail,
    ServiceDesign,
};

enum class ProgressionStatus { Start, Complete, Fail };

// "publisher.design", "publisher.progression.start", ... "service.design": the kind as the analytics
// file names it.
std::string_view KindName(AnalyticsEventKind kind);

struct AnalyticsEvent {
    AnalyticsEventKind kind = AnalyticsEventKind::PublisherDesign;
    std::string name;
    std::optional<float> value;  // a progression event's score; empty when the event has none

    friend bool operator==(const AnalyticsEvent&, const AnalyticsEvent&) = default;
};

// Where the game's analytics events go. It stands in for the outside services: whatever a back end does
// with an event stays on this machine, and a failing back end never stops the game (it logs and drops
// the event). The game host registers one in its world's services; without one, events go nowhere.
// Main thread only.
class AnalyticsSink {
public:
    virtual ~AnalyticsSink() = default;

    virtual void Record(const AnalyticsEvent& event) = 0;

    void PublisherDesignEvent(std::string_view name, std::optional<float> value);
    void PublisherProgressionEvent(ProgressionStatus status, std::string_view name, float score);
    void ServiceDesignEvent(std::string_view name, std::optional<float> value = std::nullopt);
};

}  // namespace engine

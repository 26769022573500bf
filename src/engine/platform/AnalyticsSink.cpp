/*
 * Packs typed calls into AnalyticsEvent values and hands them to the virtual Record, which a back
 * end implements. The event methods differ in the kind they set; for progressions, ProgressionKind
 * derives it from the status. KindName turns a kind into text.
 */
#include "engine/platform/AnalyticsSink.h"

namespace engine {

namespace {

AnalyticsEventKind ProgressionKind(ProgressionStatus status) {
    switch (status) {
        case ProgressionStatus::Start:
            return AnalyticsEventKind::PublisherProgressionStart;
        case ProgressionStatus::Complete:
            return AnalyticsEventKind::PublisherProgressionComplete;
        case ProgressionStatus::Fail:
            return AnalyticsEventKind::PublisherProgressionFail;
    }
    // Reached only with a value outside the enumerators, such as one made by a cast; it then
    // counts as a start.
    return AnalyticsEventKind::PublisherProgressionStart;
}

}  // namespace

std::string_view KindName(AnalyticsEventKind kind) {
    switch (kind) {
        case AnalyticsEventKind::PublisherDesign:
            return "publisher.design";
        case AnalyticsEventKind::PublisherProgressionStart:
            return "publisher.progression.start";
        case AnalyticsEventKind::PublisherProgressionComplete:
            return "publisher.progression.complete";
        case AnalyticsEventKind::PublisherProgressionFail:
            return "publisher.progression.fail";
        case AnalyticsEventKind::ServiceDesign:
            return "service.design";
    }
    return "unknown";
}

// Copies the name into the event, so the event does not depend on the caller's text staying alive.
void AnalyticsSink::PublisherDesignEvent(std::string_view name, std::optional<float> value) {
    Record({AnalyticsEventKind::PublisherDesign, std::string(name), value});
}

// The score is stored even when it is 0, so the value is never empty here.
void AnalyticsSink::PublisherProgressionEvent(ProgressionStatus status, std::string_view name, float score) {
    Record({ProgressionKind(status), std::string(name), score});
}

void AnalyticsSink::ServiceDesignEvent(std::string_view name, std::optional<float> value) {
    Record({AnalyticsEventKind::ServiceDesign, std::string(name), value});
}

}  // namespace engine

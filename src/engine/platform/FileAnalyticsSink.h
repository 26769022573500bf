#pragma once

#include <filesystem>
#include <string>

#include "engine/platform/AnalyticsSink.h"
#include "engine/platform/AppendFile.h"
#include "engine/platform/LocalClock.h"

namespace engine {

// The analytics back end of the desktop and headless game: every event becomes one line of
// "analytics.jsonl" in the data folder, a JSON object stamped with the local time it was recorded,
//   {"time": "2026-03-01T13:30:00.000+01:00", "kind": "publisher.design", "name": "Started", "value": 1.5}
// where `value` is a number, or null for an event without one (or with a value that is not finite).
// Lines are appended to what earlier runs wrote and reach the file as their events happen. Nothing
// leaves the machine.
//
// A line that cannot be written is dropped: the first failure is logged with the file and the reason,
// later ones are not, and each new event tries again. Event names are expected to be UTF-8.
class FileAnalyticsSink final : public AnalyticsSink {
public:
    static constexpr const char* kFileName = "analytics.jsonl";

    // `clock` stamps the lines and must outlive the sink.
    FileAnalyticsSink(const std::filesystem::path& folder, const LocalClock& clock);

    void Record(const AnalyticsEvent& event) override;
    const std::filesystem::path& FilePath() const { return file_.Path(); }

    // The line of `event` recorded at `time`, newline included, appended to `out`.
    static void AppendLine(std::string& out, const AnalyticsEvent& event, const LocalDateTime& time);

private:
    AppendFile file_;
    const LocalClock& clock_;
    std::string line_;  // kept between events, so a line needs no new memory once it has grown
    bool failureLogged_ = false;
};

}  // namespace engine

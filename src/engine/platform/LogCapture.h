#pragma once

#include <algorithm>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/Log.h"

namespace engine {

// Records every log line that passes the minimum level while it lives. Meant for tests: create one,
// run the code, then ask what was logged. Safe to read while another thread logs.
class LogCapture {
public:
    struct Line {
        LogLevel level;
        std::string message;
    };

    LogCapture()
        : sinkId_(
              Log::AddSink([this](LogLevel level, std::string_view message) { Record(level, message); })) {}
    ~LogCapture() { Log::RemoveSink(sinkId_); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<Line> Lines() const {
        std::lock_guard lock(mutex_);
        return lines_;
    }

    // True when some line of `level` contains `fragment`.
    bool Contains(LogLevel level, std::string_view fragment) const {
        return CountMatching([&](const Line& line) { return line.level == level && Has(line, fragment); }) >
               0;
    }
    // True when some line of any level contains `fragment`.
    bool Contains(std::string_view fragment) const {
        return CountMatching([&](const Line& line) { return Has(line, fragment); }) > 0;
    }
    std::size_t Count(LogLevel level) const {
        return CountMatching([&](const Line& line) { return line.level == level; });
    }
    std::size_t Count() const {
        std::lock_guard lock(mutex_);
        return lines_.size();
    }

    void Clear() {
        std::lock_guard lock(mutex_);
        lines_.clear();
    }

private:
    void Record(LogLevel level, std::string_view message) {
        std::lock_guard lock(mutex_);
        lines_.push_back({level, std::string(message)});
    }

    static bool Has(const Line& line, std::string_view fragment) {
        return line.message.find(fragment) != std::string::npos;
    }

    template <typename Predicate>
    std::size_t CountMatching(Predicate predicate) const {
        std::lock_guard lock(mutex_);
        return static_cast<std::size_t>(std::count_if(lines_.begin(), lines_.end(), predicate));
    }

    mutable std::mutex mutex_;
    std::vector<Line> lines_;
    Log::SinkId sinkId_;
};

}  // namespace engine

#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string_view>

#include "engine/platform/LogLevel.h"

namespace engine {

// The game's log. Every line that passes the minimum level goes to stderr as "[level] message", to
// the log file once one is set (with a timestamp in front), and to every sink. Safe to call from any
// thread: the save system logs from its background thread.
//
// Sinks are called with the message exactly as given, while the log's lock is held, so lines reach a
// sink one at a time and in order. A sink must not add or remove sinks; a line it logs itself goes to
// stderr only.
class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;
    using SinkId = std::uint64_t;

    static constexpr LogLevel kDefaultMinimumLevel = LogLevel::Info;

    static void Debug(std::string_view message) { Write(LogLevel::Debug, message); }
    static void Info(std::string_view message) { Write(LogLevel::Info, message); }
    static void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
    static void Error(std::string_view message) { Write(LogLevel::Error, message); }
    static void Write(LogLevel level, std::string_view message);

    static void SetMinimumLevel(LogLevel level);
    static LogLevel MinimumLevel();
    // Whether lines are echoed to stderr (on by default). Tools that log by the million, such as the
    // fuzzers and the soak, turn it off; the file and the sinks still get every line.
    static void SetEchoToStderr(bool echo);

    // Appends to `path` from now on. When it cannot be opened, says so once on stderr, keeps logging to
    // stderr only and returns false. Any previously set file is closed either way.
    static bool SetFile(const std::filesystem::path& path);
    static void CloseFile();

    static SinkId AddSink(Sink sink);
    // Unknown ids are ignored.
    static void RemoveSink(SinkId id);
};

}  // namespace engine

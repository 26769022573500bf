/*
 * Drops a line below the minimum level before taking the mutex, then formats it and hands it to
 * stderr, the file and the sinks, in that order, under that mutex. All shared state sits in one
 * LogState: the level and the echo switch are atomics and need no lock, while the mutex guards the
 * file, the sinks and the id counter. A thread-local flag marks a thread that is running sinks,
 * and a line logged there skips the mutex its thread already holds.
 */
#include "engine/platform/Log.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace engine {

namespace {

struct RegisteredSink {
    Log::SinkId id;
    Log::Sink sink;
};

struct LogState {
    std::mutex mutex;
    std::atomic<LogLevel> minimumLevel = Log::kDefaultMinimumLevel;
    std::atomic<bool> echoToStderr = true;
    std::ofstream file;
    std::vector<RegisteredSink> sinks;
    Log::SinkId nextSinkId = 1;
};

// Built on first use, which C++ makes thread-safe, so static objects elsewhere can log before
// main().
LogState& State() {
    static LogState state;
    return state;
}

// Set while this thread runs the sinks, so a sink that logs cannot deadlock on the log's own lock.
thread_local bool dispatchingToSinks = false;

class SinkDispatchScope {
public:
    SinkDispatchScope() { dispatchingToSinks = true; }
    ~SinkDispatchScope() { dispatchingToSinks = false; }
    SinkDispatchScope(const SinkDispatchScope&) = delete;
    SinkDispatchScope& operator=(const SinkDispatchScope&) = delete;
};

std::string FormatLine(LogLevel level, std::string_view message) {
    std::string line;
    // Brackets, space and newline take 4 characters and the longest level name, "warning", 7, so
    // 12 extra are enough.
    line.reserve(message.size() + 12);
    line += '[';
    line += ToString(level);
    line += "] ";
    line += message;
    line += '\n';
    return line;
}

std::string LocalTimestamp() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    localtime_r(&now, &local);
    char buffer[32];
    const std::size_t length = std::strftime(buffer, sizeof buffer, "%Y-%m-%d %H:%M:%S ", &local);
    return std::string(buffer, length);
}

void WriteToStderr(const std::string& line) {
    std::fwrite(line.data(), 1, line.size(), stderr);
}

void WriteToFile(std::ofstream& file, const std::string& line) {
    if (!file.is_open()) {
        return;
    }
    file << LocalTimestamp() << line;
    // Flushing hands each line to the system at once, so a crash right after it does not lose it.
    file.flush();
}

}  // namespace

void Log::Write(LogLevel level, std::string_view message) {
    LogState& state = State();
    if (level < state.minimumLevel.load()) {
        return;
    }
    const std::string line = FormatLine(level, message);
    if (dispatchingToSinks) {
        WriteToStderr(line);
        return;
    }
    std::lock_guard lock(state.mutex);
    if (state.echoToStderr.load())
        WriteToStderr(line);
    WriteToFile(state.file, line);
    SinkDispatchScope dispatching;
    for (const RegisteredSink& registered : state.sinks) {
        registered.sink(level, message);
    }
}

void Log::SetMinimumLevel(LogLevel level) {
    State().minimumLevel.store(level);
}

LogLevel Log::MinimumLevel() {
    return State().minimumLevel.load();
}

void Log::SetEchoToStderr(bool echo) {
    State().echoToStderr.store(echo);
}

bool Log::SetFile(const std::filesystem::path& path) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    state.file.close();
    // Closing a stream with no open file sets its fail bit, so the flags are reset before the next
    // open.
    state.file.clear();
    state.file.open(path, std::ios::out | std::ios::app);
    if (state.file.is_open()) {
        return true;
    }
    // Goes straight to stderr because Write() would lock the mutex already held here.
    WriteToStderr(FormatLine(LogLevel::Error,
                             "Cannot open the log file " + path.string() + "; logging to stderr only"));
    return false;
}

void Log::CloseFile() {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    state.file.close();
}

Log::SinkId Log::AddSink(Sink sink) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    // Ids count up and are not reused, so removing an old id cannot take out a newer sink.
    const SinkId id = state.nextSinkId++;
    state.sinks.push_back({id, std::move(sink)});
    return id;
}

void Log::RemoveSink(SinkId id) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    std::erase_if(state.sinks, [id](const RegisteredSink& registered) { return registered.id == id; });
}

}  // namespace engine

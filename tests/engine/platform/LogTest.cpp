/*
 * Sends messages through the static Log functions and checks what arrives at sinks, on stderr and
 * in a file. The minimum level, the sinks and the open file belong to the whole process, so the
 * fixture restores the level and closes the file, while each test removes the sinks it added.
 * LogCapture stands in for a hand-written sink where a test needs the recorded lines, and stderr
 * is captured through googletest. The later tests cover a file that cannot be opened, a sink that
 * logs and several threads logging at once.
 */
#include "engine/platform/Log.h"

#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/platform/LogCapture.h"
#include "engine/platform/TempFolder.h"

namespace engine {
namespace {

// The log is process-wide: every test leaves it as it found it.
class LogTest : public ::testing::Test {
protected:
    // Runs after a failed assertion as well, so a test that stops early does not pass its level or
    // its file on to the next one.
    void TearDown() override {
        Log::SetMinimumLevel(previousMinimum_);
        Log::CloseFile();
    }

    static std::string ReadText(const std::filesystem::path& path) {
        std::ifstream file(path);
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }

    // The search resumes one character after each hit, so overlapping matches count separately:
    // "aa" occurs twice in "aaa".
    static std::size_t Occurrences(const std::string& text, const std::string& fragment) {
        std::size_t count = 0;
        for (auto at = text.find(fragment); at != std::string::npos; at = text.find(fragment, at + 1)) {
            ++count;
        }
        return count;
    }

    TempFolder folder_;

private:
    // Read while the fixture is constructed, before the test body can change the level.
    LogLevel previousMinimum_ = Log::MinimumLevel();
};

TEST_F(LogTest, SinkReceivesEachMessageExactlyWithItsLevel) {
    Log::SetMinimumLevel(LogLevel::Debug);
    std::vector<std::pair<LogLevel, std::string>> received;
    // The lambda refers to a local vector, so the sink must be removed before that vector goes
    // away. The message is a view, and storing it as a string keeps the text beyond the call.
    const Log::SinkId sink = Log::AddSink(
        [&](LogLevel level, std::string_view message) { received.emplace_back(level, message); });

    Log::Debug("path found in 3 steps");
    Log::Info("  spaces and [brackets] kept  ");
    Log::Warning("");
    Log::Error("save failed");
    Log::RemoveSink(sink);

    // Sinks get the bare message without a "[level]" prefix, and an empty message is still
    // delivered.
    const std::vector<std::pair<LogLevel, std::string>> expected = {
        {LogLevel::Debug, "path found in 3 steps"},
        {LogLevel::Info, "  spaces and [brackets] kept  "},
        {LogLevel::Warning, ""},
        {LogLevel::Error, "save failed"},
    };
    EXPECT_EQ(received, expected);
}

TEST_F(LogTest, MinimumLevelDropsLowerLevelsEverywhere) {
    struct Case {
        LogLevel minimum;
        std::vector<LogLevel> passed;
        std::string stderrText;
    };
    // The cases run through all four levels as the minimum. The minimum itself passes, and stderr
    // must show the same selection as the sinks.
    const std::vector<Case> cases = {
        {LogLevel::Debug,
         {LogLevel::Debug, LogLevel::Info, LogLevel::Warning, LogLevel::Error},
         "[debug] d\n[info] i\n[warning] w\n[error] e\n"},
        {LogLevel::Info,
         {LogLevel::Info, LogLevel::Warning, LogLevel::Error},
         "[info] i\n[warning] w\n[error] e\n"},
        {LogLevel::Warning, {LogLevel::Warning, LogLevel::Error}, "[warning] w\n[error] e\n"},
        {LogLevel::Error, {LogLevel::Error}, "[error] e\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("minimum ") + std::string(ToString(c.minimum)));
        Log::SetMinimumLevel(c.minimum);
        // Made anew in each round, so lines from the previous minimum are not counted.
        LogCapture capture;
        ::testing::internal::CaptureStderr();
        Log::Debug("d");
        Log::Info("i");
        Log::Warning("w");
        Log::Error("e");
        const std::string stderrText = ::testing::internal::GetCapturedStderr();

        std::vector<LogLevel> passed;
        for (const LogCapture::Line& line : capture.Lines()) {
            passed.push_back(line.level);
        }
        EXPECT_EQ(passed, c.passed);
        EXPECT_EQ(stderrText, c.stderrText);
    }
}

TEST_F(LogTest, RemovedSinkReceivesNothingMore) {
    int removedCalls = 0;
    int keptCalls = 0;
    const Log::SinkId removed = Log::AddSink([&](LogLevel, std::string_view) { ++removedCalls; });
    const Log::SinkId kept = Log::AddSink([&](LogLevel, std::string_view) { ++keptCalls; });

    Log::Info("both");
    Log::RemoveSink(removed);
    Log::RemoveSink(removed);  // a second removal is harmless
    Log::Info("only the kept one");
    Log::RemoveSink(kept);
    Log::Info("neither");

    // The removed sink saw "both" alone. The kept one also saw the second message, and the third
    // came when neither was registered.
    EXPECT_EQ(removedCalls, 1);
    EXPECT_EQ(keptCalls, 2);
}

TEST_F(LogTest, CaptureRecordsOnlyWhileAlive) {
    LogCapture outer;
    Log::Info("before inner");
    {
        // Captures can be nested: a line logged while both are alive goes to both, so the outer
        // one ends with three lines and the inner one with one.
        LogCapture inner;
        Log::Warning("inside inner");
        EXPECT_EQ(inner.Count(), 1u);
        EXPECT_TRUE(inner.Contains(LogLevel::Warning, "inside"));
        EXPECT_FALSE(inner.Contains(LogLevel::Error, "inside"));
        EXPECT_FALSE(inner.Contains("before"));
    }
    Log::Error("after inner");

    EXPECT_EQ(outer.Count(), 3u);
    EXPECT_EQ(outer.Count(LogLevel::Error), 1u);
    outer.Clear();
    EXPECT_EQ(outer.Count(), 0u);
}

TEST_F(LogTest, FileGetsLinesAppendedUntilClosed) {
    const std::filesystem::path logFile = folder_ / "crownfield.log";
    // The temporary stream closes at the end of this statement, so the earlier line is in the file
    // before the log opens it.
    std::ofstream(logFile) << "line from an earlier run\n";

    ASSERT_TRUE(Log::SetFile(logFile));
    Log::Info("tile unlocked");
    // This test sets no minimum, so it relies on the level already in force being above Debug.
    Log::Debug("filtered out");
    Log::Error("save failed");
    // The text is read only after closing, so the checks do not depend on when lines are flushed.
    Log::CloseFile();
    Log::Info("after closing");

    const std::string text = ReadText(logFile);
    // Searching backwards from position 0 can match only at the very start, so this tests for a
    // prefix: the earlier content must survive.
    EXPECT_EQ(text.rfind("line from an earlier run\n", 0), 0u) << text;
    EXPECT_EQ(Occurrences(text, "[info] tile unlocked\n"), 1u) << text;
    EXPECT_EQ(Occurrences(text, "[error] save failed\n"), 1u) << text;
    EXPECT_EQ(Occurrences(text, "filtered out"), 0u) << text;
    EXPECT_EQ(Occurrences(text, "after closing"), 0u) << text;
    EXPECT_LT(text.find("tile unlocked"), text.find("save failed"));
}

TEST_F(LogTest, UnopenableFileIsReportedOnceAndLoggingGoesOn) {
    LogCapture capture;
    ::testing::internal::CaptureStderr();
    // The parent folder does not exist, so the open fails. The last check makes sure that SetFile
    // did not create it.
    const bool opened = Log::SetFile(folder_ / "no-such-folder" / "crownfield.log");
    Log::Info("first");
    Log::Warning("second");
    const std::string stderrText = ::testing::internal::GetCapturedStderr();

    EXPECT_FALSE(opened);
    EXPECT_EQ(Occurrences(stderrText, "Cannot open the log file"), 1u) << stderrText;
    EXPECT_EQ(Occurrences(stderrText, "[info] first\n"), 1u) << stderrText;
    EXPECT_EQ(Occurrences(stderrText, "[warning] second\n"), 1u) << stderrText;
    // Just the two messages: the report about the file went to stderr but not to the sinks.
    EXPECT_EQ(capture.Count(), 2u);
    EXPECT_FALSE(std::filesystem::exists(folder_ / "no-such-folder"));
}

TEST_F(LogTest, SinkThatLogsDoesNotDeadlock) {
    int calls = 0;
    // The nested message must reach stderr without being handed to the sinks again. Otherwise this
    // sink would call itself without end, and the call count below would not be 1.
    const Log::SinkId sink = Log::AddSink([&](LogLevel, std::string_view) {
        ++calls;
        Log::Info("logged from inside a sink");
    });
    ::testing::internal::CaptureStderr();
    Log::Info("outer");
    const std::string stderrText = ::testing::internal::GetCapturedStderr();
    Log::RemoveSink(sink);

    EXPECT_EQ(calls, 1);
    EXPECT_NE(stderrText.find("[info] logged from inside a sink\n"), std::string::npos) << stderrText;
}

TEST_F(LogTest, LinesFromManyThreadsArriveWhole) {
    constexpr int kThreads = 4;
    constexpr int kLinesPerThread = 300;
    LogCapture capture;
    // Sinks are promised one line at a time, so this one keeps no lock of its own.
    std::atomic<int> sinksRunning = 0;
    // Atomic because the sink runs on whichever thread is logging.
    std::atomic<bool> overlapped = false;
    const Log::SinkId overlapDetector = Log::AddSink([&](LogLevel, std::string_view) {
        // fetch_add returns the count before the increment, so anything but 0 means that another
        // call is still inside the sink.
        if (sinksRunning.fetch_add(1) != 0) {
            overlapped = true;
        }
        // Gives other threads a chance to enter while the counter is raised, so a missing lock is
        // more likely to show.
        std::this_thread::yield();
        sinksRunning.fetch_sub(1);
    });
    ::testing::internal::CaptureStderr();
    std::vector<std::thread> threads;
    for (int thread = 0; thread < kThreads; ++thread) {
        // The number is captured by value, since the loop variable changes while the threads run.
        threads.emplace_back([thread] {
            for (int line = 0; line < kLinesPerThread; ++line) {
                Log::Info("thread " + std::to_string(thread) + " line " + std::to_string(line));
            }
        });
    }
    // All threads must finish before the captured stderr is taken, or late lines would be missing.
    for (std::thread& thread : threads) {
        thread.join();
    }
    std::istringstream stderrLines(::testing::internal::GetCapturedStderr());
    Log::RemoveSink(overlapDetector);

    std::set<std::string> expected;
    for (int thread = 0; thread < kThreads; ++thread) {
        for (int line = 0; line < kLinesPerThread; ++line) {
            expected.insert("thread " + std::to_string(thread) + " line " + std::to_string(line));
        }
    }
    // Lines from different threads have no fixed order, so sets are compared. A set hides
    // duplicates, which is why the capture's count is also checked against the 4 * 300 = 1200
    // distinct messages.
    std::set<std::string> received;
    for (const LogCapture::Line& line : capture.Lines()) {
        received.insert(line.message);
    }
    std::set<std::string> printed;
    for (std::string line; std::getline(stderrLines, line);) {
        // The prefix "[info] " is 7 characters long. A line without it is kept under a "garbled: "
        // mark, so it appears in the failure output instead of vanishing.
        printed.insert(line.substr(0, 7) == "[info] " ? line.substr(7) : "garbled: " + line);
    }
    EXPECT_EQ(capture.Count(), expected.size());
    EXPECT_EQ(received, expected);
    EXPECT_EQ(printed, expected);
    EXPECT_FALSE(overlapped);
}

}  // namespace
}  // namespace engine

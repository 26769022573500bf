/*
 * Runs a FileAnalyticsSink in a temporary folder with a clock that is moved by hand, then reads
 * the file back and parses each line as JSON. The fixture owns the folder and the clock, so a test
 * can create several sinks over the same file or put an obstacle in its place. Expected stamps are
 * taken from the same clock, which is why the clock may move only after both the event and its
 * stamp are recorded. The last test leaves the sink out and checks the error text of AppendFile
 * directly.
 */
#include "engine/platform/FileAnalyticsSink.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/platform/AppendFile.h"
#include "engine/platform/LocalClock.h"
#include "engine/platform/LogCapture.h"
#include "engine/platform/TempFolder.h"

namespace engine {
namespace {

using namespace std::chrono;

// The stored moment is 12:00 UTC. The 60-minute offset is added only when the time is turned into
// text, so the first stamp reads 13:00:00.000+01:00.
const LocalDateTime kNoonInParis{LocalDateTime::Moment(sys_days(2026y / March / 1)) + 12h, 60min};

class FileAnalyticsSinkTest : public ::testing::Test {
protected:
    std::filesystem::path File() const { return folder_ / FileAnalyticsSink::kFileName; }

    // Opens the file anew on each call, so a test sees what has reached the file so far, even
    // while a sink is alive. A file that is missing gives no lines.
    std::vector<std::string> Lines() const {
        std::ifstream file(File());
        std::vector<std::string> lines;
        for (std::string line; std::getline(file, line);)
            lines.push_back(line);
        return lines;
    }

    TempFolder folder_;
    ManualLocalClock clock_{kNoonInParis};
};

// What a line must hold for the event it was written from, at the time it was written.
void ExpectLineOf(const std::string& line, const AnalyticsEvent& event, const std::string& time) {
    // Malformed JSON makes parse throw, which fails the test.
    const nlohmann::json object = nlohmann::json::parse(line);
    ASSERT_TRUE(object.is_object()) << line;
    // Four keys and no more: together with the lookups below, this catches an extra field.
    EXPECT_EQ(object.size(), 4u) << line;
    EXPECT_EQ(object.at("time"), time) << line;
    EXPECT_EQ(object.at("kind"), std::string(KindName(event.kind))) << line;
    EXPECT_EQ(object.at("name"), event.name) << line;
    // JSON has no infinity or NaN, so those values must be written as null, just like an absent
    // one. A finite value must come back as the identical float, so too few written digits would
    // fail here.
    if (event.value && std::isfinite(*event.value))
        EXPECT_EQ(object.at("value").get<float>(), *event.value) << line;
    else
        EXPECT_TRUE(object.at("value").is_null()) << line;
}

TEST_F(FileAnalyticsSinkTest, EachEventIsOneObjectALineStampedWhenItHappened) {
    // The values cover zero, a tiny, a negative and a fractional number, no value and two that are
    // not finite. One name holds quotes, a backslash, a newline, a tab and a control character:
    // unescaped, the newline alone would split the event over two lines.
    const std::vector<AnalyticsEvent> events = {
        {AnalyticsEventKind::PublisherDesign, "GameLaunched", 0.0f},
        {AnalyticsEventKind::PublisherDesign, "Session:2:Started", 90.0f},
        {AnalyticsEventKind::PublisherProgressionStart, "Level 3", 0.0f},
        {AnalyticsEventKind::PublisherProgressionComplete, "Level 3", 1.5e-7f},
        {AnalyticsEventKind::PublisherProgressionFail, "Level 3", -2.25f},
        {AnalyticsEventKind::ServiceDesign, "LevelReached:kingdom \"north\"\\\n\t\x01", std::nullopt},
        {AnalyticsEventKind::ServiceDesign, "PlaytimeReached:360.0167", 360.0167f},
        {AnalyticsEventKind::PublisherDesign, "Overflowed", std::numeric_limits<float>::infinity()},
        {AnalyticsEventKind::PublisherDesign, "Undefined", std::numeric_limits<float>::quiet_NaN()},
    };
    FileAnalyticsSink sink(folder_.Path(), clock_);
    std::vector<std::string> times;
    for (const AnalyticsEvent& event : events) {
        sink.Record(event);
        times.push_back(FormatIso8601(clock_.Now()));
        // Each line is in the file before the next event comes.
        EXPECT_EQ(Lines().size(), times.size()) << event.name;
        // Moves both the seconds and the milliseconds, so a stale stamp shows: the second event
        // reads 13:00:01.500.
        clock_.Advance(1500ms);
    }

    const std::vector<std::string> lines = Lines();
    // Stops the test on a mismatch, because the loop below uses one index for all three vectors.
    ASSERT_EQ(lines.size(), events.size());
    for (size_t i = 0; i < lines.size(); ++i)
        ExpectLineOf(lines[i], events[i], times[i]);
    // The parsed checks ignore key order and spacing. This one pins the exact text, including 0.0f
    // written as a bare 0.
    EXPECT_EQ(
        lines[0],
        R"({"time": "2026-03-01T13:00:00.000+01:00", "kind": "publisher.design", "name": "GameLaunched", )"
        R"("value": 0})");
}

TEST_F(FileAnalyticsSinkTest, AppendsToWhatEarlierRunsWrote) {
    {
        // The inner block destroys the first sink before the second one is made, as between two
        // runs of a program.
        FileAnalyticsSink first(folder_.Path(), clock_);
        first.PublisherDesignEvent("Session:1:Started", 0.0f);
    }
    FileAnalyticsSink second(folder_.Path(), clock_);
    second.PublisherDesignEvent("Session:2:Started", 90.0f);

    const std::vector<std::string> lines = Lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(nlohmann::json::parse(lines[0]).at("name"), "Session:1:Started");
    EXPECT_EQ(nlohmann::json::parse(lines[1]).at("name"), "Session:2:Started");
}

TEST_F(FileAnalyticsSinkTest, AFailedWriteIsLoggedOnceAndLaterEventsTryAgain) {
    // A folder where the file should be: it cannot be opened for writing.
    std::filesystem::create_directory(File());
    FileAnalyticsSink sink(folder_.Path(), clock_);
    LogCapture log;
    for (int i = 0; i < 3; ++i)
        sink.ServiceDesignEvent("LevelReached:kingdom_east");
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_TRUE(log.Contains(LogLevel::Error, File().string()));

    // The folder is empty, so remove succeeds and the path is free. The same sink must now create
    // the file, which shows that it did not give up after its earlier failures.
    std::filesystem::remove(File());
    sink.ServiceDesignEvent("LevelReached:kingdom_north");
    const std::vector<std::string> lines = Lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(nlohmann::json::parse(lines[0]).at("name"), "LevelReached:kingdom_north");
    // Still the single error from before: the successful write adds none.
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
}

// A device that refuses every write: the open succeeds, the write does not.
TEST(AppendFile, AWriteTheDeviceRefusesSaysWhy) {
    if (!std::filesystem::exists("/dev/full"))
        GTEST_SKIP() << "no /dev/full on this machine";
    AppendFile full("/dev/full");
    std::string reason;
    EXPECT_FALSE(full.Append("line\n", reason));
    EXPECT_NE(reason.find("writing failed: No space left on device"), std::string::npos) << reason;
}

}  // namespace
}  // namespace engine

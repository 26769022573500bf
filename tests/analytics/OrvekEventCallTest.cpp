#include "analytics/OrvekEventCall.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/platform/LocalClock.h"
#include "engine/platform/LogCapture.h"
#include "engine/platform/MemoryAnalyticsSink.h"
#include "engine/platform/ScopedDataFolder.h"
#include "engine/runtime/Engine.h"
#include "support/FrameStepping.h"

namespace engine {

// Events in failure messages: kind, name and value.
void PrintTo(const AnalyticsEvent& event, std::ostream* out) {
    *out << KindName(event.kind) << " " << event.name;
    if (event.value)
        *out << " = " << *event.value;
}

}  // namespace engine

namespace crownfield {
namespace {

using namespace std::chrono;
using engine::AnalyticsEvent;
using engine::AnalyticsEventKind;
using support::kFrame;

const engine::LocalDateTime::Moment kNoonUtc =
    engine::LocalDateTime::Moment(sys_days(2026y / March / 1)) + 12h;
constexpr const char* kNoonStored = "-8584292404854775808";

AnalyticsEvent Design(std::string name, std::optional<float> value) {
    return {AnalyticsEventKind::PublisherDesign, std::move(name), value};
}

AnalyticsEvent Service(std::string name) {
    return {AnalyticsEventKind::ServiceDesign, std::move(name), std::nullopt};
}


// The player's machine, the same from one run of the game to the next: its settings store, the
// analytics back end and the local clock (noon UTC, an hour east of it).
struct Machine {
    engine::testing::ScopedDataFolder data;
    engine::MemoryAnalyticsSink sink;
    engine::ManualLocalClock clock{{kNoonUtc, 60min}};

    engine::SettingsStore& Store() { return data.Store(); }
    // A player who has played `sessions` sessions, the last one ended with `lastSessionDate` (none: absent).
    void HasPlayed(int sessions, std::optional<std::string> lastSessionDate) {
        Store().SetInt(OrvekEventCall::FIRST_LAUNCH_KEY, 1);
        Store().SetInt(OrvekEventCall::SESSION_STARTED_KEY, sessions);
        if (lastSessionDate)
            Store().SetString(OrvekEventCall::LAST_SESSION_DATE_KEY, *lastSessionDate);
    }
};

struct RunOptions {
    bool isArcadeIdle = true;
    int reporters = 1;  // created together, in one scene
};

// One run of the game on `machine`: its first scene holds the reporters, created together, and the first
// frame starts them. The run quits when it goes, unless it quit already.
class GameRun {
public:
    explicit GameRun(Machine& machine, RunOptions options = {}) {
        machine.data.Serve(World());
        engine::Services& services = World().GetServices();
        registrations_.push_back(services.Provide<engine::AnalyticsSink>(machine.sink));
        registrations_.push_back(services.Provide<engine::LocalClock>(machine.clock));
        World().Scenes().RegisterScene(0, "First", [this, options](engine::Scene&) {
            for (int i = 0; i < options.reporters; ++i) {
                auto& reporter =
                    World().CreateObject("Analytics " + std::to_string(i)).AddComponent<OrvekEventCall>();
                reporter.isArcadeIdle = options.isArcadeIdle;
                created.push_back(&reporter);
            }
        });
        World().Scenes().LoadScene(0);
        engine.Step(kFrame);
    }
    ~GameRun() { engine.Shutdown(); }
    GameRun(const GameRun&) = delete;
    GameRun& operator=(const GameRun&) = delete;

    engine::World& World() { return engine.GetWorld(); }
    void Quit() { engine.Shutdown(); }
    void StepSeconds(float seconds) { support::StepSeconds(engine, seconds); }

    engine::Engine engine;
    std::vector<OrvekEventCall*> created;  // valid only while each is alive

private:
    std::vector<engine::ServiceRegistration> registrations_;
};

TEST(OrvekEventCall, TheFirstLaunchReportsTheLaunchThenTheFirstSession) {
    Machine machine;
    GameRun run(machine);
    EXPECT_EQ(machine.sink.Events(),
              (std::vector<AnalyticsEvent>{Design("GameLaunched", 0.0f), Design("Session:1:Started", 0.0f)}));
    EXPECT_EQ(machine.Store().GetInt(OrvekEventCall::FIRST_LAUNCH_KEY), 1);
    EXPECT_EQ(machine.Store().GetInt(OrvekEventCall::SESSION_STARTED_KEY), 1);
    EXPECT_FALSE(machine.Store().HasKey(OrvekEventCall::LAST_SESSION_DATE_KEY)) << "written at quit only";
}

// The first run ends at noon UTC (13:00 on the player's clock); the next one starts at 13:30 UTC, in
// another time zone, and reports 90 minutes, not what the wall clocks say.
TEST(OrvekEventCall, TheNextSessionReportsTheMinutesSinceTheLastQuit) {
    Machine machine;
    {
        GameRun first(machine);
        first.StepSeconds(2.0f);
        machine.sink.Clear();
        first.Quit();
        ASSERT_EQ(machine.sink.Events().size(), 1u);
        EXPECT_EQ(machine.sink.Events()[0].name, "Session:1:Played");
        EXPECT_NEAR(machine.sink.Events()[0].value.value_or(-1.0f), 2.0f, 2 * kFrame)
            << "real seconds played";
        EXPECT_EQ(machine.Store().GetString(OrvekEventCall::LAST_SESSION_DATE_KEY), kNoonStored);
    }
    machine.sink.Clear();
    machine.clock.Set({kNoonUtc + 90min, -300min});
    GameRun second(machine);
    EXPECT_EQ(machine.sink.Events(), (std::vector<AnalyticsEvent>{Design("Session:2:Started", 90.0f)}));
    EXPECT_EQ(machine.Store().GetInt(OrvekEventCall::SESSION_STARTED_KEY), 2);
}

// From the 101st session on no start is reported and the counter stays; every quit still reports its
// session's length under the counter.
struct SaturationCase {
    const char* name;
    int storedSessions;
    std::vector<std::string> expectedNames;
};

void PrintTo(const SaturationCase& c, std::ostream* out) {
    *out << c.name;
}

class SessionCounter : public ::testing::TestWithParam<SaturationCase> {};

TEST_P(SessionCounter, StopsAtTheHundredthSession) {
    Machine machine;
    machine.HasPlayed(GetParam().storedSessions, kNoonStored);
    { GameRun run(machine); }
    std::vector<std::string> names;
    for (const AnalyticsEvent& event : machine.sink.Events())
        names.push_back(event.name);
    EXPECT_EQ(names, GetParam().expectedNames);
    EXPECT_EQ(machine.Store().GetInt(OrvekEventCall::SESSION_STARTED_KEY), OrvekEventCall::MAX_SESSIONS);
}

INSTANTIATE_TEST_SUITE_P(
    Sessions, SessionCounter,
    ::testing::Values(
        SaturationCase{"TheHundredthIsReported", 99, {"Session:100:Started", "Session:100:Played"}},
        SaturationCase{"TheHundredAndFirstIsNot", 100, {"Session:100:Played"}}),
    [](const ::testing::TestParamInfo<SaturationCase>& info) { return std::string(info.param.name); });

// A milestone every minute of real time, whatever the game speed, carrying the lifetime play time.
TEST(OrvekEventCall, PlaytimeMilestonesContinueFromTheStoredTotalEveryRealMinute) {
    Machine machine;
    machine.HasPlayed(3, kNoonStored);
    machine.Store().SetFloat(OrvekEventCall::TOTAL_PLAYTIME_KEY, 300.0f);
    GameRun run(machine);
    run.engine.GetClock().SetGameTimeScale(10.0f);
    machine.sink.Clear();

    run.StepSeconds(59.0f);
    EXPECT_TRUE(machine.sink.Events().empty()) << "59 s of real time, 590 s of game time";
    std::vector<float> totals;
    for (int minute = 1; minute <= 2; ++minute) {
        run.StepSeconds(minute == 1 ? 2.0f : 60.0f);
        ASSERT_EQ(machine.sink.Events().size(), static_cast<size_t>(minute));
        const AnalyticsEvent& milestone = machine.sink.Events().back();
        EXPECT_EQ(milestone.kind, AnalyticsEventKind::ServiceDesign);
        EXPECT_FALSE(milestone.value);
        ASSERT_TRUE(milestone.name.starts_with("PlaytimeReached:")) << milestone.name;
        totals.push_back(std::stof(milestone.name.substr(std::string("PlaytimeReached:").size())));
        EXPECT_FLOAT_EQ(machine.Store().GetFloat(OrvekEventCall::TOTAL_PLAYTIME_KEY), totals.back());
    }
    EXPECT_NEAR(totals[0], 360.0f, 2 * kFrame);
    EXPECT_NEAR(totals[1], 420.0f, 2 * kFrame);
}

TEST(OrvekEventCall, ACapturedKingdomIsReportedAsALevelReached) {
    Machine machine;
    GameRun run(machine);
    machine.sink.Clear();
    OrvekEventCall* reporter = OrvekEventCall::In(run.World());
    ASSERT_NE(reporter, nullptr);
    reporter->LevelReached("kingdom_east");
    EXPECT_EQ(machine.sink.Events(), (std::vector<AnalyticsEvent>{Service("LevelReached:kingdom_east")}));
}

// Without the arcade-idle switch: no play-time counting and no captures; the publisher's events stay.
TEST(OrvekEventCall, WithoutArcadeIdleNeitherPlaytimeNorCapturesAreReported) {
    Machine machine;
    GameRun run(machine, {.isArcadeIdle = false});
    run.StepSeconds(61.0f);
    OrvekEventCall::In(run.World())->LevelReached("kingdom_east");
    run.Quit();

    std::vector<std::string> names;
    for (const AnalyticsEvent& event : machine.sink.Events())
        names.push_back(event.name);
    EXPECT_EQ(names, (std::vector<std::string>{"GameLaunched", "Session:1:Started", "Session:1:Played"}));
    EXPECT_FALSE(machine.Store().HasKey(OrvekEventCall::TOTAL_PLAYTIME_KEY));
}

TEST(OrvekEventCall, LevelProgressionNamesTheLevelFromOne) {
    Machine machine;
    GameRun run(machine);
    machine.sink.Clear();
    OrvekEventCall& reporter = *OrvekEventCall::In(run.World());
    reporter.LevelStarted(0);
    reporter.LevelCompleted(2);
    reporter.LevelFailed(2);
    EXPECT_EQ(machine.sink.Events(), (std::vector<AnalyticsEvent>{
                                         {AnalyticsEventKind::PublisherProgressionStart, "Level 1", 0.0f},
                                         {AnalyticsEventKind::PublisherProgressionComplete, "Level 3", 0.0f},
                                         {AnalyticsEventKind::PublisherProgressionFail, "Level 3", 0.0f}}));
}

// Two reporters created together: counting them made both go; the first created stays and reports.
TEST(OrvekEventCall, OfTwoReportersCreatedTogetherTheFirstStays) {
    Machine machine;
    GameRun run(machine, {.reporters = 2});
    const std::vector<OrvekEventCall*> alive = run.World().FindObjectsOfType<OrvekEventCall>();
    ASSERT_EQ(alive.size(), 1u);
    EXPECT_EQ(alive[0], run.created[0]);
    EXPECT_EQ(OrvekEventCall::In(run.World()), run.created[0]);
    EXPECT_EQ(machine.sink.Events(),
              (std::vector<AnalyticsEvent>{Design("GameLaunched", 0.0f), Design("Session:1:Started", 0.0f)}));
}

// The reporter outlives the scene it came with; the next scene's reporter goes at once.
TEST(OrvekEventCall, TheRunningReporterStaysAcrossSceneLoads) {
    Machine machine;
    GameRun run(machine);
    OrvekEventCall* first = run.created[0];
    run.World().Scenes().RegisterScene(1, "Next", [&run](engine::Scene&) {
        run.World().CreateObject("Analytics again").AddComponent<OrvekEventCall>();
    });
    run.World().Scenes().LoadScene(1);
    run.engine.Step(kFrame);

    const std::vector<OrvekEventCall*> alive = run.World().FindObjectsOfType<OrvekEventCall>();
    ASSERT_EQ(alive.size(), 1u);
    EXPECT_EQ(alive[0], first);
    EXPECT_EQ(machine.sink.Events().size(), 2u) << "no second launch or session start";
}

// A session that did not quit normally left no moment, or the store holds something else: the time
// since the last session counts as 0, with a warning, and the session is reported all the same.
struct StoredDateCase {
    const char* name;
    std::optional<std::string> stored;  // none: the key is absent
    bool storedAsNumber = false;
};

void PrintTo(const StoredDateCase& c, std::ostream* out) {
    *out << c.name;
}

class UnreadableLastSessionDate : public ::testing::TestWithParam<StoredDateCase> {};

TEST_P(UnreadableLastSessionDate, CountsAsNoTimeSinceTheLastSession) {
    const StoredDateCase& c = GetParam();
    Machine machine;
    machine.HasPlayed(1, c.storedAsNumber ? std::nullopt : c.stored);
    if (c.storedAsNumber)
        machine.Store().SetInt(OrvekEventCall::LAST_SESSION_DATE_KEY, 5);
    engine::LogCapture log;
    GameRun run(machine);
    EXPECT_EQ(machine.sink.Events(), (std::vector<AnalyticsEvent>{Design("Session:2:Started", 0.0f)}));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, OrvekEventCall::LAST_SESSION_DATE_KEY));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "counts as 0"));
}

INSTANTIATE_TEST_SUITE_P(Stored, UnreadableLastSessionDate,
                         ::testing::Values(StoredDateCase{"Missing", std::nullopt},
                                           StoredDateCase{"Empty", ""},
                                           StoredDateCase{"NotANumber", "yesterday"},
                                           StoredDateCase{"TrailingText", "-8584292404854775808x"},
                                           StoredDateCase{"Fraction", "-8584292404854775808.5"},
                                           StoredDateCase{"Beyond64Bits", "-99999999999999999999"},
                                           StoredDateCase{"NotALocalTime", "639079632000000000"},
                                           StoredDateCase{"PastTheYear9999", "-1"},
                                           StoredDateCase{"StoredAsANumber", std::nullopt, true}),
                         [](const ::testing::TestParamInfo<StoredDateCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace crownfield

/*
 * Runs the whole game twice on one data folder and checks the analytics file the two launches
 * leave behind. Each launch lives in its own block, so the host is destroyed before the file is
 * read. The second launch adds to the first one's lines, and its session number continues from the
 * first.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <regex>
#include <stdexcept>
#include <string>
#include <vector>

#include "analytics/OrvekEventCall.h"
#include "app/GameHost.h"
#include "engine/core/Scene.h"
#include "engine/platform/FileAnalyticsSink.h"
#include "engine/platform/TempFolder.h"
#include "game/LoadingManager.h"

namespace crownfield {
namespace {

// Throws on failure because the framework's fatal assertions can't be used in a function that
// returns a value; the exception fails the calling test.
std::unique_ptr<GameHost> StartGame(const engine::TempFolder& folder, StartScene start) {
    GameHostOptions options;
    options.dataFolder = folder.Path();
    options.start = start;
    GameHost::CreateResult created = GameHost::Create(options);
    if (!created.host)
        throw std::runtime_error("the game did not start: " + created.message);
    return std::move(created.host);
}

// Every line of the analytics file, parsed; each must be one object of exactly time, kind, name and value.
std::vector<nlohmann::json> ReadAnalyticsFile(const engine::TempFolder& folder) {
    // A missing file yields no lines and so an empty list, which then fails the caller's
    // comparison of names.
    std::ifstream file(folder / engine::FileAnalyticsSink::kFileName);
    // The time must have milliseconds and a numeric offset such as +02:00; a trailing Z doesn't
    // match.
    const std::regex localTime(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}[+-]\d\d:\d\d)");
    std::vector<nlohmann::json> events;
    for (std::string line; std::getline(file, line);) {
        nlohmann::json event = nlohmann::json::parse(line);
        // Four members, together with the four lookups by key below, leave no room for an extra
        // one. A missing key or a malformed line throws and ends the test.
        EXPECT_EQ(event.size(), 4u) << line;
        EXPECT_TRUE(std::regex_match(event.at("time").get<std::string>(), localTime)) << line;
        EXPECT_TRUE(event.at("kind").is_string()) << line;
        EXPECT_TRUE(event.at("name").is_string()) << line;
        EXPECT_TRUE(event.at("value").is_number() || event.at("value").is_null()) << line;
        events.push_back(std::move(event));
    }
    return events;
}

// Keeps file order, so comparing the result checks the sequence and number of events too.
std::vector<std::string> Names(const std::vector<nlohmann::json>& events) {
    std::vector<std::string> names;
    for (const nlohmann::json& event : events)
        names.push_back(event.at("name"));
    return names;
}

// The player's start: the loading scene's reporter runs the whole game, the game scene's copy goes. The
// next launch starts straight in the game scene (as the tests do), whose reporter reports a capture.
TEST(AnalyticsFile, HoldsEachLaunchSessionAndCaptureOfTheGame) {
    // Declared outside both blocks so that the second launch finds the first one's data.
    engine::TempFolder folder;
    {
        std::unique_ptr<GameHost> game = StartGame(folder, StartScene::Loading);
        // The frame limit turns a load that never finishes into a failure instead of a hang.
        for (int frame = 0; frame < 600 && !LoadingManager::IsDone(game->World()); ++frame)
            game->Step();
        ASSERT_TRUE(LoadingManager::IsDone(game->World()));
        const std::vector<OrvekEventCall*> reporters = game->World().FindObjectsOfType<OrvekEventCall>();
        ASSERT_EQ(reporters.size(), 1u);
        EXPECT_EQ(reporters[0]->GetObject().GetScene(), game->World().Scenes().PersistentScene());
        EXPECT_TRUE(reporters[0]->isArcadeIdle);
    }
    EXPECT_EQ(Names(ReadAnalyticsFile(folder)),
              (std::vector<std::string>{"GameLaunched", "Session:1:Started", "Session:1:Played"}));

    {
        std::unique_ptr<GameHost> game = StartGame(folder, StartScene::Game);
        game->StepFrames(2);
        OrvekEventCall* reporter = OrvekEventCall::In(game->World());
        ASSERT_NE(reporter, nullptr);
        // This is the last call before the host goes, yet "Session:2:Played" is expected after it,
        // so that event comes from the shutdown.
        reporter->LevelReached("kingdom_east");
    }
    const std::vector<nlohmann::json> events = ReadAnalyticsFile(folder);
    // Fatal on a mismatch, because the checks below index into the list: 3 is the second session's
    // start and 4 the capture.
    ASSERT_EQ(Names(events), (std::vector<std::string>{"GameLaunched", "Session:1:Started",
                                                       "Session:1:Played", "Session:2:Started",
                                                       "LevelReached:kingdom_east", "Session:2:Played"}));
    EXPECT_EQ(events[3].at("kind"), "publisher.design");
    // Both launches happen within this test, so the gap is tiny; the upper bound of 10 would catch
    // a value in the wrong unit or measured from the wrong moment.
    EXPECT_GE(events[3].at("value").get<float>(), 0.0f) << "minutes since the first session ended";
    EXPECT_LT(events[3].at("value").get<float>(), 10.0f);
    EXPECT_EQ(events[4].at("kind"), "service.design");
    EXPECT_TRUE(events[4].at("value").is_null());
}

}  // namespace
}  // namespace crownfield

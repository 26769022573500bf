#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "app/GameHost.h"
#include "content/Resources.h"
#include "engine/platform/LogCapture.h"
#include "engine/platform/TempFolder.h"

namespace crownfield {
namespace {

// The default level with one tutorial task aimed at a tile that has no unlock zone (d3, open from the
// start) and without the north kingdom's station: building it names both mistakes by their place in the
// file, and the game still starts.
TEST(LevelPathErrors, ATaskTargetWithoutItsComponentAndAKingdomWithoutAStationAreNamedByPath) {
    JsonResource level = Resources::LoadJson("levels/default");
    ASSERT_TRUE(level.document.has_value()) << level.error;
    nlohmann::ordered_json& document = *level.document;
    document["tutorial"]["tasks"] =
        nlohmann::ordered_json::array({{{"task", "unlockTile"}, {"target", "d3"}}});
    nlohmann::ordered_json& travel = document["travel"];
    for (auto it = travel.begin(); it != travel.end(); ++it)
        if (it->value("id", "") == "north") {
            travel.erase(it);
            break;
        }
    const nlohmann::ordered_json& dialogs = document["interface"][0]["children"];
    size_t map = 0;
    while (map < dialogs.size() && dialogs[map].value("kind", "") != "fastTravelMap")
        ++map;
    ASSERT_LT(map, dialogs.size());

    engine::TempFolder folder;
    GameHostOptions options;
    options.dataFolder = folder.Path();
    options.start = StartScene::Game;
    options.levelText = document.dump();
    engine::LogCapture log;
    GameHost::CreateResult created = GameHost::Create(options);
    ASSERT_TRUE(created.host) << created.message;
    created.host->StepFrames(2);
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Error,
                     "[Level] tutorial.tasks[0].target: 'd3' has no TileUnlockInteractionTrigger for the "
                     "tutorial's task to watch"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[Level] interface[0].children[" + std::to_string(map) +
                                                          "].locations[2].kingdom: 'kingdom_north' has no "
                                                          "fast-travel station to ride to"));
}

}  // namespace
}  // namespace crownfield

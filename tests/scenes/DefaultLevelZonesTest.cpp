#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/runtime/Engine.h"
#include "idle/EconomyScene.h"
#include "interaction/InteractionTrigger.h"
#include "resources/CollectibleController.h"
#include "resources/nodes/MiningController.h"
#include "resources/nodes/TreeResourceController.h"
#include "scenes/DefaultLevel.h"
#include "scenes/GameScenes.h"
#include "tiles/TileController.h"
#include "tiles/TileFeatureController.h"

namespace crownfield {
namespace {

// The tile a mining zone stands on, and the currencies of its nodes in their order.
struct ZoneOnLand {
    std::string tile;
    std::vector<std::string> currencies;
};

TEST(DefaultLevelZonesTest, TheDefaultLevelHasCoinsOfMoneyAndAMiningZoneForEachResource) {
    IdleFramework::testing::ScopedDataFolder data;
    engine::Engine engine;
    data.Serve(engine.GetWorld());
    LevelLoadResult loaded = LoadDefaultLevel();
    ASSERT_TRUE(loaded.Succeeded()) << loaded.ErrorText();
    RegisterGameScenes(engine.GetWorld(), loaded.level);
    ASSERT_NE(engine.GetWorld().Scenes().LoadScene(kGameSceneIndex), nullptr);
    const auto coins = engine.GetWorld().FindObjectsOfType<CollectibleController>();
    EXPECT_GE(coins.size(), 2u);
    for (const CollectibleController* coin : coins) {
        ASSERT_NE(coin->Amount().Currency(), nullptr);
        EXPECT_EQ(coin->Amount().Currency()->Id(), "money");
        EXPECT_GT(coin->Amount().amount, 0.0f);
    }
    // Beside the tiles' unlock zones, a mining zone for each resource, each one tile feature: the
    // tutorial's iron rock, the grove and the crop field on open land, the wood pile, the mine and
    // kingdom_east's grove behind land to unlock.
    std::vector<ZoneOnLand> zones;
    for (const MiningController* zone : engine.GetWorld().FindObjectsOfType<MiningController>(true)) {
        const auto* feature = zone->GetObject().GetComponentInParent<TileFeatureController>();
        ASSERT_NE(feature, nullptr);
        ASSERT_NE(feature->Tile(), nullptr);
        EXPECT_NE(feature->Hint(), nullptr);
        ZoneOnLand found{feature->Tile()->GetId(), {}};
        for (const ResourceController* node : zone->Ores()) {
            ASSERT_NE(node->Currency(), nullptr);
            found.currencies.push_back(node->Currency()->Id());
        }
        zones.push_back(found);
    }
    const std::vector<ZoneOnLand> expected = {{"d2", {"iron"}},         {"c3", {"wood", "wood", "wood"}},
                                              {"e2", {"food", "food"}}, {"b4", {"wood"}},
                                              {"g3", {"iron", "iron"}}, {"g5", {"wood", "wood"}}};
    ASSERT_EQ(zones.size(), expected.size());
    for (size_t i = 0; i < zones.size(); ++i) {
        EXPECT_EQ(zones[i].tile, expected[i].tile);
        EXPECT_EQ(zones[i].currencies, expected[i].currencies) << zones[i].tile;
    }
    const auto* grove = engine.GetWorld().FindObjectsOfType<MiningController>(true)[1];  // after the rock
    EXPECT_NE(grove->Ores().front()->GetObject().GetComponent<TreeResourceController>(), nullptr);
}

}  // namespace
}  // namespace crownfield

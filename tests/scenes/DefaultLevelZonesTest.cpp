#include <gtest/gtest.h>

#include "engine/runtime/Engine.h"
#include "idle/EconomyScene.h"
#include "interaction/InteractionTrigger.h"
#include "interaction/ProgressZoneController.h"
#include "resources/CollectibleController.h"
#include "scenes/DefaultLevel.h"
#include "scenes/GameScenes.h"

namespace crownfield {
namespace {

TEST(DefaultLevelZonesTest, TheDefaultLevelHasCoinsOfMoneyAndAZone) {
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
    // Beside the tiles' unlock zones, one zone of the kind the level places on its own.
    int standAlone = 0;
    for (const InteractionTrigger* trigger : engine.GetWorld().FindObjectsOfType<InteractionTrigger>())
        standAlone += dynamic_cast<ProgressZoneController*>(trigger->Controller()) != nullptr ? 1 : 0;
    EXPECT_EQ(standAlone, 1);
}

}  // namespace
}  // namespace crownfield

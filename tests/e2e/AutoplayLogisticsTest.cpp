#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "DefaultLevelGame.h"
#include "app/AutoplayStage.h"
#include "autoplay/PlayView.h"
#include "construction/BuildController.h"
#include "engine/core/World.h"
#include "idle/CurrencyController.h"
#include "idle/IdleManager.h"
#include "resources/CollectibleController.h"
#include "resources/logistics/StorageController.h"
#include "resources/logistics/TradeController.h"

namespace crownfield {
namespace {

using testing::DefaultLevelGame;

StorageController* WoodStorage(engine::World& world) {
    for (StorageController* storage : world.FindObjectsOfType<StorageController>())
        if (storage->Currency() && storage->Currency()->Id() == "wood")
            return storage;
    return nullptr;
}

bool Started(const AutoplayPlayer& player, const std::string& label) {
    const std::vector<std::string>& history = player.History();
    return std::find(history.begin(), history.end(), label) != history.end();
}

// The wood storage holds a good load and the player has money for its capacity upgrade, made the only
// thing it can buy: the player walks in, takes the stock, and taps the
// capacity card once the popup shows.
TEST(AutoplayLogistics, EmptiesTheWoodStorageAndBuysItsCapacityWhenThatIsTheCheapestAdvance) {
    constexpr double kBound = 60.0;
    DefaultLevelGame game;
    engine::World& world = game.World();
    StorageController* storage = WoodStorage(world);
    ASSERT_NE(storage, nullptr);
    IdleFramework::IdleManager& idle = *IdleFramework::IdleManager::Instance();
    // Nothing else to fetch or pay for first: no coins on the ground, money for the capacity alone.
    for (CollectibleController* coin : world.FindObjectsOfType<CollectibleController>())
        world.Destroy(coin->GetObject());
    idle.MainCurrency()->SetAmount(45.0f);
    storage->CapacityUpgrade()->SetBasePrice(30.0f);
    storage->AddAvailableAmount(storage->Currency(), 20.0f);
    AutoplayPlayer& player = game.Host().AddInputStage(std::make_unique<AutoplayStage>(world)).Player();
    const double start = PlayView(world).GameTime();
    while (PlayView(world).GameTime() - start < kBound && storage->CapacityUpgrade()->Level() == 0)
        game.StepSeconds(0.25f);
    EXPECT_EQ(storage->CapacityUpgrade()->Level(), 1) << "bought within " << kBound << " s";
    EXPECT_TRUE(Started(player, "upgrade the wood storage"));
    EXPECT_TRUE(Started(player, "buy Capacity at the wood storage")) << "through the card, by a tap";
    EXPECT_GE(idle.GetCurrency("wood")->Amount(), 20.0f) << "the stock was taken on the way in";
    game.StepSeconds(1.0f);
    EXPECT_TRUE(player.Milestones().Reached("first storage upgrade"));
    EXPECT_TRUE(player.Milestones().Reached("first stock taken"));
}

// With no building left that wants wood, the player stands at the post while it pays, and stops once
// less than an offer is left.
TEST(AutoplayLogistics, TradesSpareWoodAtThePostWhileItPays) {
    constexpr double kBound = 60.0;
    DefaultLevelGame game;
    engine::World& world = game.World();
    for (BuildController* site : world.FindObjectsOfType<BuildController>(true))
        world.Destroy(site->GetObject());
    for (CollectibleController* coin : world.FindObjectsOfType<CollectibleController>())
        world.Destroy(coin->GetObject());
    IdleFramework::IdleManager& idle = *IdleFramework::IdleManager::Instance();
    idle.MainCurrency()->SetAmount(0.0f);
    IdleFramework::CurrencyController& wood = *idle.GetCurrency("wood");
    wood.SetAmount(35.0f);
    const TradeController* post = world.FindObjectOfType<TradeController>();
    ASSERT_NE(post, nullptr);
    AutoplayPlayer& player = game.Host().AddInputStage(std::make_unique<AutoplayStage>(world)).Player();
    const double start = PlayView(world).GameTime();
    while (PlayView(world).GameTime() - start < kBound && (post->Transactions() < 3 || post->IsInteracting()))
        game.StepSeconds(0.25f);
    EXPECT_TRUE(Started(player, "trade at the post"));
    EXPECT_GE(post->Transactions(), 3) << "the 35 wood it held, and any it took from the storages on the way";
    EXPECT_LT(wood.Amount(), 10.0f) << "the stay ended with less than an offer left";
    EXPECT_FLOAT_EQ(idle.MainCurrency()->Amount(), 5.0f * static_cast<float>(post->Transactions()));
}

}  // namespace
}  // namespace crownfield

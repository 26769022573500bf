#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "DefaultLevelGame.h"
#include "autoplay/PlayView.h"
#include "engine/core/World.h"
#include "idle/CurrencyController.h"
#include "idle/IdleManager.h"
#include "military/conquest/KingdomController.h"
#include "resources/logistics/ResourceTransportController.h"
#include "resources/logistics/StorageController.h"
#include "resources/logistics/StoragePopup.h"
#include "resources/logistics/TradeController.h"
#include "resources/logistics/WorkerUpgradeButton.h"
#include "support/FrameStepping.h"
#include "tiles/TileController.h"

namespace crownfield {
namespace {

using testing::DefaultLevelGame;

constexpr engine::Vector2 kTouch{640.0f, 300.0f};
constexpr float kDragPixels = 60.0f;

float FlatDistance(const engine::Vector3& a, const engine::Vector3& b) {
    return engine::Vector2{a.x - b.x, a.z - b.z}.Magnitude();
}

StorageController* StorageOf(engine::World& world, const std::string& currency) {
    for (StorageController* storage : world.FindObjectsOfType<StorageController>(true))
        if (storage->Currency() && storage->Currency()->Id() == currency)
            return storage;
    return nullptr;
}

// Drags the finger towards `target` until the hero stands within `within` of it, checking `each` before
// every frame; false when it never gets there.
template <class EachFrame>
bool WalkTo(DefaultLevelGame& game, const engine::Vector3& target, float within, EachFrame each) {
    game.Press(kTouch);
    engine::Vector2 held = kTouch;
    for (int frame = 0; frame < 10 * 60 && FlatDistance(game.HeroPosition(), target) > within; ++frame) {
        const engine::Vector3 way = target - game.HeroPosition();
        held = kTouch + engine::Vector2{way.x, way.z}.Normalized() * kDragPixels;
        each();
        game.HoldAt(held);
    }
    // Lifted where it was held: a finger lifted where it went down is a tap, which fast-forwards.
    game.Lift(held);
    return FlatDistance(game.HeroPosition(), target) <= within + 0.5f;
}

bool WalkTo(DefaultLevelGame& game, const engine::Vector3& target, float within = 0.6f) {
    return WalkTo(game, target, within, [] {});
}

float Stock(const StorageController& storage) {
    const std::string label = storage.CurrencyLabel()->GetText();
    return std::stof(label.substr(0, label.find('/')));
}

// A stay at the home storages and the trading post, as a player makes it: the wood storage fills by its
// worker's loads, a walk into its zone takes the stock and opens its popup, the popup buys a second
// worker, and the post turns the wood into money until less than an offer is left.
TEST(StoragesOnTheDefaultLevel, TheWoodStorageFillsIsEmptiedBuysAWorkerAndThePostTradesTheWood) {
    DefaultLevelGame game;
    engine::World& world = game.World();
    IdleFramework::IdleManager& idle = *IdleFramework::IdleManager::Instance();
    IdleFramework::CurrencyController& wood = *idle.GetCurrency("wood");
    IdleFramework::CurrencyController& money = *idle.GetCurrency("money");
    StorageController* storage = StorageOf(world, "wood");
    ASSERT_NE(storage, nullptr);
    ASSERT_EQ(storage->Workers().size(), 1u);
    EXPECT_EQ(storage->CurrencyLabel()->GetText(), "0/50");

    // The worker's loads come in whole pieces of wood.
    float last = 0.0f;
    for (int second = 0; second < 60; ++second) {
        game.StepSeconds(1.0f);
        const float shown = Stock(*storage);
        EXPECT_EQ(shown, std::floor(shown));
        EXPECT_GE(shown, last);
        last = shown;
    }
    ASSERT_GT(last, 0.0f) << "the worker brought wood in a minute";
    EXPECT_FLOAT_EQ(wood.Amount(), 0.0f);

    // Into the zone: the stock goes to the bar in one go, and the popup opens a second later.
    // (On the way the hero may pick up a piece a worker's swing threw out; the frame the stock goes is
    // what counts.)
    float stockBefore = storage->StoredAmount();
    float woodBefore = wood.Amount();
    float stockTaken = -1.0f;
    float woodGained = 0.0f;
    ASSERT_TRUE(WalkTo(game, storage->GetTransform().GetPosition(), 0.6f, [&] {
        if (stockTaken < 0.0f && storage->StoredAmount() == 0.0f && stockBefore > 0.0f) {
            stockTaken = stockBefore;
            woodGained = wood.Amount() - woodBefore;
        }
        stockBefore = storage->StoredAmount();
        woodBefore = wood.Amount();
    }));
    EXPECT_GT(stockTaken, 0.0f);
    EXPECT_FLOAT_EQ(woodGained, stockTaken) << "exactly the stock, in one go";
    EXPECT_EQ(storage->CurrencyLabel()->GetText(), "0/50");
    StoragePopup* popup = StoragePopup::Instance();
    ASSERT_NE(popup, nullptr);
    game.StepSeconds(1.2f);
    EXPECT_TRUE(popup->IsShown());
    EXPECT_EQ(popup->Storage(), storage);

    // "Workers" buys a second worker, who sets out.
    game.StepSeconds(0.6f);
    const PlayView view(world);
    engine::ui::Button* more = popup->WorkerQuantityUpgradeButton()->GetButton();
    const std::optional<engine::Vector2> tap = view.TapPoint(*more);
    ASSERT_TRUE(tap) << "the button is there to tap";
    const float moneyBefore = money.Amount();
    game.Press(*tap);
    game.Lift(*tap);
    EXPECT_LT(money.Amount(), moneyBefore);
    ASSERT_EQ(storage->Workers().size(), 2u);
    bool walking = false;
    for (int frame = 0; frame < 3 * 60 && !walking; ++frame) {
        game.Step();
        walking = storage->Workers()[1]->Agent()->Velocity().Magnitude() > 0.5f;
    }
    EXPECT_TRUE(walking) << "the new worker walks to a node";

    // Leaving closes the popup.
    TradeController* post = world.FindObjectOfType<TradeController>();
    ASSERT_NE(post, nullptr);
    ASSERT_TRUE(WalkTo(game, storage->GetTransform().GetPosition() + engine::Vector3{4.0f, 0.0f, 0.0f}));
    game.StepSeconds(1.0f);
    EXPECT_FALSE(popup->IsShown());

    // At the post the wood goes ten for five until less than ten is left, and the stay ends. A piece a
    // worker's swing threw out may still fly into the hero meanwhile, so what the trades took is counted
    // frame by frame.
    ASSERT_GE(wood.Amount(), 10.0f);
    float woodHeld = wood.Amount();
    float woodPaid = 0.0f;
    float moneyAtStart = -1.0f;
    const auto watchTheTrades = [&] {
        if (moneyAtStart < 0.0f && post->IsInteracting())
            moneyAtStart = money.Amount();
        woodPaid += std::max(0.0f, woodHeld - wood.Amount());
        woodHeld = wood.Amount();
    };
    ASSERT_TRUE(WalkTo(game, post->GetTransform().GetPosition(), 0.6f, watchTheTrades))
        << "the hero stops at " << game.HeroPosition().x << ", " << game.HeroPosition().z;
    ASSERT_TRUE([&] {
        for (int frame = 0; frame < 20 * 60; ++frame) {
            watchTheTrades();
            if (moneyAtStart >= 0.0f && wood.Amount() < 10.0f && !post->IsInteracting())
                return true;
            game.Step();
        }
        return false;
    }());
    ASSERT_GT(post->Transactions(), 0);
    EXPECT_FLOAT_EQ(woodPaid, 10.0f * static_cast<float>(post->Transactions())) << "ten at a time";
    EXPECT_FLOAT_EQ(money.Amount() - moneyAtStart, 5.0f * static_cast<float>(post->Transactions()))
        << "five for each ten";
    game.StepSeconds(1.0f);
    EXPECT_FALSE(post->IsInteracting()) << "the stay is over while the hero still stands there";

    bool listed = false;
    for (const std::string& line : game.Host().Summary().Collect(world))
        listed = listed || line.rfind("Wood storage: ", 0) == 0;
    EXPECT_TRUE(listed) << "the summary lists the storage";
}

// kingdom_east's cart on g4 and g5: it stands until the kingdom is taken, then drives between the
// kingdom's storage and the delivery point, and every arrival there credits exactly what the storage
// holds at that moment, once.
TEST(StoragesOnTheDefaultLevel, AfterTheCaptureEachCartArrivalCreditsTheKingdomsStockOnce) {
    DefaultLevelGame game;
    engine::World& world = game.World();
    IdleFramework::CurrencyController& wood = *IdleFramework::IdleManager::Instance()->GetCurrency("wood");
    KingdomController* kingdom = nullptr;
    for (KingdomController* candidate : world.FindObjectsOfType<KingdomController>(true))
        if (candidate->id == "kingdom_east")
            kingdom = candidate;
    ResourceTransportController* route = world.FindObjectOfType<ResourceTransportController>(true);
    ASSERT_NE(kingdom, nullptr);
    ASSERT_NE(route, nullptr);
    ASSERT_EQ(route->Storages().size(), 1u);
    StorageController* storage = route->Storages()[0].Get();
    ASSERT_NE(storage, nullptr);
    EXPECT_EQ(storage->Kingdom(), kingdom);
    ASSERT_NE(route->Cart(), nullptr);

    const engine::Vector3 parked = route->Cart()->GetTransform().GetPosition();
    game.StepSeconds(3.0f);
    EXPECT_EQ(route->Cart()->GetTransform().GetPosition(), parked) << "the cart waits for the capture";

    for (const char* tile : {"Tile g4", "Tile g5"})
        world.FindObjectByName(tile)->GetComponent<TileController>()->Unlock();
    kingdom->Capture();

    int arrivals = 0;
    int stockedArrivals = 0;
    float farthest = 0.0f;
    for (int frame = 0; frame < support::FramesIn(180.0f) && stockedArrivals < 2; ++frame) {
        const float stock = storage->StoredAmount();
        const float woodBefore = wood.Amount();
        const auto stateBefore = route->CurrentState();
        game.Step();
        farthest = std::max(farthest, FlatDistance(route->Cart()->GetTransform().GetPosition(), parked));
        if (stateBefore != ResourceTransportController::State::Deliver ||
            route->CurrentState() != ResourceTransportController::State::Pickup)
            continue;
        ++arrivals;
        stockedArrivals += stock > 0.0f ? 1 : 0;
        EXPECT_FLOAT_EQ(wood.Amount() - woodBefore, stock) << "arrival " << arrivals;
        EXPECT_FLOAT_EQ(storage->StoredAmount(), 0.0f);
        const float credited = wood.Amount();
        game.Step();
        EXPECT_FLOAT_EQ(wood.Amount(), credited) << "credited once";
    }
    EXPECT_EQ(stockedArrivals, 2) << "two arrivals with stock in three minutes (" << arrivals << " in all)";
    EXPECT_GT(farthest, 5.0f) << "the cart drives";
}

}  // namespace
}  // namespace crownfield

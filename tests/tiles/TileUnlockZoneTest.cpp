/*
 * Drives a locked tile's unlock zone frame by frame and checks what it takes from the money, what
 * it shows and what an unlock gives. TwoTiles builds the map into a TileScene before Start(),
 * which switches the scene on and runs the frame that loads the record; the tests set their
 * amounts of money and tiles only after that. The first fixture plays a single game per test. The
 * restart fixture keeps one data folder for several scenes in turn, each destroyed before the next
 * is built, so a later scene begins from what the earlier one saved.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TileScene.h"
#include "engine/platform/ScopedDataFolder.h"
#include "save/SaveData.h"
#include "save/SaveManager.h"
#include "tiles/TileController.h"
#include "tiles/TileUnlockInteractionTrigger.h"

namespace crownfield {
namespace {

using engine::testing::ScopedDataFolder;
using testing::TileScene;

// XP below the first level's 10, so the XP stays where it is counted.
constexpr float kUnlockXp = 4.0f;
// Upper bound in seconds of a stay, not its expected length: the loops leave as soon as the zone
// or the tile is done, and a zone that never finishes fails a check instead of hanging the test.
constexpr float kLongStay = 20.0f;

// Land opened at the west, and a locked tile east of it whose unlock zone faces it.
struct TwoTiles {
    // The members are initialised in the order they are declared, so `locked` is already bound
    // when the zone is added to it.
    explicit TwoTiles(TileScene& scene, float price, float tilesRequired = 0.0f)
        : open(scene.AddTile("open", {0, 0, 0}, true)),
          locked(scene.AddTile("locked", {10, 0, 0}, false)),
          zone(scene.AddZone(locked, price, tilesRequired)) {
        // Puts the open tile on the west side of the locked one as well. The zone is offered only
        // beside open land, so without this link it would show no price.
        TileScene::Link(open, Direction::E, locked);
        zone.unlockXp = kUnlockXp;
    }

    // References to components owned by the scene's world: a TwoTiles may go before its scene
    // does, but must not be used after it.
    TileController& open;
    TileController& locked;
    TileUnlockInteractionTrigger& zone;
};

std::string PriceText(const TileUnlockInteractionTrigger& zone) {
    return zone.CostLabel()->GetText();
}

class TileUnlockZoneTest : public ::testing::Test {
protected:
    // Stands in the zone until the tile unlocks or the zone stops taking payment, for at most `seconds`.
    void Stay(TileUnlockInteractionTrigger& zone, float seconds = kLongStay) {
        // Interact() only begins the stay; payment happens in the frames stepped below. The check
        // follows the step, so at least one frame runs even when the zone ends its interaction at
        // once.
        zone.Interact();
        for (int frame = 0; frame < support::FramesIn(seconds); ++frame) {
            scene.Step();
            if (!zone.IsInteracting())
                return;
        }
    }
    float Money() const { return scene.economy.money->Amount(); }

    // Declared before the scene, which is built on the folder, and therefore destroyed after it.
    ScopedDataFolder data;
    TileScene scene{data};
};

TEST_F(TileUnlockZoneTest, StandingInTheZonePaysThePriceInGrowingStepsAndUnlocksTheTileOnce) {
    TwoTiles map(scene, 250.0f);
    int unlocks = 0;
    map.zone.onUnlock.AddListener([&unlocks] { ++unlocks; });
    scene.Start();
    // Set after Start(), because the load happens in its first frame.
    scene.economy.money->SetAmount(1000.0f);
    ASSERT_EQ(PriceText(map.zone), "250");

    std::vector<float> owed;
    map.zone.Interact();
    for (int frame = 0; frame < support::FramesIn(kLongStay) && !map.locked.Unlocked(); ++frame) {
        scene.Step();
        // Records a value only when it differs from the last one, so frames between two payments
        // add nothing and neighbouring entries are one frame's payment apart.
        if (owed.empty() || map.zone.Owed() != owed.back())
            owed.push_back(map.zone.Owed());
    }
    ASSERT_TRUE(map.locked.Unlocked());
    EXPECT_FLOAT_EQ(Money(), 750.0f) << "exactly the price, the last step no more than was owed";
    EXPECT_FLOAT_EQ(map.zone.Owed(), 0.0f);
    EXPECT_FLOAT_EQ(map.zone.Paid(), 250.0f);
    // An assertion that stops the test, since the next check indexes the vector.
    ASSERT_GE(owed.size(), 4u) << "paid in several steps";
    // The left side is all that was paid up to the second recorded value, the right side the
    // payment right after it. With entries of 250, 249 and 246, for illustration, it compares 1
    // with 3.
    EXPECT_LT(250.0f - owed[1], owed[1] - owed[2]) << "later steps take more";
    EXPECT_EQ(PriceText(map.zone), "0") << "the price counted down as it was paid";
    EXPECT_EQ(unlocks, 1);
    EXPECT_FLOAT_EQ(scene.tiles->Amount(), 1.0f) << "one more unlocked tile";
    EXPECT_FLOAT_EQ(scene.economy.manager->CurrentXp(), kUnlockXp);

    // Frames after the unlock in which the zone can end its interaction and hide its price.
    scene.Step(2);
    EXPECT_FALSE(map.zone.IsInteracting()) << "the zone ended its interaction";
    EXPECT_FALSE(map.zone.CostContainer()->IsActiveSelf()) << "no price on an unlocked tile";
    // Stands in the zone again, now on an unlocked tile: neither the money nor the event count may
    // move.
    Stay(map.zone, 3.0f);
    EXPECT_FLOAT_EQ(Money(), 750.0f) << "nothing more to pay";
    EXPECT_EQ(unlocks, 1);
}

TEST_F(TileUnlockZoneTest, TooFewUnlockedTilesShowTheProgressAndTakeNothingUntilTheCountIsReached) {
    TwoTiles map(scene, 250.0f, 5.0f);
    scene.Start();
    scene.economy.money->SetAmount(1000.0f);
    scene.tiles->SetAmount(3.0f);
    // No frame is stepped since the count was set, so the label has to follow the currency's
    // change itself. The same holds for the switch to the price further down.
    EXPECT_EQ(PriceText(map.zone), "3/5");
    EXPECT_TRUE(map.zone.TileIcon()->IsActiveSelf());
    EXPECT_FALSE(map.zone.CoinIcon()->IsActiveSelf());

    // There is money enough for the price, so only the missing two tiles can hold the payment
    // back.
    Stay(map.zone, 3.0f);
    EXPECT_FLOAT_EQ(Money(), 1000.0f);
    EXPECT_FALSE(map.locked.Unlocked());

    scene.tiles->SetAmount(5.0f);
    EXPECT_EQ(PriceText(map.zone), "250") << "as soon as the count announces its change";
    EXPECT_TRUE(map.zone.CoinIcon()->IsActiveSelf());
    EXPECT_FALSE(map.zone.TileIcon()->IsActiveSelf());
    Stay(map.zone);
    EXPECT_TRUE(map.locked.Unlocked());
}

TEST_F(TileUnlockZoneTest, TheZoneIsOfferedOnlyBesideOpenLand) {
    TwoTiles map(scene, 250.0f);
    scene.Start();
    EXPECT_TRUE(map.zone.CostContainer()->IsActiveSelf());

    // From here one condition at a time is broken while the others hold: first the neighbour is
    // inactive though still unlocked, then active but locked, then open again with the zone itself
    // switched off. Restoring the earlier condition first is what ties each hidden price to a
    // single cause.
    map.open.GetObject().SetActive(false);
    scene.Step();
    EXPECT_FALSE(map.zone.CostContainer()->IsActiveSelf()) << "its only unlocked neighbour is inactive";

    map.open.GetObject().SetActive(true);
    map.open.SetUnlocked(false);
    scene.Step();
    EXPECT_FALSE(map.zone.CostContainer()->IsActiveSelf()) << "its neighbour is locked";

    map.open.SetUnlocked(true);
    map.zone.interactable = false;
    scene.Step();
    EXPECT_FALSE(map.zone.CostContainer()->IsActiveSelf()) << "the zone is not interactable";

    map.zone.interactable = true;
    scene.Step();
    EXPECT_TRUE(map.zone.CostContainer()->IsActiveSelf());
    // The zone's tile container is the locked tile's content look, which stays hidden while the
    // price is on offer.
    EXPECT_FALSE(map.zone.TileContainer()->IsActiveSelf());
}

TEST_F(TileUnlockZoneTest, TheGlobalMultipliersScaleTheShownAndChargedPrice) {
    GameManager& game = scene.AddGameManager();
    game.globalCostMultiplier = 2.0f;
    game.globalTilesMultiplier = 1.5f;
    TwoTiles map(scene, 100.0f);
    scene.Start();
    scene.economy.money->SetAmount(1000.0f);
    // Both multipliers apply to the price: 100 * 2 * 1.5 = 300, which leaves 700 of the 1000 after
    // payment.
    EXPECT_FLOAT_EQ(map.zone.ScaledPrice(), 300.0f);
    EXPECT_EQ(PriceText(map.zone), "300");

    Stay(map.zone);
    ASSERT_TRUE(map.locked.Unlocked());
    EXPECT_FLOAT_EQ(Money(), 700.0f);
}

TEST_F(TileUnlockZoneTest, AnUnlockFromElsewhereCountsAndRewardsAsAPaidOne) {
    TwoTiles map(scene, 250.0f);
    engine::SceneObject& effect = scene.World().CreateTemplate("Unlock Effect");
    effect.SetActive(false);  // as the level keeps its effect templates
    map.zone.SetUnlockFx(&effect);
    int unlocks = 0;
    map.zone.onUnlock.AddListener([&unlocks] { ++unlocks; });
    scene.Start();
    scene.economy.money->SetAmount(1000.0f);

    // Calls the tile directly, without any stay in the zone. The checks follow with no frame
    // between, so the zone must react to the tile's unlock within this call.
    map.locked.Unlock();
    EXPECT_EQ(unlocks, 1);
    EXPECT_TRUE(map.zone.Unlocked());
    EXPECT_FLOAT_EQ(scene.tiles->Amount(), 1.0f);
    EXPECT_FLOAT_EQ(scene.economy.manager->CurrentXp(), kUnlockXp);
    // The copy is looked up by the template's name among the zone's children; the template itself
    // was created outside the zone.
    const engine::SceneObject* shown = map.zone.GetObject().FindChild("Unlock Effect");
    ASSERT_NE(shown, nullptr) << "the effect plays at the zone";
    EXPECT_TRUE(shown->IsActiveInHierarchy()) << "a copy of a switched-off template is switched on";
    EXPECT_FLOAT_EQ(Money(), 1000.0f) << "nothing paid";
}

TEST_F(TileUnlockZoneTest, LessThanOneUnitOfThePriceCurrencyStopsTheZone) {
    TwoTiles map(scene, 250.0f);
    scene.Start();
    // Half a unit is more than nothing but less than one, so the zone must give up without taking
    // the fraction and still owe the full 250.
    scene.economy.money->SetAmount(0.5f);
    Stay(map.zone, 3.0f);
    EXPECT_FALSE(map.zone.IsInteracting()) << "it ended itself";
    EXPECT_FLOAT_EQ(Money(), 0.5f);
    EXPECT_FLOAT_EQ(map.zone.Owed(), 250.0f);
}

TEST_F(TileUnlockZoneTest, EachStepTakesAtLeastTheSmallestAmountAndAtFullSpeedTheLargest) {
    TwoTiles map(scene, 100000.0f);
    scene.Start();
    // Price and money are both large, to leave the steps room to grow to the largest amount before
    // either runs out.
    scene.economy.money->SetAmount(1e6f);
    EXPECT_FLOAT_EQ(map.zone.CurrentStepAmount(), map.zone.minSpend)
        << "the first stay starts below the smallest timeout";
    Stay(map.zone, 5.0f);
    EXPECT_FLOAT_EQ(map.zone.CurrentStepAmount(), map.zone.maxSpend);
}

// A game played, quit and started again on the same record.
class TileUnlockRestartTest : public ::testing::Test {
protected:
    // Unlike the other fixture's Stay(), this one tests the zone before each frame, so no frame
    // runs if Interact() starts nothing. The scene is a parameter because a test here has several
    // in turn.
    static void Stay(TileScene& scene, TileUnlockInteractionTrigger& zone) {
        zone.Interact();
        for (int frame = 0; frame < support::FramesIn(kLongStay) && zone.IsInteracting(); ++frame)
            scene.Step();
    }

    ScopedDataFolder data;
};

TEST_F(TileUnlockRestartTest, APartPaymentSurvivesARestartAndIsNotTakenAgain) {
    {
        // The block ends the first game: its scene is destroyed before the second one opens the
        // same folder.
        TileScene first(data);
        TwoTiles map(first, 1000.0f);
        first.Start();
        first.economy.money->SetAmount(400.0f);
        Stay(first, map.zone);
        ASSERT_FLOAT_EQ(first.economy.money->Amount(), 0.0f) << "all 400 paid, then the money ran out";
        ASSERT_FLOAT_EQ(map.zone.Owed(), 600.0f);
    }
    TileScene second(data);
    // The map is built anew with the full price of 1000; what was already paid can only come from
    // the record.
    TwoTiles map(second, 1000.0f);
    second.Start();
    EXPECT_FLOAT_EQ(second.economy.money->Amount(), 0.0f) << "the money paid stays spent";
    EXPECT_FLOAT_EQ(map.zone.Owed(), 600.0f) << "and counts towards the price";
    EXPECT_EQ(PriceText(map.zone), "600");

    second.economy.money->SetAmount(1000.0f);
    Stay(second, map.zone);
    EXPECT_TRUE(map.locked.Unlocked());
    // 1000 less the 600 still owed. Charging the full price again would leave 0.
    EXPECT_FLOAT_EQ(second.economy.money->Amount(), 400.0f) << "only the rest was paid";
}

TEST_F(TileUnlockRestartTest, AnUnlockIsCountedAndRewardedOnceAcrossRestarts) {
    {
        TileScene first(data);
        TwoTiles map(first, 250.0f);
        first.Start();
        first.economy.money->SetAmount(1000.0f);
        Stay(first, map.zone);
        ASSERT_TRUE(map.locked.Unlocked());
    }
    // The first launch reads the record of the game that paid, the second that of a game which
    // only restored the unlock. Counting again on load would show as 2 tiles and 8 XP instead of 1
    // and 4.
    for (int launch = 0; launch < 2; ++launch) {
        SCOPED_TRACE(launch);
        TileScene next(data);
        TwoTiles map(next, 250.0f);
        int unlocks = 0;
        // Added before Start(), so that an event raised during the load would be counted too.
        map.zone.onUnlock.AddListener([&unlocks] { ++unlocks; });
        next.Start();
        EXPECT_TRUE(map.locked.Unlocked());
        EXPECT_TRUE(map.zone.Unlocked());
        EXPECT_EQ(unlocks, 0);
        EXPECT_FLOAT_EQ(next.tiles->Amount(), 1.0f);
        EXPECT_FLOAT_EQ(next.economy.manager->CurrentXp(), kUnlockXp);
        EXPECT_FLOAT_EQ(next.economy.money->Amount(), 750.0f);
        EXPECT_FLOAT_EQ(map.zone.Owed(), 0.0f);
    }
}

// What a kingdom's unlock list will do: restore its own record by unlocking the tiles it holds.
class KingdomUnlockList : public engine::Component, public ISavedEntityListener {
public:
    engine::Handle<TileController> tile;

    void SaveState(SavedEntityData& entry) override { entry.SetValue("captured", true); }
    // Without an entry "captured" reads false and the tile stays locked; once a record has been
    // written, the unlock is made in the middle of the load.
    void LoadSavedState(SavedEntityData& entry) override {
        if (entry.GetValue("captured", false) && tile)
            tile->Unlock();
    }

protected:
    // Root() is switched on only in Start(), so the listener registers there, ahead of the load in
    // the first frame.
    void Awake() override { SaveManager<SaveData>::AddListener(this); }
};

TEST_F(TileUnlockRestartTest, AnUnlockRestoredFromAnotherRecordCountsAndRewardsNothing) {
    // The returned reference outlives the local TwoTiles, which holds nothing but references; the
    // list belongs to the scene's world.
    const auto build = [](TileScene& scene) -> KingdomUnlockList& {
        TwoTiles map(scene, 250.0f);
        engine::SceneObject& kingdom = scene.Object("Kingdom");
        kingdom.AddComponent<SavedEntityImplementation>().SetId("kingdom:k");
        KingdomUnlockList& list = kingdom.AddComponent<KingdomUnlockList>();
        list.tile = &map.locked;
        return list;
    };
    {
        TileScene first(data);
        KingdomUnlockList& list = build(first);
        first.Start();
        // The tile is never unlocked in this first game. Marking the list dirty gets its record
        // written, so in the later launches the unlock comes from the list and not from play.
        SaveManager<SaveData>::SetDirty(&list);
    }
    for (int launch = 0; launch < 2; ++launch) {
        SCOPED_TRACE(launch);
        TileScene next(data);
        TileController* tile = build(next).tile.Get();
        next.Start();
        EXPECT_TRUE(tile->Unlocked());
        EXPECT_FLOAT_EQ(next.tiles->Amount(), 0.0f) << "a restored unlock is no new tile";
        EXPECT_FLOAT_EQ(next.economy.manager->CurrentXp(), 0.0f) << "and earns no XP";
    }
}

}  // namespace
}  // namespace crownfield

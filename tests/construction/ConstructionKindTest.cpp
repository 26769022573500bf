/*
 * Builds levels from JSON with the registered kinds, first to check the errors of faulty sites,
 * then to play whole sites in an engine. LevelWith wraps the site text in a fixed economy and
 * three tiles, and Site fills in a valid house of which a case changes one part. Entries refer to
 * each other by id: a site names the tile it opens or stands on, a gate names its site. The
 * running tests step one frame after building, find the objects by type and pay the zone.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "construction/BridgeBuildCompleteAnimation.h"
#include "construction/BuildController.h"
#include "construction/BuildCurrencyItemController.h"
#include "construction/BuildableController.h"
#include "construction/BuildableGateController.h"
#include "construction/ConstructionKinds.h"
#include "content/KindRegistry.h"
#include "content/LevelTestSupport.h"
#include "engine/physics/BlockerVolume.h"
#include "engine/platform/ScopedDataFolder.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Text.h"
#include "idle/IdleKinds.h"
#include "idle/IdleManager.h"
#include "support/FrameStepping.h"
#include "tiles/TileController.h"
#include "tiles/TileFeatureController.h"
#include "tiles/TileKinds.h"

namespace crownfield {
namespace {

using ::testing::ElementsAreArray;
using testing::LevelErrorCase;

// The levels here mix an economy, tiles and construction sites, so all three sets of kinds have to
// be registered.
KindRegistry ConstructionKinds() {
    KindRegistry kinds;
    IdleFramework::RegisterKinds(kinds);
    tiles::RegisterKinds(kinds);
    construction::RegisterKinds(kinds);
    return kinds;
}

// An economy with wood and iron, an open tile "a", a locked bridge tile "b" east of it over the water
// and a locked tile "c" north of "a"; then `sites`.
std::string LevelWith(const std::string& sites) {
    // The text is pasted in as it is, so a caller can pass several objects joined by commas. The
    // first becomes sites[0] in an error's path, the second sites[1].
    return R"({"economy": {"kind": "economy", "id": "economy", "currencies": [{"id": "wood"}, {"id": "iron"}]},
      "tiles": [
        {"kind": "landTile", "id": "a", "position": [0, 0, 0], "color": "#7cb342", "unlocked": true,
         "neighbours": {"east": "b", "north": "c"}},
        {"kind": "bridge", "id": "b", "position": [10, 0, 0], "neighbours": {"west": "a"}},
        {"kind": "landTile", "id": "c", "position": [0, 0, 10], "color": "#5e9c36", "neighbours": {"south": "a"}}],
      "sites": [)" +
           sites + "]}";
}

// `fields` goes in right after the pieces, so it has to start with a comma when it is not empty,
// as in `, "xp": 5`. The default price adds up to 500.
std::string Site(const std::string& fields,
                 const std::string& price =
                     R"([{"currency": "money", "amount": 300}, {"currency": "wood", "amount": 200}])",
                 const std::string& pieces = R"(["clear", "walls", "roof", "flatten"])") {
    return R"({"kind": "construction", "id": "house", "economy": "economy", "position": [0, 0, 2], "building": "house", "price": )" +
           price + R"(, "pieces": )" + pieces + fields + "}";
}

class ConstructionKindErrors : public ::testing::TestWithParam<LevelErrorCase> {};

// The list must match in number, order and wording, so a second error caused by the same mistake
// fails the case as well.
TEST_P(ConstructionKindErrors, ReportExactlyTheseErrors) {
    EXPECT_THAT(testing::LoadErrors(ConstructionKinds(), LevelWith(GetParam().level)),
                ElementsAreArray(GetParam().expected));
}

// Each case breaks one rule and keeps the rest valid. The negative price has 20 wood beside the
// -5, a total of 15, so the rule that a price must be above 0 stays quiet. A zero amount alone is
// reported on the whole price and not on its entry. A repeated currency is reported at the second
// entry, price[1]. An unknown piece is reported on the list, with the pieces a house does have.
INSTANTIATE_TEST_SUITE_P(
    Kinds, ConstructionKindErrors,
    ::testing::Values(
        LevelErrorCase{"UnknownCurrency",
                       Site("", R"([{"currency": "gold", "amount": 10}])"),
                       {"sites[0].price[0].currency: no currency with id 'gold'"}},
        LevelErrorCase{
            "NegativePrice",
            Site("", R"([{"currency": "money", "amount": -5}, {"currency": "wood", "amount": 20}])"),
            {"sites[0].price[0].amount: must not be negative"}},
        LevelErrorCase{"NothingToPay",
                       Site("", R"([{"currency": "money", "amount": 0}])"),
                       {"sites[0].price: a construction site needs a price above 0"}},
        LevelErrorCase{"ACurrencyPricedTwice",
                       Site("", R"([{"currency": "wood", "amount": 5}, {"currency": "wood", "amount": 5}])"),
                       {"sites[0].price[1].currency: 'wood' is priced twice"}},
        LevelErrorCase{"NoPieces",
                       Site("", R"([{"currency": "money", "amount": 10}])", "[]"),
                       {"sites[0].pieces: a construction site needs at least one piece"}},
        LevelErrorCase{
            "AnUnknownPiece",
            Site("", R"([{"currency": "money", "amount": 10}])", R"(["walls", "tower"])"),
            {"sites[0].pieces: no piece 'tower' in a house (its pieces: clear, walls, roof, flatten)"}},
        LevelErrorCase{
            "AHouseOpensNoTile", Site(R"(, "opens": "b")"), {"sites[0].opens: only a bridge opens a tile"}},
        LevelErrorCase{"AGateOfNoSite",
                       Site("") + R"(, {"kind": "gate", "position": [5, 0, 0], "buildable": "tower"})",
                       {"sites[1].buildable: no construction with id 'tower'"}},
        LevelErrorCase{
            "ASiteWithoutId",
            R"({"kind": "construction", "economy": "economy", "position": [0, 0, 0], "building": "wonder",
                           "price": [{"currency": "iron", "amount": 5}], "pieces": ["base"]})",
            {"sites[0]: missing field 'id' (a saved object needs one: it keys the object's entry in the "
             "save record)"}}),
    testing::LevelErrorCaseName);

class ConstructionKind : public ::testing::Test {
protected:
    // Comes before a level is built, so the world uses the temporary folder from its first load.
    ConstructionKind() { data.Serve(engine.GetWorld()); }

    void Build(const std::string& sites) {
        testing::BuildLevel(engine, kinds, LevelWith(sites));
        // One frame runs before the tests look at the level, and the manager is fetched only after
        // it.
        engine.Step(support::kFrame);
        idle = IdleFramework::IdleManager::Instance();
    }
    template <class T>
    std::vector<T*> All() {
        // The flag includes inactive objects, which matters for content on closed tiles and for
        // looks that are switched off.
        return engine.GetWorld().FindObjectsOfType<T>(true);
    }
    // Returns null when no tile has the id.
    TileController* Tile(const std::string& id) {
        for (TileController* tile : All<TileController>()) {
            if (tile->GetId() == id)
                return tile;
        }
        return nullptr;
    }
    // Stands in the zone until it ends its interaction.
    void Pay(BuildController& zone) {
        zone.Interact();
        // The zone ends the interaction itself once nothing is owed. The limit of 20 s keeps the
        // loop finite when the money held is too little.
        for (int frame = 0; frame < support::FramesIn(20.0f) && zone.IsInteracting(); ++frame)
            engine.Step(support::kFrame);
    }

    // Declared before the engine, so the folder is still there while the engine is destroyed.
    engine::testing::ScopedDataFolder data;
    engine::Engine engine;
    KindRegistry kinds = ConstructionKinds();
    IdleFramework::IdleManager* idle = nullptr;
};

TEST_F(ConstructionKind, AHouseSiteShowsItsPriceRowByRowAndRisesPieceByPiece) {
    Build(Site(R"(, "xp": 5, "dropSeconds": 0.2)"));
    BuildController* zone = All<BuildController>().front();
    EXPECT_EQ(zone->AnimatorCount(), 4);
    EXPECT_FLOAT_EQ(zone->Cost(), 500.0f);
    EXPECT_FLOAT_EQ(zone->buildCompleteXp, 5.0f);
    const std::vector<BuildCurrencyItemController*> items = All<BuildCurrencyItemController>();
    std::vector<std::string> shown;
    for (const BuildCurrencyItemController* item : items) {
        // The search returns inactive rows as well, and only those on screen count as shown.
        if (item->GetObject().IsActiveInHierarchy())
            shown.push_back(item->Label()->GetText());
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"300", "200"}))
        << "one row per currency, in the price's order";

    BuildableController* house = All<BuildableController>().front();
    // The summary is read before and after, so the same site moves from 0 of 1 to 1 of 1.
    EXPECT_THAT(kinds.Summary().Collect(engine.GetWorld()),
                ::testing::Contains("built: nothing (0 of 1 sites)"));
    idle->MainCurrency()->SetAmount(1000.0f);
    idle->GetCurrency("wood")->SetAmount(1000.0f);
    Pay(*zone);
    // Payment is over by now; the 3 s leave room for four pieces that take 0.2 s each to drop, one
    // after another.
    support::StepSeconds(engine, 3.0f);
    EXPECT_FLOAT_EQ(idle->MainCurrency()->Amount(), 700.0f);
    EXPECT_FLOAT_EQ(idle->GetCurrency("wood")->Amount(), 800.0f);
    EXPECT_EQ(house->CurrentState(), BuildableController::State::Ready);
    EXPECT_FALSE(zone->Offer()->IsActiveSelf()) << "no price once all is paid";
    // The finished look must hold something, or completing the site would leave an empty place.
    EXPECT_GT(house->ReadyLook()->GetChildCount(), 0u);
    EXPECT_THAT(kinds.Summary().Collect(engine.GetWorld()),
                ::testing::Contains("built: house (1 of 1 sites)"));
}

TEST_F(ConstructionKind, AFinishedBridgeOpensItsTileAndItsGate) {
    // The bridge stands where the locked tile "b" lies and opens it; the gate refers to the bridge
    // by its id. With a drop time of 0 a piece takes no time beyond its turn.
    Build(R"({"kind": "construction", "id": "crossing", "economy": "economy", "position": [10, 0, 0],
              "building": "bridge", "price": [{"currency": "money", "amount": 50}], "opens": "b",
              "pieces": ["piles", "deck", "deck", "rails"], "zone": [-7, 0, 2], "dropSeconds": 0},
             {"kind": "gate", "position": [4.5, 0, 0], "rotation": [0, 90, 0], "buildable": "crossing", "width": 8})");
    TileController* crossing = Tile("b");
    ASSERT_NE(crossing, nullptr);
    BuildableGateController* gate = All<BuildableGateController>().front();
    // Asserted first because the lines below go through this pointer.
    ASSERT_NE(gate->Buildable(), nullptr);
    EXPECT_NE(gate->LockedLook()->GetComponentInChildren<engine::physics::BlockerVolume>(), nullptr)
        << "the closed gate holds the hero back";
    EXPECT_FALSE(crossing->Unlocked());
    auto* hop = gate->Buildable()->GetObject().GetComponent<BridgeBuildCompleteAnimation>();
    ASSERT_NE(hop, nullptr);
    // The animation sits on the site, but what it moves belongs to the tile.
    EXPECT_EQ(hop->Target(), crossing->UnlockedState()) << "the tile's deck hops";

    // Exactly the price, so the zone ends its interaction with nothing left over.
    idle->MainCurrency()->SetAmount(50.0f);
    Pay(*All<BuildController>().front());
    // The pieces follow one another a frame apart and the gate opens a frame after the site is
    // ready, so four pieces and the gate fit into six frames.
    support::StepFrames(engine, 6);
    EXPECT_EQ(gate->Buildable()->CurrentState(), BuildableController::State::Ready);
    EXPECT_TRUE(crossing->Unlocked()) << "walkable across";
    // The full scale after so few frames shows that the deck appears at its size and does not grow
    // into it.
    EXPECT_FLOAT_EQ(crossing->UnlockedState()->GetTransform().GetLocalScale().x, 1.0f) << "no rise";
    EXPECT_TRUE(gate->Unlocked());
    EXPECT_FALSE(gate->LockedLook()->IsActiveInHierarchy());
}

TEST(ConstructionKindRestart, AFinishedBridgeKeepsItsTileAndItsGateOpenFromTheFirstFrameOfTheNextGame) {
    // One text for both games, so the ids that key the saved entries are the same in each.
    const std::string level = LevelWith(
        R"({"kind": "construction", "id": "crossing", "economy": "economy", "position": [10, 0, 0],
            "building": "bridge", "price": [{"currency": "money", "amount": 50}], "opens": "b",
            "pieces": ["deck"], "zone": [-7, 0, 2], "dropSeconds": 0},
           {"kind": "gate", "position": [4.5, 0, 0], "buildable": "crossing"})");
    const KindRegistry kinds = ConstructionKinds();
    engine::testing::ScopedDataFolder data;
    const auto crossing = [](engine::Engine& engine) {
        for (TileController* tile : engine.GetWorld().FindObjectsOfType<TileController>(true)) {
            if (tile->GetId() == "b")
                return tile;
        }
        // The cast gives both returns the type TileController*; a plain nullptr has a type of its
        // own and the lambda would not compile.
        return static_cast<TileController*>(nullptr);
    };
    {
        // Lives only in this block, so the first game has ended before the second one loads.
        engine::Engine first;
        data.Serve(first.GetWorld());
        testing::BuildLevel(first, kinds, level);
        first.Step(support::kFrame);
        IdleFramework::IdleManager::Instance()->MainCurrency()->SetAmount(50.0f);
        BuildController* zone = first.GetWorld().FindObjectOfType<BuildController>();
        zone->Interact();
        // Long enough to pay the 50 and to place the single piece.
        support::StepSeconds(first, 3.0f);
        ASSERT_TRUE(crossing(first)->Unlocked());
    }
    engine::Engine next;
    data.Serve(next.GetWorld());
    testing::BuildLevel(next, kinds, level);
    // A single frame, so a tile or gate that opened only after replaying the build would still be
    // closed here.
    next.Step(support::kFrame);
    EXPECT_TRUE(crossing(next)->Unlocked());
    const auto* gate = next.GetWorld().FindObjectOfType<BuildableGateController>();
    EXPECT_TRUE(gate->Unlocked()) << "open from the first frame";
    EXPECT_FALSE(gate->LockedLook()->IsActiveSelf());
    // The 50 spent in the first game stay spent: the wallet is loaded as well, and the finished
    // site neither refunds nor charges again.
    EXPECT_FLOAT_EQ(IdleFramework::IdleManager::Instance()->MainCurrency()->Amount(), 0.0f);
}

TEST_F(ConstructionKind, AWonderOnClosedLandWaitsUntilItsTileOpens) {
    // The site names the locked tile "c" and asks for a hint, so until the tile opens only the
    // hint is shown in its place.
    Build(R"({"kind": "construction", "id": "wonder", "economy": "economy", "position": [0, 0, 10],
              "building": "wonder", "tile": "c", "hint": true,
              "price": [{"currency": "money", "amount": 100}, {"currency": "wood", "amount": 50},
                        {"currency": "iron", "amount": 20}],
              "pieces": ["clear", "base", "columns", "dome", "spire", "flatten"]})");
    TileFeatureController* feature = All<TileFeatureController>().front();
    EXPECT_FALSE(feature->Content()->IsActiveSelf());
    EXPECT_TRUE(feature->Hint()->IsActiveInHierarchy());
    // Opens the tile directly, without a payment; two frames are enough for the content to appear.
    Tile("c")->Unlock();
    support::StepFrames(engine, 2);
    EXPECT_TRUE(feature->Content()->IsActiveInHierarchy());
    BuildController* zone = All<BuildController>().front();
    // All six pieces and all three prices are there once the tile is open, and the zone accepts
    // the hero.
    EXPECT_EQ(zone->AnimatorCount(), 6);
    EXPECT_EQ(zone->Costs().size(), 3u);
    EXPECT_TRUE(zone->IsInteractable());
}

}  // namespace
}  // namespace crownfield

/*
 * Loads levels written as JSON text through the registered tile kinds, and checks the messages for
 * faulty levels as well as the objects built from valid ones. Small string helpers assemble the
 * levels, so a test spells out just the fields it is about. One fixture looks at bare geometry
 * without an economy or physics; another adds both and steps a frame, so that the checks see a
 * started level. The last test runs two sessions in turn over one data folder: the first saves
 * when it is destroyed, and the second must come up with that state.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/KindRegistry.h"
#include "content/LevelTestSupport.h"
#include "engine/core/Layers.h"
#include "engine/physics/BoxVolume.h"
#include "engine/physics/PhysicsInstall.h"
#include "engine/platform/ScopedDataFolder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Text.h"
#include "idle/IdleKinds.h"
#include "idle/IdleManager.h"
#include "save/SaveImplementation.h"
#include "save/SavedEntityImplementation.h"
#include "support/FrameStepping.h"
#include "tiles/BridgeController.h"
#include "tiles/LandTileController.h"
#include "tiles/TileCollisionController.h"
#include "tiles/TileController.h"
#include "tiles/TileFeatureController.h"
#include "tiles/TileKinds.h"
#include "tiles/TileUnlockInteractionTrigger.h"

namespace crownfield {
namespace {

using ::testing::ElementsAreArray;

KindRegistry TileKindsOnly() {
    KindRegistry kinds;
    tiles::RegisterKinds(kinds);
    return kinds;
}

// The tile kinds and the economy, which the unlock zones take their currencies from.
KindRegistry TileAndEconomyKinds() {
    KindRegistry kinds = TileKindsOnly();
    IdleFramework::RegisterKinds(kinds);
    return kinds;
}

// A bare field without outer braces; whatever follows it has to bring its own comma.
constexpr const char* kEconomy = R"("economy": {"kind": "economy", "id": "economy"})";

using testing::LevelErrorCase;

class TileBuilderErrors : public ::testing::TestWithParam<LevelErrorCase> {};

TEST_P(TileBuilderErrors, ReportExactlyTheseErrors) {
    // The match covers number, order and exact wording, so one surplus message fails a case just
    // as a missing one does.
    EXPECT_THAT(testing::LoadErrors(TileAndEconomyKinds(), GetParam().level),
                ElementsAreArray(GetParam().expected));
}

// `extra` is pasted in before the closing brace, so it must be empty or begin with a comma:
// passing `, "height": 0` gives an object that ends in `"color": "#7cb342", "height": 0}`.
std::string Tile(const std::string& id, const std::string& extra = "") {
    return R"({"kind": "landTile", "id": ")" + id + R"(", "position": [0, 0, 0], "color": "#7cb342")" +
           extra + "}";
}

// Tile "a" with tile "b" east of it, and the economy.
std::string TwoTiles(const std::string& extraOfA, const std::string& sections = "") {
    // Tile a is tiles[0] and b is tiles[1], which the paths in the expected messages rely on.
    // `sections` lands behind the closing bracket of the tile list and, like `extraOfA`, needs a
    // leading comma when it is not empty.
    return std::string("{") + kEconomy + R"(, "tiles": [)" +
           Tile("a", R"(, "neighbours": {"east": "b"})" + extraOfA) + ", " +
           Tile("b", R"(, "unlocked": true, "neighbours": {"west": "a"})") + "]" + sections + "}";
}

// The result begins with a comma and so fits as `extra` of Tile(). `fields` must not be empty or
// start with a comma, since the economy field before it already ends in one.
std::string Unlock(const std::string& fields) {
    return R"(, "unlock": {"economy": "economy", )" + fields + "}";
}

// A message starts with the section and the index, counted from zero, so the fourth tile is
// tiles[3] and a bridge listed under "river" is river[0]. Reading goes on after a mistake:
// UnlockWithoutPriceOrSide expects three messages from one unlock block, with the missing side
// reported last.
INSTANTIATE_TEST_SUITE_P(
    Kinds, TileBuilderErrors,
    ::testing::Values(
        LevelErrorCase{"TileNeighbourThatDoesNotExist",
                       "{\"tiles\": [" + Tile("a") + ", " + Tile("b") + ", " + Tile("c") + ", " +
                           Tile("d", R"(, "neighbours": {"west": "c", "east": "x"})") + "]}",
                       {"tiles[3].neighbours.east: no tile with id 'x'"}},
        LevelErrorCase{"TileWithoutColour",
                       R"({"tiles": [{"kind": "landTile", "id": "a", "position": [0, 0, 0]}]})",
                       {"tiles[0]: missing field 'color'"}},
        LevelErrorCase{"FlatTile",
                       "{\"tiles\": [" + Tile("a", R"(, "height": 0)") + "]}",
                       {"tiles[0].height: must be greater than 0"}},
        LevelErrorCase{"RockOfUnknownShape",
                       R"({"decor": [{"kind": "rock", "position": [0, 0, 0], "shape": "cube"}]})",
                       {"decor[0].shape: expected one of 'sphere', 'box', got 'cube'"}},
        LevelErrorCase{"TreeWithoutPosition",
                       R"({"decor": [{"kind": "tree", "height": 2}]})",
                       {"decor[0]: missing field 'position'"}},
        LevelErrorCase{"NegativePrice",
                       TwoTiles(Unlock(R"("price": -5, "side": "east")")),
                       {"tiles[0].unlock.price: must not be negative"}},
        LevelErrorCase{
            "UnlockWithoutPriceOrSide",
            TwoTiles(Unlock(R"("tilesRequired": -1)")),
            {"tiles[0].unlock: missing field 'price'", "tiles[0].unlock.tilesRequired: must not be negative",
             "tiles[0].unlock: missing field 'side'"}},
        LevelErrorCase{"ZoneFacingNoNeighbour",
                       TwoTiles(Unlock(R"("price": 10, "side": "west")")),
                       {"tiles[0].unlock.side: no neighbour on the 'west' side to face"}},
        LevelErrorCase{"ZoneOfAnUnknownEconomy",
                       TwoTiles(R"(, "unlock": {"economy": "bank", "price": 10, "side": "east"})"),
                       {"tiles[0].unlock.economy: no economy with id 'bank'"}},
        LevelErrorCase{
            "UnknownPathAndATurnTooFar",
            TwoTiles(R"(, "path": "zigzag", "pathOrientation": 4)"),
            {"tiles[0].path: expected one of 'none', 'straight', 'corner', 'tee', 'cross', 'end', got "
             "'zigzag'",
             "tiles[0].pathOrientation: must be 0, 1, 2 or 3 (quarter turns)"}},
        LevelErrorCase{
            "FeatureOfAnUnknownTile",
            TwoTiles("", R"(, "decor": [{"kind": "tileFeature", "position": [0, 0, 0], "tile": "x"}])"),
            {"decor[0].tile: no tile with id 'x'"}},
        LevelErrorCase{
            "FeatureOfNoTile",
            TwoTiles("", R"(, "decor": [{"kind": "tileFeature", "position": [0, 0, 0], "hint": true}])"),
            {"decor[0].tile: a tile feature needs a 'tile' or 'tiles' to appear with"}},
        LevelErrorCase{
            "BridgeWithoutId",
            R"({"river": [{"kind": "bridge", "position": [0, 0, 0]}]})",
            {"river[0]: missing field 'id' (a saved object needs one: it keys the object's entry in "
             "the save record)"}}),
    testing::LevelErrorCaseName);

// Has no economy, so levels built here must do without unlock zones. It steps no frame either: the
// checks see the objects as the builders leave them.
class TileBuildersTest : public ::testing::Test {
protected:
    void Build(const std::string& text) { testing::BuildLevel(engine, kinds, text); }

    engine::Engine engine;
    KindRegistry kinds = TileKindsOnly();
};

TEST_F(TileBuildersTest, ATileHangsItsGroundBelowItsTopFace) {
    Build("{\"tiles\": [" + Tile("a", R"(, "size": 2, "height": 0.5, "unlocked": true)") + "]}");
    engine::SceneObject* tile = engine.GetWorld().FindObjectByName("Tile a");
    ASSERT_NE(tile, nullptr);
    // Moved away from the origin after the build, so the ground passes only if it follows the
    // tile. With the top face at 1 and a height of 0.5, its centre has to be at 0.75.
    tile->GetTransform().SetPosition({3, 1, 0});
    auto* ground = tile->GetComponentInChildren<engine::render::MeshRenderer>();
    ASSERT_NE(ground, nullptr);
    const auto& bounds = ground->GetMesh()->bounds;
    // Mesh bounds are in the mesh's own space. Adding them to the world position is right only
    // while the ground is neither turned nor scaled.
    const engine::Vector3 centre = ground->GetTransform().GetPosition() + bounds.Center();
    EXPECT_NEAR(centre.y + bounds.Size().y * 0.5f, 1.0f, 1e-5f) << "top face at the tile's position";
    EXPECT_NEAR(bounds.Size().x, 2.0f, 1e-5f);
    EXPECT_NEAR(bounds.Size().y, 0.5f, 1e-5f);
    // The colour comes from Tile(): each pair of hex digits is one channel out of 255, so 7c is
    // 124 / 255, about 0.486. The text has no alpha, and 1 is expected.
    EXPECT_EQ(ground->GetColor(0), engine::Color(0x7c / 255.0f, 0xb3 / 255.0f, 0x42 / 255.0f, 1.0f));
}
TEST_F(TileBuildersTest, ATreeStandsOnTheGroundWithItsCrownAboveItsTrunk) {
    Build(R"({"decor": [{"kind": "tree", "position": [1, 0, 1], "height": 2, "crownColor": "#00ff00"}]})");
    engine::SceneObject* tree = engine.GetWorld().FindObjectByName("Tree");
    ASSERT_NE(tree, nullptr);
    engine::SceneObject* trunk = tree->FindChild("Trunk");
    engine::SceneObject* crown = tree->FindChild("Crown");
    ASSERT_NE(trunk, nullptr);
    ASSERT_NE(crown, nullptr);
    // Adds the lowest point of the mesh to the part's world height, which holds as long as the
    // part is not scaled or tilted; `top` does the same with the highest point.
    auto bottom = [](engine::SceneObject& part) {
        auto* renderer = part.GetComponent<engine::render::MeshRenderer>();
        return part.GetTransform().GetPosition().y + renderer->GetMesh()->bounds.min.y;
    };
    auto top = [](engine::SceneObject& part) {
        auto* renderer = part.GetComponent<engine::render::MeshRenderer>();
        return part.GetTransform().GetPosition().y + renderer->GetMesh()->bounds.max.y;
    };
    EXPECT_NEAR(bottom(*trunk), 0.0f, 1e-5f);
    // The height of 2 in the level is that of the whole tree, so the crown has to end there, not
    // the trunk.
    EXPECT_NEAR(top(*crown), 2.0f, 1e-5f);
    EXPECT_GT(bottom(*crown), bottom(*trunk));
    // Equal heights mean the parts touch and a smaller value means they overlap; both will do.
    EXPECT_LE(bottom(*crown), top(*trunk)) << "no gap between trunk and crown";
    EXPECT_EQ(crown->GetComponent<engine::render::MeshRenderer>()->GetColor(0), engine::Color(0, 1, 0, 1));
}

// Levels with the economy, built and started with physics, in a data folder of the test's own.
class TileKindBuildTest : public ::testing::Test {
protected:
    TileKindBuildTest() { data.Serve(engine.GetWorld()); }

    void Start(const std::string& text) {
        testing::BuildLevel(engine, kinds, text);
        // The first frame lets the objects start, so the checks see states that are set at the
        // start and not just by the builders.
        support::StepFrames(engine, 1);
    }
    template <class T>
    T* OnTile(const std::string& id) {
        // Gives null both for an unknown tile and for a tile that has no T.
        engine::SceneObject* tile = engine.GetWorld().FindObjectByName("Tile " + id);
        return tile != nullptr ? tile->GetComponentInChildren<T>(true) : nullptr;
    }

    // Declared before the engine and therefore destroyed after it, so the folder outlasts the
    // world that is served from it.
    engine::testing::ScopedDataFolder data;
    engine::Engine engine;
    engine::physics::PhysicsWorld& physics = engine::physics::InstallPhysics(engine);
    KindRegistry kinds = TileAndEconomyKinds();
};

TEST_F(TileKindBuildTest, ALockedTileShowsItsSlabAndOffersItsZoneOnTheEdgeFacingOpenLand) {
    // Needing 0 tiles means nothing but the price stands between the player and the tile, so the
    // zone is on offer from the start.
    Start(TwoTiles(Unlock(R"("price": 120, "side": "east", "tilesRequired": 0, "xp": 5)")));
    auto* tile = OnTile<TileController>("a");
    ASSERT_NE(tile, nullptr);
    EXPECT_FALSE(tile->Unlocked());
    EXPECT_TRUE(tile->LockedState()->IsActiveSelf());
    EXPECT_FALSE(tile->UnlockedState()->IsActiveSelf());
    // Tile b comes after a in the level text, so this link can be made only once both tiles exist.
    EXPECT_EQ(tile->Neighbor(Direction::E), OnTile<TileController>("b"));
    EXPECT_EQ(tile->GetObject().GetComponent<SavedEntityImplementation>()->Id(), "tile:a");
    EXPECT_EQ(tile->GetObject().GetLayer(), engine::Layers::NameToLayer("Tile"));
    EXPECT_NE(tile->GetObject().GetComponent<engine::physics::BoxVolume>(), nullptr) << "found by probes";

    auto* zone = OnTile<TileUnlockInteractionTrigger>("a");
    ASSERT_NE(zone, nullptr);
    EXPECT_EQ(zone->Tile(), tile);
    // The level gives no size; the edge of a tile with the default size is expected 5 units from
    // its centre.
    EXPECT_NEAR(zone->GetTransform().GetLocalPosition().x, 5.0f, 1e-4f) << "on the east edge";
    ASSERT_NE(zone->unlockCost.currencyData, nullptr);
    // The unlock block names an economy but no currency, and the zone then charges money.
    EXPECT_EQ(zone->unlockCost.currencyData->Id(), "money");
    EXPECT_FLOAT_EQ(zone->Owed(), 120.0f);
    EXPECT_FLOAT_EQ(zone->unlockXp, 5.0f);
    EXPECT_TRUE(zone->Offered());
    EXPECT_TRUE(zone->CostContainer()->IsActiveSelf());
    ASSERT_NE(zone->CostLabel(), nullptr);
    EXPECT_EQ(zone->CostLabel()->GetText(), "120");
    EXPECT_TRUE(zone->CoinIcon()->IsActiveSelf());
}

TEST_F(TileKindBuildTest, AnOpenTileShowsItsGroundPathAndBorder) {
    Start(TwoTiles(R"(, "unlocked": true, "path": "corner", "pathOrientation": 1)"));
    auto* tile = OnTile<TileController>("a");
    ASSERT_NE(tile, nullptr);
    EXPECT_TRUE(tile->UnlockedState()->IsActiveSelf());
    EXPECT_FALSE(tile->LockedState()->IsActiveSelf());
    engine::SceneObject* paths = tile->UnlockedState()->FindChild("Path");
    ASSERT_NE(paths, nullptr);
    std::vector<std::string> shown;
    // Gathers the names of all active variants instead of asking for Corner alone, so a second one
    // left visible fails the test too.
    for (const engine::SceneObject* variant : paths->GetChildren()) {
        if (variant->IsActiveSelf())
            shown.push_back(variant->GetName());
    }
    EXPECT_EQ(shown, std::vector<std::string>{"Corner"});
    EXPECT_NEAR(paths->GetTransform().GetLocalEulerAngles().y, 90.0f, 0.01f);

    auto* border = OnTile<TileCollisionController>("a");
    ASSERT_NE(border, nullptr);
    // The wall is gone because b is open. The other three sides have no neighbour at all and keep
    // theirs.
    EXPECT_FALSE(border->Collider(Direction::E)->GetObject().IsActiveSelf()) << "open land east";
    for (Direction side : {Direction::N, Direction::S, Direction::W})
        EXPECT_TRUE(border->Collider(side)->GetObject().IsActiveSelf()) << NameOf(side);
}

TEST_F(TileKindBuildTest, TheSummaryTellsHowManyTilesAreOpen) {
    // Asked before any level is built: the summary then leaves its line out instead of reporting 0
    // of 0.
    EXPECT_TRUE(kinds.Summary().Collect(engine.GetWorld()).empty()) << "nothing without tiles";
    Start(TwoTiles(""));
    // Tile b is the open one; a has no "unlocked" field and counts as locked.
    EXPECT_THAT(kinds.Summary().Collect(engine.GetWorld()), ::testing::Contains("open tiles: 1 of 2"));
}

TEST_F(TileKindBuildTest, ABridgeKeepsItsFlagInARecordOfItsOwn) {
    // The bridge takes the same neighbour and unlock fields as a land tile, and its object is
    // found under the same "Tile f" kind of name.
    Start(std::string("{") + kEconomy + R"(, "tiles": [)" +
          Tile("e", R"(, "unlocked": true, "neighbours": {"east": "f"})") +
          R"(, {"kind": "bridge", "id": "f", "position": [10, 0, 0], "neighbours": {"west": "e"},)" +
          R"( "unlock": {"economy": "economy", "price": 150, "side": "west"}}]})");
    auto* bridge = OnTile<BridgeController>("f");
    ASSERT_NE(bridge, nullptr);
    EXPECT_EQ(bridge->Tile(), OnTile<TileController>("f"));
    EXPECT_EQ(bridge->GetObject().GetComponent<SavedEntityImplementation>()->Id(), "bridge:f");
    // Placed below the unlocked state, the bridge would be inactive while the tile is locked, and
    // could not start and read the record that is meant to open it.
    EXPECT_TRUE(bridge->GetObject().IsActiveInHierarchy()) << "outside the locked content";
    EXPECT_NE(OnTile<TileController>("f")->UnlockedState()->FindChild("Deck"), nullptr);
}

TEST_F(TileKindBuildTest, ATileFeatureShowsItsChildrenOnceItsTileIsOpenAndAHintUntilThen) {
    // The feature depends on a through `tile` and on b through `tiles`. Tile b is already open, so
    // a alone holds the content back.
    Start(TwoTiles(
        "", R"(, "decor": [{"kind": "tileFeature", "position": [0, 0, 0], "tile": "a", "tiles": ["b"],)"
            R"( "hint": true, "children": [{"kind": "tree", "position": [1, 0, 1]}]}])"));
    auto* feature = engine.GetWorld().FindObjectOfType<TileFeatureController>();
    ASSERT_NE(feature, nullptr);
    EXPECT_EQ(feature->Tile(), OnTile<TileController>("a"));
    ASSERT_EQ(feature->Tiles().size(), 1u);
    EXPECT_EQ(feature->Tiles()[0].Get(), OnTile<TileController>("b"));
    ASSERT_NE(feature->Content()->FindChild("Tree"), nullptr);
    EXPECT_FALSE(feature->Content()->IsActiveSelf());
    ASSERT_NE(feature->Hint(), nullptr);
    EXPECT_TRUE(feature->Hint()->IsActiveSelf());

    OnTile<TileController>("a")->Unlock();
    support::StepFrames(engine, 1);
    EXPECT_TRUE(feature->Content()->IsActiveSelf());
    EXPECT_FALSE(feature->Hint()->IsActiveSelf());
}

// One run of a level of three tiles in a row, c locked at the west and a locked at the east of the open
// b, saved into `data` when it ends.
class LevelSession {
public:
    explicit LevelSession(engine::testing::ScopedDataFolder& data) {
        // Has to come before the level is built, so that the saved state of an earlier session is
        // there when the level loads.
        data.Serve(engine_.GetWorld());
        // The extra currency with the id "tiles" is the one TileCount() reads. The free function
        // Tile() needs its namespace here because the member of the same name hides it.
        const std::string level =
            R"({"economy": {"kind": "economy", "id": "economy", "currencies": [{"id": "tiles", "icon": "tile", "bar": false}]},)"
            R"( "tiles": [)" +
            crownfield::Tile(
                "c", R"(, "neighbours": {"east": "b"})" + Unlock(R"("price": 50, "side": "east", "xp": 3)")) +
            ", " + crownfield::Tile("b", R"(, "unlocked": true, "neighbours": {"west": "c", "east": "a"})") +
            ", " +
            crownfield::Tile("a", R"(, "neighbours": {"west": "b"})" +
                                      Unlock(R"("price": 1000, "side": "west", "xp": 3)")) +
            "]}";
        testing::BuildLevel(engine_, TileAndEconomyKinds(), level);
        // Starts the level and applies saved state, so a test can check a restored session right
        // after constructing it.
        Step(1);
        idle = engine_.GetWorld().FindObjectOfType<IdleFramework::IdleManager>();
    }

    TileController* Tile(const std::string& id) {
        engine::SceneObject* object = engine_.GetWorld().FindObjectByName("Tile " + id);
        return object != nullptr ? object->GetComponent<TileController>() : nullptr;
    }
    // Dereferences the tile without a check, so the id must be one of the level's tiles.
    TileUnlockInteractionTrigger* Zone(const std::string& id) {
        return Tile(id)->GetObject().GetComponentInChildren<TileUnlockInteractionTrigger>(true);
    }
    // Stands in the tile's zone until it stops taking payment.
    void Stay(const std::string& id) {
        TileUnlockInteractionTrigger* zone = Zone(id);
        zone->Interact();
        // The zone stops by itself once the tile is paid for or the money has run out. The limit
        // of 20 * 60 = 1200 frames keeps a zone that never stops from hanging the test; reaching
        // it is not reported here, so callers check the outcome.
        for (int frame = 0; frame < 20 * 60 && zone->IsInteracting(); ++frame)
            Step(1);
    }
    void Step(int frames) { support::StepFrames(engine_, frames); }
    float Money() const { return idle->MainCurrency()->Amount(); }
    float TileCount() const { return idle->GetCurrency("tiles")->Amount(); }

    // Points into this session's world and is valid only as long as the session lives. The money
    // and count getters use it unchecked.
    IdleFramework::IdleManager* idle = nullptr;

private:
    engine::Engine engine_;
};

TEST(TileLevelRestart, UnlocksTheTileCountAndPartPaymentsSurviveAndNothingIsPaidOrRewardedTwice) {
    engine::testing::ScopedDataFolder data;
    {
        // The block ends the first session, and thereby writes its save, before the second one
        // loads.
        LevelSession first(data);
        ASSERT_NE(first.idle, nullptr);
        // Chosen to cover c in full and a in part: 450 - 50 leaves 400, and 1000 - 400 leaves the
        // 600 still owed after the restart.
        first.idle->MainCurrency()->SetAmount(450.0f);
        first.Stay("c");
        ASSERT_TRUE(first.Tile("c")->Unlocked());
        first.Stay("a");
        ASSERT_FLOAT_EQ(first.Money(), 0.0f) << "400 of a's 1000 paid";
        // Only c was bought. Tile b is open from the start and adds nothing to the count.
        ASSERT_FLOAT_EQ(first.TileCount(), 1.0f);
    }
    LevelSession second(data);
    EXPECT_TRUE(second.Tile("c")->Unlocked());
    // One frame after loading, a tile that rises as if newly bought would still be below full
    // scale.
    EXPECT_FLOAT_EQ(second.Tile("c")->UnlockedState()->GetTransform().GetLocalScale().x, 1.0f)
        << "whole at once";
    EXPECT_FALSE(second.Tile("a")->Unlocked());
    EXPECT_FLOAT_EQ(second.TileCount(), 1.0f) << "counted once";
    // Tile c gave 3 XP in the first session; rewarding it again on load would make 6, just as
    // counting it again would make two tiles.
    EXPECT_FLOAT_EQ(second.idle->CurrentXp(), 3.0f) << "rewarded once";
    EXPECT_FLOAT_EQ(second.Money(), 0.0f) << "the money paid stays spent";
    EXPECT_FLOAT_EQ(second.Zone("a")->Owed(), 600.0f);
    // The label has to show the rest that is owed, not the full price from the level.
    EXPECT_EQ(second.Zone("a")->CostLabel()->GetText(), "600");
}

}  // namespace
}  // namespace crownfield

/*
 * Loads small JSON levels with a mining zone and checks both ways they can go: a faulty zone
 * yields an exact list of error messages, and a valid one becomes working objects. LevelWith()
 * wraps the text made by Zone() in a level with an economy and two tiles; the error cases pass it
 * to LoadErrors(), while the fixture builds it into an engine and steps one frame before anything
 * is checked. The built zones are then mined by hand or have their tile unlocked, to show that the
 * loaded settings reach the nodes, pieces and currencies.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/KindRegistry.h"
#include "content/LevelTestSupport.h"
#include "engine/platform/ScopedDataFolder.h"
#include "engine/render/WorldIcon.h"
#include "engine/runtime/Engine.h"
#include "idle/IdleKinds.h"
#include "idle/IdleManager.h"
#include "resources/nodes/MiningController.h"
#include "resources/nodes/NodeKinds.h"
#include "resources/nodes/ResourceController.h"
#include "resources/nodes/TreeResourceController.h"
#include "support/FrameStepping.h"
#include "tiles/TileController.h"
#include "tiles/TileFeatureController.h"
#include "tiles/TileKinds.h"

namespace crownfield {
namespace {

using ::testing::ElementsAreArray;
using testing::LevelErrorCase;

// All three registrations are needed, since every level here mixes the economy, land tiles and a
// mining zone.
KindRegistry MiningKinds() {
    KindRegistry kinds;
    IdleFramework::RegisterKinds(kinds);
    tiles::RegisterKinds(kinds);
    resources::nodes::RegisterKinds(kinds);
    return kinds;
}

// An economy with wood and food, an open tile "a" and a closed tile "b" east of it, and `zones`.
std::string LevelWith(const std::string& zones) {
    return R"({"economy": {"kind": "economy", "id": "economy", "currencies": [{"id": "wood"}, {"id": "food"}]},
      "tiles": [
        {"kind": "landTile", "id": "a", "position": [0, 0, 0], "color": "#7cb342", "unlocked": true},
        {"kind": "landTile", "id": "b", "position": [10, 0, 0], "color": "#7cb342"}],
      "resources": [)" +
           zones + "]}";
}

// `fields` is pasted in right after the position, so it must be empty or start with a comma;
// `nodes` is the inside of the array and may be empty.
std::string Zone(const std::string& fields, const std::string& nodes) {
    return R"({"kind": "miningZone", "economy": "economy", "position": [0, 0, 0])" + fields +
           R"(, "nodes": [)" + nodes + "]}";
}

// A valid node, for the levels whose point lies in the zone itself; in the error cases it keeps
// the node from adding messages of its own.
const std::string kTree = R"({"type": "tree", "position": [2, 0, 0], "currency": "wood"})";

class MiningZoneKindErrors : public ::testing::TestWithParam<LevelErrorCase> {};

TEST_P(MiningZoneKindErrors, ReportExactlyTheseErrors) {
    // ElementsAreArray compares count and order too, so an additional, missing or reordered
    // message fails the case. The case's `level` holds just the zone; LevelWith() adds the rest.
    EXPECT_THAT(testing::LoadErrors(MiningKinds(), LevelWith(GetParam().level)),
                ElementsAreArray(GetParam().expected));
}

// Each message starts with the path to the fault, with indices counted from 0: in "tiles": ["a",
// "z"] the first id exists, so the error names tiles[1]. Several faults in one node are all
// reported, in the loader's order and not the JSON's: respawnTime is written first below but
// reported last. The limits differ at zero: collectiblesPerHit may be 0, while hits and damage
// start at 1 and amountPerCollectible must be above 0.
INSTANTIATE_TEST_SUITE_P(
    Kinds, MiningZoneKindErrors,
    ::testing::Values(
        LevelErrorCase{"NodeOfNoHits",
                       Zone("", R"({"type": "tree", "position": [0, 0, 0], "currency": "wood", "hits": 0})"),
                       {"resources[0].nodes[0].hits: must be at least 1"}},
        LevelErrorCase{"NodeOfAnUnknownCurrency",
                       Zone("", R"({"type": "ironMine", "position": [0, 0, 0], "currency": "gold"})"),
                       {"resources[0].nodes[0].currency: no currency with id 'gold'"}},
        LevelErrorCase{"NodeWithoutCurrency",
                       Zone("", R"({"type": "tree", "position": [0, 0, 0]})"),
                       {"resources[0].nodes[0]: missing field 'currency'"}},
        LevelErrorCase{
            "NodeOfAnUnknownVariant",
            Zone("", R"({"type": "tree", "position": [0, 0, 0], "currency": "wood", "resourceType": "elm"})"),
            {"resources[0].nodes[0].resourceType: no variant 'elm' of a tree (its variants: pine, oak)"}},
        LevelErrorCase{"NodeOfAnUnknownType",
                       Zone("", R"({"type": "bush", "position": [0, 0, 0], "currency": "wood"})"),
                       {"resources[0].nodes[0].type: expected one of 'tree', 'woodPile', 'cropField', "
                        "'ironMine', got 'bush'"}},
        LevelErrorCase{"NodeOfNegativeSettings",
                       Zone("", R"({"type": "tree", "position": [0, 0, 0], "currency": "wood",
                                    "respawnTime": -1, "collectiblesPerHit": -2, "amountPerCollectible": 0})"),
                       {"resources[0].nodes[0].collectiblesPerHit: must be at least 0",
                        "resources[0].nodes[0].amountPerCollectible: must be greater than 0",
                        "resources[0].nodes[0].respawnTime: must not be negative"}},
        LevelErrorCase{
            "ZoneWithoutNodes", Zone("", ""), {"resources[0].nodes: a mining zone needs at least one node"}},
        LevelErrorCase{
            "ZoneOfNoDamage", Zone(R"(, "damage": 0)", kTree), {"resources[0].damage: must be at least 1"}},
        LevelErrorCase{"ZoneOnAnUnknownTile",
                       Zone(R"(, "tiles": ["a", "z"])", kTree),
                       {"resources[0].tiles[1]: no tile with id 'z'"}}),
    testing::LevelErrorCaseName);

class MiningZoneKind : public ::testing::Test {
protected:
    MiningZoneKind() { data.Serve(engine.GetWorld()); }

    void Build(const std::string& zones) {
        testing::BuildLevel(engine, kinds, LevelWith(zones));
        // One frame passes before a test looks, so the checks see the level running and not just
        // loaded.
        engine.Step(support::kFrame);
    }
    template <class T>
    std::vector<T*> All() {
        // The argument true includes inactive objects. Without it the tree on the closed tile
        // could not be found, as its feature's content is switched off.
        return engine.GetWorld().FindObjectsOfType<T>(true);
    }

    // Declared before the engine and so destroyed after it: the world that was served this folder
    // goes first.
    engine::testing::ScopedDataFolder data;
    engine::Engine engine;
    KindRegistry kinds = MiningKinds();
};

TEST_F(MiningZoneKind, TheZonesBlowsThrowOutPiecesOfEachNodesCurrency) {
    Build(
        Zone(R"(, "tile": "a", "damage": 2, "miningProwess": 1.5)",
             R"({"type": "tree", "position": [2, 0, 0], "currency": "wood", "resourceType": "oak", "hits": 4,
                   "collectiblesPerHit": 2, "amountPerCollectible": 3, "respawnTime": 7},
                  {"type": "cropField", "position": [-2, 0, 0], "currency": "food"})"));
    const std::vector<MiningController*> zones = All<MiningController>();
    ASSERT_EQ(zones.size(), 1u);
    MiningController& zone = *zones.front();
    const std::vector<ResourceController*> nodes = zone.Ores();
    ASSERT_EQ(nodes.size(), 2u);
    ResourceController& tree = *nodes[0];
    EXPECT_EQ(tree.Hits(), 4);
    EXPECT_FLOAT_EQ(tree.respawnTime, 7.0f);
    ASSERT_NE(tree.SpawnedResource(), nullptr);
    EXPECT_NE(tree.SpawnedResource()->FindChild("oak"), nullptr);
    EXPECT_EQ(tree.SpawnedResource()->FindChild("pine"), nullptr) << "only the chosen variant stands";
    // The tree component's content is not empty, so the node has a model to show and not just a
    // named variant.
    EXPECT_GT(tree.GetObject().GetComponent<TreeResourceController>()->Content()->GetChildCount(), 0u);
    EXPECT_TRUE(tree.Unlocked());

    zone.Mine();
    // Without the argument true inactive objects are left out, so the nodes' hidden piece
    // templates do not count.
    const std::vector<CollectibleController*> pieces =
        engine.GetWorld().FindObjectsOfType<CollectibleController>();
    // The tree: 2 hits of 2 pieces, times 1.5; the field: 2 hits of 1 piece, times 1.5.
    ASSERT_EQ(pieces.size(), 9u);
    const auto* idle = IdleFramework::IdleManager::Instance();
    // No hero walks over the pieces here, so each one is paid in by hand. The tree's 6 pieces of 3
    // make 18 wood; the field sets no amount and its 3 pieces bring 1 food each.
    for (CollectibleController* piece : pieces)
        piece->Amount().AddToCurrency();
    EXPECT_FLOAT_EQ(idle->GetCurrency("wood")->Amount(), 6.0f * 3.0f);
    EXPECT_FLOAT_EQ(idle->GetCurrency("food")->Amount(), 3.0f);
}

TEST_F(MiningZoneKind, OnClosedLandTheZoneWaitsUnderItsSignUntilTheTileOpens) {
    Build(Zone(R"(, "tile": "b", "hint": true, "position": [10, 0, 0])", kTree));
    TileFeatureController* feature = All<TileFeatureController>().front();
    ASSERT_NE(feature->Hint(), nullptr);
    EXPECT_NE(feature->Hint()->GetComponentInChildren<engine::render::WorldIcon>(true), nullptr)
        << "the currency's icon over the sign";
    EXPECT_FALSE(feature->Content()->IsActiveSelf());
    EXPECT_TRUE(feature->Hint()->IsActiveInHierarchy());
    ResourceController* tree = All<ResourceController>().front();
    // The tree has no lock of its own: it reads the state of the feature it stands in, which is
    // closed along with tile "b".
    EXPECT_FALSE(tree->Unlocked());

    TileController* closed = nullptr;
    // The level has two tiles, so the closed one is picked by its id and not by its place in the
    // search result.
    for (TileController* tile : All<TileController>())
        closed = tile->GetId() == "b" ? tile : closed;
    ASSERT_NE(closed, nullptr);
    closed->Unlock();
    // The feature swaps sign and content in response to the unlock; the checks allow it one frame.
    engine.Step(support::kFrame);
    EXPECT_TRUE(feature->Content()->IsActiveInHierarchy());
    EXPECT_FALSE(feature->Hint()->IsActiveSelf());
    EXPECT_TRUE(tree->Unlocked());
    // The tree's content was inactive since loading, yet one frame after the opening its visual
    // stands.
    EXPECT_NE(tree->SpawnedResource(), nullptr);
}

TEST_F(MiningZoneKind, AZoneOnNoTileStandsThereWithoutASign) {
    // The hint is asked for, but without a tile there is no feature to hold a sign, so the setting
    // has no effect and the node counts as unlocked.
    Build(Zone(R"(, "hint": true)", kTree));
    EXPECT_TRUE(All<TileFeatureController>().empty());
    EXPECT_EQ(engine.GetWorld().FindObjectByName("Hint"), nullptr);
    MiningController* zone = All<MiningController>().front();
    EXPECT_TRUE(zone->GetObject().IsActiveInHierarchy());
    EXPECT_TRUE(zone->Ores().front()->Unlocked());
}

}  // namespace
}  // namespace crownfield

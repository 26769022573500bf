/*
 * Loads levels with storages, trading posts and routes and checks two things: the exact messages
 * for faulty entries, and the objects a correct level turns into. Both tests share one level text,
 * into which LogisticsLevel pastes the varying sections, and one registry of kinds. The error
 * cases stop at loading, whereas the last test builds the world, steps two frames and then follows
 * the links between storages, kingdom, popup, post and route.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/KindRegistry.h"
#include "content/LevelTestSupport.h"
#include "engine/core/SingleInstance.h"
#include "engine/core/World.h"
#include "engine/platform/ScopedDataFolder.h"
#include "engine/runtime/Engine.h"
#include "game/GameKinds.h"
#include "idle/CurrencyController.h"
#include "idle/IdleKinds.h"
#include "idle/IdleManager.h"
#include "interaction/InteractionKinds.h"
#include "military/MilitaryKinds.h"
#include "military/conquest/ConquestKinds.h"
#include "military/conquest/KingdomController.h"
#include "player/PlayerKinds.h"
#include "resources/ResourceKinds.h"
#include "resources/logistics/LogisticsKinds.h"
#include "resources/logistics/ResourceTransportController.h"
#include "resources/logistics/StorageCapacityUpgradeButton.h"
#include "resources/logistics/StorageController.h"
#include "resources/logistics/StoragePopup.h"
#include "resources/logistics/TradeController.h"
#include "resources/nodes/NodeKinds.h"
#include "save/SavedEntityImplementation.h"
#include "support/FrameStepping.h"
#include "tiles/TileKinds.h"
#include "ui/UiKinds.h"

namespace crownfield {
namespace {

using ::testing::ElementsAreArray;

KindRegistry LogisticsLevelKinds() {
    // The shared level names a hero, a kingdom, a mine and a canvas besides the storages, so even
    // a case about one storage needs the kinds of several modules.
    KindRegistry kinds;
    IdleFramework::RegisterKinds(kinds);
    ui::RegisterKinds(kinds);
    game::RegisterKinds(kinds);
    military::RegisterKinds(kinds);
    tiles::RegisterKinds(kinds);
    interaction::RegisterKinds(kinds);
    resources::RegisterKinds(kinds);
    player::RegisterKinds(kinds);
    resources::nodes::RegisterKinds(kinds);
    military::conquest::RegisterKinds(kinds);
    resources::logistics::RegisterKinds(kinds);
    return kinds;
}

// The economy of wood, food, iron and houses, two styles, a kingdom, the grove with its two trees
// "pine" and "oak", and the heads-up display with the storage dialog; the sections' contents follow.
std::string LogisticsLevel(const std::string& storages, const std::string& posts = "",
                           const std::string& routes = "", const std::string& extra = "") {
    // Storages, posts and routes are pasted between brackets that are already there, so they are
    // entries separated by commas, and an empty string gives an empty array. `extra` follows the
    // storage dialog directly and must therefore begin with a comma. Ids may repeat across kinds:
    // flag and kingdom are both called "east".
    return R"({
      "economy": {"kind": "economy", "id": "economy", "currencies": [{"id": "wood"}, {"id": "food"},
                  {"id": "iron"}, {"id": "houses", "icon": "house", "bar": false}, {"id": "kingdoms", "icon": "crown"}]},
      "styles": [{"kind": "style", "id": "blue", "mainColor": "#2f6fd6", "main": true},
                 {"kind": "style", "id": "red", "mainColor": "#c62828"}],
      "game": {"kind": "gameManager", "economy": "economy", "interface": "hud", "hero": "hero",
               "deliveryPoint": [0, 0, -20]},
      "hero": {"kind": "hero", "id": "hero", "position": [0, 0, 0], "interface": "hud"},
      "flags": [{"kind": "kingdomFlag", "id": "east", "position": [20, 0, 20], "style": "red"}],
      "kingdoms": [{"kind": "kingdom", "id": "east", "economy": "economy", "style": "red", "flag": "east"}],
      "grove": {"kind": "miningZone", "economy": "economy", "position": [-8, 0, 0], "nodes": [
        {"id": "pine", "type": "tree", "position": [0, 0, 2], "currency": "wood"},
        {"id": "oak", "type": "tree", "position": [0, 0, -2], "currency": "wood"}]},
      "storages": [)" +
           storages + R"(],
      "posts": [)" +
           posts + R"(],
      "routes": [)" +
           routes + R"(],
      "interface": {"kind": "canvas", "name": "Heads-up", "children": [
        {"kind": "headsUp", "id": "hud", "economy": "economy"},
        {"kind": "storageDialog"})" +
           extra + R"(]}
    })";
}

// The text stops after a comma inside an open object. The caller has to append at least one more
// field and the closing brace, such as "amount": 0}, or the JSON does not parse.
const std::string kWoodStorage =
    R"({"kind": "storage", "id": "wood", "position": [-12, 0, 0], "economy": "economy", "currency": "wood",
        "style": "blue", "resources": ["pine", "oak"], "capacity": {"base": 50, "price": 30}, )";
// No capacity is given, which makes this storage unlimited.
const std::string kFoodStorage =
    R"({"kind": "storage", "id": "food", "position": [12, 0, 0], "economy": "economy", "currency": "food",
        "style": "red", )";
const std::string kPost =
    R"({"kind": "tradingPost", "position": [0, 0, -8], "economy": "economy", "style": "blue", )";
const std::string kRoute =
    R"({"kind": "resourceRoute", "id": "east", "position": [12, 0, 4], "style": "red", )";

class LogisticsKindErrors : public ::testing::TestWithParam<testing::LevelErrorCase> {};

TEST_P(LogisticsKindErrors, ReportExactlyTheseErrors) {
    // The whole list has to match, in order, so a fault that also sets off a second message fails
    // the case.
    EXPECT_THAT(testing::LoadErrors(LogisticsLevelKinds(), GetParam().level),
                ElementsAreArray(GetParam().expected));
}

// Every case breaks a single thing, and its message starts with the path of the fault, counted
// from 0. The unknown node belongs to the second storage, hence storages[1].resources[0]; of the
// route's two storages "wood" resolves, and only "y", at index 1, is reported. Offers may use
// "money" although the economy's list does not name it.
INSTANTIATE_TEST_SUITE_P(
    Kinds, LogisticsKindErrors,
    ::testing::Values(
        testing::LevelErrorCase{"WorkerThatNeverGoesHome",
                                LogisticsLevel(kWoodStorage + R"("worker": {"maxAmount": 0}})"),
                                {"storages[0].worker.maxAmount: must be greater than 0"}},
        testing::LevelErrorCase{
            "StorageOfAnUnknownNode",
            LogisticsLevel(kWoodStorage + R"("amount": 0}, )" + kFoodStorage + R"("resources": ["x"]})"),
            {"storages[1].resources[0]: no resource with id 'x'"}},
        testing::LevelErrorCase{"StorageOfAnUnknownKingdom",
                                LogisticsLevel(kFoodStorage + R"("kingdom": "west"})"),
                                {"storages[0].kingdom: no kingdom with id 'west'"}},
        testing::LevelErrorCase{
            "OfferThatPaysNothing",
            LogisticsLevel(kWoodStorage + R"("amount": 0})",
                           kPost + R"("offers": [{"from": [], "to": {"currency": "money", "amount": 5}}]})"),
            {"posts[0].offers[0].from: an offer pays at least one amount (one that pays nothing would trade "
             "for "
             "free)"}},
        testing::LevelErrorCase{
            "OfferThatGivesNothing",
            LogisticsLevel(kWoodStorage + R"("amount": 0})",
                           kPost + R"("offers": [{"from": [{"currency": "wood", "amount": 10}],
                                                           "to": {"currency": "money", "amount": 0}}]})"),
            {"posts[0].offers[0].to.amount: must be greater than 0"}},
        testing::LevelErrorCase{"PostWithoutOffers",
                                LogisticsLevel(kWoodStorage + R"("amount": 0})", kPost + R"("offers": []})"),
                                {"posts[0].offers: a trading post needs at least one offer"}},
        testing::LevelErrorCase{
            "RouteWithoutStorages",
            LogisticsLevel(kWoodStorage + R"("amount": 0})", "", kRoute + R"("storages": []})"),
            {"routes[0].storages: a route calls at one storage at least"}},
        testing::LevelErrorCase{
            "RouteToAnUnknownStorage",
            LogisticsLevel(kWoodStorage + R"("amount": 0})", "", kRoute + R"("storages": ["wood", "y"]})"),
            {"routes[0].storages[1]: no storage with id 'y'"}}),
    testing::LevelErrorCaseName);

// The storages, the post, the route and a house as the level builds them: the wood storage with its
// nodes, capacity and sign beside the popup and its capacity card; the food storage in the east
// kingdom, whose repaint takes its shed; the post's rows; the route's storage; the counted house.
TEST(LogisticsKinds, TheBuildingsStandAsTheLevelDescribesThem) {
    engine::testing::ScopedDataFolder data;
    engine::Engine engine;
    data.Serve(engine.GetWorld());
    // The routes text closes its own array and opens "houses"; the bracket that LogisticsLevel
    // adds after it then closes the houses. That is how a section without a parameter of its own
    // gets into the level.
    const std::string level = LogisticsLevel(
        kWoodStorage + R"("amount": 12}, )" + kFoodStorage +
            R"("kingdom": "east", "workers": {"base": 0, "level": 0}})",
        kPost +
            R"("offers": [{"from": [{"currency": "wood", "amount": 10}], "to": {"currency": "money", "amount": 5}},
                              {"from": [{"currency": "food", "amount": 10}, {"currency": "iron", "amount": 5}],
                               "to": {"currency": "money", "amount": 20}}]})",
        kRoute + R"("storages": ["food"], "kingdom": "east"}], "houses": [{"kind": "house", "id": "h1",
                  "position": [14, 0, 8], "economy": "economy", "style": "red", "kingdom": "east"})",
        R"(, {"kind": "storageCapacityButton", "storage": "wood"})");
    testing::BuildLevel(engine, LogisticsLevelKinds(), level);
    support::StepFrames(engine, 2);
    engine::World& world = engine.GetWorld();

    const std::vector<StorageController*> storages = world.FindObjectsOfType<StorageController>();
    ASSERT_EQ(storages.size(), 2u);
    // Relies on the search returning the storages in level order; the currency check right below
    // would expose a swap.
    StorageController& wood = *storages[0];
    EXPECT_EQ(wood.Currency()->Id(), "wood");
    EXPECT_FLOAT_EQ(wood.StoredAmount(), 12.0f);
    EXPECT_FLOAT_EQ(wood.Capacity(), 50.0f);
    // With a limit the label shows the stored amount and the capacity, here 12 of the base 50; the
    // unlimited food storage below shows its amount alone.
    EXPECT_EQ(wood.CurrencyLabel()->GetText(), "12/50");
    ASSERT_EQ(wood.Resources().size(), 2u);
    EXPECT_EQ(wood.Resources()[0]->GetObject().GetName(), "Tree");
    // The saved entity may sit on the storage's own object or above it. Its id is the level id
    // "wood" with "storage:" in front, which keeps it apart from the currency of the same name.
    const auto* saved = wood.GetObject().GetComponentInParent<SavedEntityImplementation>();
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->Id(), "storage:wood");
    EXPECT_EQ(wood.Style()->GetStyleData()->name, "blue");

    StorageController& food = *storages[1];
    EXPECT_FLOAT_EQ(food.Capacity(), StorageController::UNLIMITED);
    EXPECT_EQ(food.CurrencyLabel()->GetText(), "0");
    ASSERT_NE(food.Kingdom(), nullptr);
    EXPECT_EQ(food.Kingdom()->id, "east");
    EXPECT_EQ(food.Style()->GetStyleData()->name, "red");

    ASSERT_NE(StoragePopup::Instance(), nullptr);
    const auto* capacity = world.FindObjectOfType<StorageCapacityUpgradeButton>(true);
    ASSERT_NE(capacity, nullptr);
    // Pointers are compared, not values: the button has to act on the wood storage's own upgrade,
    // not on an equal copy.
    EXPECT_EQ(capacity->Upgrade(), wood.CapacityUpgrade());

    const auto* post = world.FindObjectOfType<TradeController>();
    ASSERT_NE(post, nullptr);
    ASSERT_EQ(post->Offers().size(), 2u);
    // The second offer costs 10 food and 5 iron, hence two amounts, while the container holds one
    // row per offer however many amounts it has.
    EXPECT_EQ(post->Offers()[1].FromAmounts().size(), 2u);
    EXPECT_EQ(post->ItemsContainer()->GetChildCount(), 2u);

    const auto* route = world.FindObjectOfType<ResourceTransportController>();
    ASSERT_NE(route, nullptr);
    ASSERT_EQ(route->Storages().size(), 1u);
    // The id "food" in the route's entry must have become a link to the very storage found above.
    EXPECT_EQ(route->Storages()[0].Get(), &food);
    EXPECT_FALSE(route->Captured());
    // The route's entry gives no delivery point of its own; this one comes from the "game"
    // section.
    EXPECT_EQ(route->DeliverPosition(), engine::Vector3(0.0f, 0.0f, -20.0f))
        << "the game manager's delivery point";

    const auto* idle = engine::SingleInstance<IdleFramework::IdleManager>::In(world);
    EXPECT_FLOAT_EQ(idle->GetCurrency("houses")->Amount(), 1.0f);
    const KingdomController* east = food.Kingdom();
    // A lower bound, so more things of the kingdom may join the list without breaking the test.
    // The worker template counts even though this storage's workers start at base 0 and level 0.
    EXPECT_GE(east->PaintOnCapture().size(), 4u)
        << "the food shed, the cart, the house and the worker template";
}

}  // namespace
}  // namespace crownfield

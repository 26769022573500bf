/*
 * Builds a small conquest level from JSON text and checks that the kinds turn it into a working
 * kingdom, then that taking its flag changes the world as it should. The texts for the flag,
 * kingdom, banner and monument are pasted into a fixed frame of economy, styles, hero and tiles,
 * and name each other by id. The fixture loads the valid level for the two play tests. The error
 * cases change one detail of the same texts and compare the loader's messages, so an edit to a
 * text can affect both halves.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "content/KindRegistry.h"
#include "content/LevelTestSupport.h"
#include "engine/core/SingleInstance.h"
#include "engine/core/World.h"
#include "engine/platform/ScopedDataFolder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/VirtualCamera.h"
#include "engine/runtime/Engine.h"
#include "game/GameKinds.h"
#include "game/GameManager.h"
#include "idle/CurrencyController.h"
#include "idle/IdleKinds.h"
#include "idle/IdleManager.h"
#include "military/MilitaryKinds.h"
#include "military/StyleController.h"
#include "military/army/ArmyKinds.h"
#include "military/army/FormationController.h"
#include "military/conquest/ConquestKinds.h"
#include "military/conquest/FlagCaptureController.h"
#include "military/conquest/KingdomController.h"
#include "military/conquest/UnlockWithKingdomsController.h"
#include "player/PlayerKinds.h"
#include "support/FrameStepping.h"
#include "tiles/LandTileController.h"
#include "tiles/TileController.h"
#include "tiles/TileKinds.h"
#include "ui/UiKinds.h"

namespace crownfield {
namespace {

using ::testing::Contains;
using ::testing::ElementsAreArray;

// Built afresh on each call, so the fixture, the summary check and the error cases share no
// registry.
KindRegistry ConquestLevelKinds() {
    KindRegistry kinds;
    IdleFramework::RegisterKinds(kinds);
    ui::RegisterKinds(kinds);
    game::RegisterKinds(kinds);
    military::RegisterKinds(kinds);
    tiles::RegisterKinds(kinds);
    player::RegisterKinds(kinds);
    military::army::RegisterKinds(kinds);
    military::conquest::RegisterKinds(kinds);
    return kinds;
}

// The camp is a child of the flag and turns its own flag off, since the kingdom's flag already
// stands there. Its two soldiers are the ones counted in the kingdom's formation.
const std::string kFlag =
    R"({"kind": "kingdomFlag", "id": "east", "position": [10, 0, 2], "style": "red", "duration": 8,
        "zone": {"position": [0, 0, -2]},
        "children": [{"kind": "enemyCamp", "id": "red", "position": [0, 0, 3], "economy": "economy",
                      "style": "red", "flag": false, "soldiers": 2}]})";
// Everything here is named by id: the land is tile "e", while "far" is a locked tile that the flag
// opens and not part of the land. The error cases search this text for exact pieces such as
// ["red"] and [10, 0, 0], so even a change of spacing has to be made there too.
const std::string kKingdom =
    R"({"kind": "kingdom", "id": "kingdom_east", "economy": "economy", "style": "red", "flag": "east",
        "camps": ["red"], "land": ["e"], "banners": ["tower"], "unlockWithFlag": ["far"],
        "camera": {"position": [10, 30, -20], "lookAt": [10, 0, 0]}})";
const std::string kBanner =
    R"({"kind": "banner", "id": "tower", "position": [13, 0, -3], "style": "red", "look": "tower"})";
// A threshold of 1 lets the level's only kingdom raise it. The camera has no delay or transition
// and holds for half a second, so the whole reveal fits into the two seconds the capture test
// waits.
const std::string kMonument =
    R"({"kind": "kingdomUnlock", "id": "monument", "position": [0, 0, 3], "economy": "economy", "threshold": 1,
        "style": "blue", "cameraDelay": 0, "cameraTransitionInDuration": 0, "cameraDuration": 0.5,
        "camera": {"position": [0, 20, -15], "lookAt": [0, 0, 3]}})";

// Open land at the origin, the kingdom's land east of it and a far tile beyond; the economy with the
// soldiers' and kingdoms' currencies, the blue (main) and red styles, the hero, the battle manager.
std::string ConquestLevel(const std::string& flags, const std::string& kingdoms,
                          const std::string& banners = kBanner, const std::string& unlocks = kMonument) {
    // Each argument is pasted between the brackets of a JSON array, so it may hold several objects
    // separated by commas. An object added after kKingdom becomes kingdoms[1], the index its error
    // message then names.
    return R"({
      "economy": {"kind": "economy", "id": "economy", "currencies": [{"id": "soldiers"},
                  {"id": "kingdoms", "icon": "crown"}]},
      "styles": [
        {"kind": "style", "id": "blue", "mainColor": "#2f6fd6", "grassColor": "#7cb342", "main": true},
        {"kind": "style", "id": "red", "mainColor": "#c62828", "secondaryColor": "#4e342e", "grassColor": "#9e9d24"}
      ],
      "game": {"kind": "gameManager", "economy": "economy", "hero": "hero"},
      "hero": {"kind": "hero", "id": "hero", "position": [0, 0, 0]},
      "battle": {"kind": "battleManager", "hero": "hero"},
      "tiles": [
        {"kind": "landTile", "id": "home", "position": [0, 0, 0], "color": "#5e9c36", "unlocked": true,
         "neighbours": {"east": "e"}},
        {"kind": "landTile", "id": "e", "position": [10, 0, 0], "color": "#7cb342", "unlocked": true,
         "neighbours": {"west": "home", "east": "far"}},
        {"kind": "landTile", "id": "far", "position": [20, 0, 0], "color": "#5e9c36", "neighbours": {"west": "e"}}
      ],
      "flags": [)" +
           flags + R"(],
      "banners": [)" +
           banners + R"(],
      "kingdoms": [)" +
           kingdoms + R"(],
      "unlocks": [)" +
           unlocks + R"(]
    })";
}

// Reads "#rrggbb" with two hex digits a channel, starting after the '#': in "#2f6fd6" the red is
// 2f, 47 of 255, about 0.184. The alpha is always 1.
engine::Color Color(const std::string& hex) {
    const auto channel = [&hex](size_t at) {
        return static_cast<float>(std::stoi(hex.substr(at, 2), nullptr, 16)) / 255.0f;
    };
    return {channel(1), channel(3), channel(5), 1.0f};
}

// The tolerance is smaller than one step of a channel (1/255, about 0.004), so a colour off by a
// single step fails. Alpha is not compared.
void ExpectColor(const engine::Color& actual, const std::string& hex) {
    const engine::Color expected = Color(hex);
    EXPECT_NEAR(actual.r, expected.r, 1e-3f) << hex;
    EXPECT_NEAR(actual.g, expected.g, 1e-3f) << hex;
    EXPECT_NEAR(actual.b, expected.b, 1e-3f) << hex;
}

class ConquestKinds : public ::testing::Test {
protected:
    void SetUp() override {
        // The world gets its data folder before the level is built, so objects created by the
        // build already find it.
        data.Serve(engine.GetWorld());
        testing::BuildLevel(engine, ConquestLevelKinds(), ConquestLevel(kFlag, kKingdom));
        support::StepFrames(engine, 2);
        kingdom = World().FindObjectOfType<KingdomController>();
        // A fatal failure in SetUp keeps the test body from running, so the tests can use the
        // kingdom and its flag without checking them again.
        ASSERT_NE(kingdom, nullptr);
        ASSERT_NE(kingdom->Flag(), nullptr);
    }

    engine::World& World() { return engine.GetWorld(); }
    engine::SceneObject& Named(const std::string& name) {
        engine::SceneObject* object = World().FindObjectByName(name);
        // EXPECT and not ASSERT, because googletest allows fatal assertions only in functions that
        // return void.
        EXPECT_NE(object, nullptr) << name;
        return *object;
    }
    // Unlocking this component is how a test takes the flag, without walking the hero into the
    // zone and waiting out the 8 seconds.
    UnlockableController& FlagUnlockable() {
        return *kingdom->Flag()->GetObject().GetComponent<UnlockableController>();
    }
    // Takes the id from the level, so "e" finds the object "Tile e", and returns the renderer of
    // the tile's basic ground, whose drawn colour the tests read.
    engine::render::MeshRenderer& Ground(const std::string& tile) {
        return *Named("Tile " + tile)
                    .GetComponent<LandTileController>()
                    ->BasicTile()
                    ->GetComponent<engine::render::MeshRenderer>();
    }
    // The number of captured kingdoms is kept as a currency, and it is what the monument's
    // threshold is measured against.
    float Kingdoms() { return IdleFramework::IdleManager::Instance()->GetCurrency("kingdoms")->Amount(); }

    // Declared before the engine and so destroyed after it: the folder outlasts the world that
    // uses it.
    engine::testing::ScopedDataFolder data;
    engine::Engine engine;
    // Found in SetUp and owned by the world, so it is valid only as long as the engine.
    KingdomController* kingdom = nullptr;
};

// The kingdom knows its flag, its camp's formation, what its flag opens and everything it repaints; its
// land is drawn in the kingdom's grass; its zone sits under the flag with the camp, the hint as wide as
// the far tile's distance asks; its shot waits switched off.
TEST_F(ConquestKinds, AKingdomIsWiredToItsFlagCampLandBannersAndTiles) {
    EXPECT_EQ(kingdom->id, "kingdom_east");
    ASSERT_EQ(kingdom->Formations().size(), 1u);
    EXPECT_EQ(kingdom->Formations()[0]->Soldiers().size(), 2u);
    ASSERT_EQ(kingdom->UnlockWithFlag().size(), 1u);
    EXPECT_EQ(kingdom->UnlockWithFlag()[0].Get(), Named("Tile far").GetComponent<TileController>());
    // The handles are turned into plain pointers so that the matcher can compare them by address.
    // Contains lets the kingdom repaint other things as well.
    std::vector<const StyleController*> painted;
    for (const auto& styled : kingdom->PaintOnCapture())
        painted.push_back(styled.Get());
    EXPECT_THAT(painted, Contains(Named("Banner tower").GetComponentInChildren<StyleController>()));
    EXPECT_THAT(painted, Contains(Ground("e").GetObject().GetComponent<StyleController>()));
    EXPECT_THAT(painted, Contains(kingdom->Flag()->GetObject().GetComponentInChildren<StyleController>()));
    for (const auto& soldier : kingdom->Formations()[0]->Soldiers())
        EXPECT_THAT(painted, Contains(soldier->GetObject().GetComponent<StyleController>()));
    // This is the red style's grass. The tile itself declares #7cb342, so the kingdom's style must
    // have replaced the tile's own colour.
    ExpectColor(Ground("e").GetDrawnColor(0), "#9e9d24");
    EXPECT_EQ(Named("Tile e").GetComponent<LandTileController>()->ConnectedKingdom(), kingdom);

    auto* zone = kingdom->Flag()->GetObject().GetComponentInChildren<FlagCaptureController>();
    ASSERT_NE(zone, nullptr);
    EXPECT_EQ(zone->Kingdom(), kingdom);
    EXPECT_FLOAT_EQ(zone->duration, 8.0f);
    // From the flag at (10, 0, 2) to the far tile at (20, 0, 0) is the square root of 104, about
    // 10.2, which makes a hint scale of about 40.4.
    const float farthest =
        engine::Vector3::Distance(kingdom->FlagPosition(), Named("Tile far").GetTransform().GetPosition());
    EXPECT_NEAR(zone->HintScale(), 2.0f * farthest + 20.0f, 1e-3f);
    EXPECT_TRUE(Named("Enemy Camp red").IsActiveInHierarchy());
    EXPECT_EQ(Named("Enemy Camp red").FindChild("Content")->FindChild("Flag"), nullptr)
        << "it stands by the kingdom's";
    // Being under the locked state, the camp needs no switch of its own: when that object is
    // turned off, everything below it goes too.
    EXPECT_EQ(Named("Enemy Camp red").GetParent(), FlagUnlockable().LockedState())
        << "the camp leaves with the zone";
    ASSERT_NE(kingdom->VirtualCamera(), nullptr);
    EXPECT_NE(kingdom->VirtualCamera()->GetComponent<engine::render::VirtualCamera>(), nullptr);
    EXPECT_FALSE(kingdom->VirtualCamera()->IsActiveSelf());
    // No kingdom is captured yet, so the count of 0 is below the threshold and the monument's
    // content stays hidden.
    EXPECT_FALSE(Named("Kingdom Unlock monument")
                     .GetComponent<UnlockWithKingdomsController>()
                     ->Content()
                     ->IsActiveSelf());
}

// Taking the flag captures the kingdom: the zone and the camp leave play, the pole wears its crown,
// the land and the banner turn blue, the land takes its captured look, and the count of one reveals the
// monument.
TEST_F(ConquestKinds, TakingTheFlagCapturesTheKingdomAndRaisesTheMonument) {
    FlagUnlockable().Unlock();
    // The count, the camp, the zone and the crown are checked before any frame runs: they have to
    // change within the unlock itself.
    EXPECT_FLOAT_EQ(Kingdoms(), 1.0f);
    EXPECT_FALSE(Named("Enemy Camp red").IsActiveInHierarchy());
    // The zone is switched off by now, so the search is told to include inactive objects.
    EXPECT_FALSE(kingdom->Flag()
                     ->GetObject()
                     .GetComponentInChildren<FlagCaptureController>(true)
                     ->IsActiveAndEnabled());
    EXPECT_TRUE(FlagUnlockable().UnlockedState()->IsActiveSelf());
    // Repainting and the monument's reveal take time, so colours and scale are read only after
    // this wait.
    support::StepSeconds(engine, 2.0f);
    // The blue style's grass, in place of the red style's #9e9d24 drawn before the capture.
    ExpectColor(Ground("e").GetDrawnColor(0), "#7cb342");
    const auto* tower = Named("Banner tower").GetComponentInChildren<StyleController>();
    EXPECT_EQ(tower->GetStyleData()->name, "blue");
    EXPECT_TRUE(Named("Tile e").GetComponent<LandTileController>()->Captured());
    const auto* monument = Named("Kingdom Unlock monument").GetComponent<UnlockWithKingdomsController>();
    EXPECT_TRUE(monument->Unlocked());
    EXPECT_TRUE(monument->Content()->IsActiveSelf());
    // Full size, so the reveal has finished and not merely begun.
    EXPECT_NEAR(monument->Content()->GetTransform().GetLocalScale().x, 1.0f, 1e-3f);

    // The summary reads the state from the world, so a new registry can describe a level that
    // another one built.
    KindRegistry kinds = ConquestLevelKinds();
    EXPECT_THAT(kinds.Summary().Collect(World()), Contains("kingdoms captured: kingdom_east (1 of 1)"));
}

class ConquestKindErrors : public ::testing::TestWithParam<testing::LevelErrorCase> {};

// Messages must match in number, order and text, so one mistake in a level may not draw further
// errors after it.
TEST_P(ConquestKindErrors, ReportExactlyTheseErrors) {
    EXPECT_THAT(testing::LoadErrors(ConquestLevelKinds(), GetParam().level),
                ElementsAreArray(GetParam().expected));
}

// Changes only the first match, in a copy, so the shared texts stay intact. `from` must occur in
// the text: otherwise find returns npos and replace throws std::out_of_range, so a case cannot
// quietly test an unchanged level.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    text.replace(text.find(from), from.size(), to);
    return text;
}

// Each case breaks one thing in a level that otherwise loads, and the message gives its path with
// indexes from zero: the unknown camp "y" is second in its list, so it is camps[1]. Limits differ
// between fields: a duration must only not be negative, while a threshold must be above 0. The
// first string of a case becomes part of the test's name, so it has to be unique and hold no
// spaces.
INSTANTIATE_TEST_SUITE_P(
    Kinds, ConquestKindErrors,
    ::testing::Values(
        testing::LevelErrorCase{
            "AFlagNobodyDeclared",
            ConquestLevel(kFlag, kKingdom + R"(, {"kind": "kingdom", "id": "north", "economy": "economy",
                                                  "style": "red", "flag": "x"})"),
            {"kingdoms[1].flag: no flag with id 'x'"}},
        testing::LevelErrorCase{"ACampNobodyDeclared",
                                ConquestLevel(kFlag, Replaced(kKingdom, R"(["red"])", R"(["red", "y"])")),
                                {"kingdoms[0].camps[1]: no camp with id 'y'"}},
        testing::LevelErrorCase{"LandNobodyDeclared",
                                ConquestLevel(kFlag, Replaced(kKingdom, R"(["e"])", R"(["g9"])")),
                                {"kingdoms[0].land[0]: no tile with id 'g9'"}},
        testing::LevelErrorCase{
            "ACaptureOfNegativeTime",
            ConquestLevel(Replaced(kFlag, R"("duration": 8)", R"("duration": -1)"), kKingdom),
            {"flags[0].duration: must not be negative"}},
        testing::LevelErrorCase{"AShotLookingAtItself",
                                ConquestLevel(kFlag, Replaced(kKingdom, "[10, 0, 0]", "[10, 30, -20]")),
                                {"kingdoms[0].camera.lookAt: must differ from position"}},
        testing::LevelErrorCase{"AMonumentForNoKingdoms",
                                ConquestLevel(kFlag, kKingdom, kBanner,
                                              Replaced(kMonument, R"("threshold": 1)", R"("threshold": 0)")),
                                {"unlocks[0].threshold: must be greater than 0"}},
        testing::LevelErrorCase{
            "ABannerOfAnUnknownLook",
            ConquestLevel(kFlag, kKingdom, Replaced(kBanner, R"("look": "tower")", R"("look": "castle")")),
            {"banners[0].look: expected one of 'pennant', 'tower', 'tent', got 'castle'"}}),
    testing::LevelErrorCaseName);

}  // namespace
}  // namespace crownfield

/*
 * Starts the default level as a running game does, through the loading scene and then the game
 * scene, and checks the world that comes out. The fixture steps the engine until loading is done,
 * so each test begins with the game scene active. Most tests then collect the tiles by id and
 * compare map positions, neighbour links, unlock zones and drawn ground with the expected layout;
 * others check the camera, the light and the title. One derived fixture plants a save record
 * first, which must happen before the scenes load.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>

#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "game/LoadingManager.h"
#include "idle/DefaultEconomy.h"
#include "idle/EconomyScene.h"
#include "idle/FormatCoins.h"
#include "idle/IdleManager.h"
#include "scenes/DefaultLevel.h"
#include "scenes/GameScenes.h"
#include "tiles/BridgeController.h"
#include "tiles/LandTileController.h"
#include "tiles/TileController.h"
#include "tiles/TileUnlockInteractionTrigger.h"

namespace crownfield {
namespace {

using engine::render::Camera;
using engine::render::MeshRenderer;

// The default level, loaded through the game's own scenes as the game starts it.
class DefaultLevelTest : public ::testing::Test {
protected:
    // A fatal failure in here keeps the test body from running, so the tests can rely on a loaded
    // game scene. The data folder is attached to the world first, ahead of any scene that might
    // read saved progress.
    void SetUp() override {
        data.Serve(engine.GetWorld());
        LevelLoadResult loaded = LoadDefaultLevel();
        ASSERT_TRUE(loaded.Succeeded()) << loaded.ErrorText();
        RegisterGameScenes(world(), loaded.level);
        world().Scenes().LoadScene(kLoadingSceneIndex);
        engine.Step(1.0f / 60.0f);
        // The wait is bounded at 300 frames, 5 seconds of game time, so a load that never finishes
        // fails at the asserts below and does not hang the run.
        for (int frame = 0; frame < 300 && !LoadingManager::IsDone(); ++frame)
            engine.Step(1.0f / 60.0f);
        ASSERT_NE(world().Scenes().GetActiveScene(), nullptr);
        ASSERT_EQ(world().Scenes().GetActiveScene()->GetBuildIndex(), kGameSceneIndex);
    }
    engine::World& world() { return engine.GetWorld(); }
    void step() { engine.Step(1.0f / 60.0f); }
    // The drawn ground of a tile (a bridge's deck), shown while it is unlocked.
    static MeshRenderer* GroundOf(const TileController& tile) {
        // Passing true includes inactive children. Without it, the ground of a locked tile, whose
        // unlocked state is hidden, would not be found.
        return tile.UnlockedState()->GetComponentInChildren<MeshRenderer>(true);
    }
    // The map is keyed by id, so tiles that shared an id would collapse into one entry and lower
    // the count. The pointers belong to the world and hold only while the game scene stays loaded.
    std::map<std::string, TileController*> TilesById() {
        std::map<std::string, TileController*> tiles;
        for (TileController* tile : world().FindObjectsOfType<TileController>())
            tiles[tile->GetId()] = tile;
        return tiles;
    }

    // The game's save record and settings go to a folder of the test's own.
    IdleFramework::testing::ScopedDataFolder data;
    // Declared after the data folder, so it is destroyed before it: the folder outlives the world
    // that uses it.
    engine::Engine engine;
};

// A player of a version that saved the economy's level and XP under a fixed id keeps them: the entry
// moves to the id derived from the level ("economy:economy") and is written back under it.
class DefaultLevelWithAnOlderRecordTest : public DefaultLevelTest {
protected:
    // The record has to be on disk before the base SetUp runs, because that is where the economy
    // is loaded. Written afterwards, it would come too late to be picked up.
    void SetUp() override {
        data.WriteFile(IdleFramework::testing::kRecordFile,
                       std::string(R"({"entities":{")") + IdleFramework::DefaultEconomy::MANAGER_SAVE_ID +
                           R"(":{"data":{"xp":3.0,"level":2}}}})");
        DefaultLevelTest::SetUp();
    }
};

TEST_F(DefaultLevelWithAnOlderRecordTest, TheEconomyKeepsTheLevelSavedUnderItsFormerId) {
    IdleFramework::IdleManager* economy = IdleFramework::IdleManager::Instance();
    ASSERT_NE(economy, nullptr);
    EXPECT_EQ(economy->CurrentLevel(), 2);
    EXPECT_FLOAT_EQ(economy->CurrentXp(), 3.0f);

    // One more XP turns 3.0 into 4.0, so the record written by the game can be told from the one
    // planted in SetUp. The level stays at 2, as 4 XP is not enough for the next one.
    economy->AddXp(1.0f);
    // Saving at once lets the file be read on the next line, with no frames stepped in between.
    economy->SaveManager()->SaveNow();
    const std::string stored = data.ReadFile(IdleFramework::testing::kRecordFile);
    EXPECT_NE(stored.find(R"("economy:economy":{"data":{"xp":4.0,"level":2)"), std::string::npos) << stored;
    // The entry must be moved, not copied: the former id may not turn up anywhere in the stored
    // text.
    EXPECT_EQ(stored.find(IdleFramework::DefaultEconomy::MANAGER_SAVE_ID), std::string::npos) << stored;
}

TEST_F(DefaultLevelTest, HasASevenByFiveMapOfDrawnTilesAcrossARiver) {
    std::map<std::string, TileController*> tiles = TilesById();
    ASSERT_EQ(tiles.size(), 32u) << "7 by 5, less 3 squares of river";
    // The ids are a column letter and a row number, with d3 at the origin. For a1 the expected
    // position is x = 10 * (0 - 3) = -30 and z = 10 * (1 - 3) = -20.
    for (char column = 'a'; column <= 'g'; ++column) {
        for (int row = 1; row <= 5; ++row) {
            const std::string id = std::string(1, column) + std::to_string(row);
            // The river is crossed by the bridge on f3 and the one its construction site builds on f1.
            const bool river = column == 'f' && row != 3 && row != 1;
            // This stops the test on a missing tile before the lookup below, where operator[]
            // would insert a null pointer for an unknown id.
            ASSERT_EQ(tiles.contains(id), !river) << id;
            if (river)
                continue;
            const TileController* tile = tiles[id];
            const engine::Vector3 at = tile->GetTransform().GetPosition();
            EXPECT_FLOAT_EQ(at.x, 10.0f * static_cast<float>(column - 'd')) << id;
            EXPECT_FLOAT_EQ(at.z, 10.0f * static_cast<float>(row - 3)) << id;
            MeshRenderer* ground = GroundOf(*tile);
            ASSERT_NE(ground, nullptr) << id;
            EXPECT_NE(ground->GetMesh(), nullptr) << id;
            EXPECT_EQ(ground->MaterialCount(), 1u) << id;
            // Both looks are checked on every tile, whichever one is showing, so the search has to
            // include inactive objects here too.
            EXPECT_NE(tile->LockedState()->GetComponentInChildren<MeshRenderer>(true), nullptr) << id;
        }
    }
}

TEST_F(DefaultLevelTest, NeighboursAreMutualAndOneTileApart) {
    const float spacing = TileController::STANDARD_SIZE;
    // Counts each edge from both of its ends. The 48 edges between adjoining tiles therefore give
    // 96 links.
    int links = 0;
    for (const auto& [id, tile] : TilesById()) {
        for (Direction direction : kDirections) {
            const int d = static_cast<int>(direction);
            TileController* other = tile->Neighbor(direction);
            if (other == nullptr)
                continue;
            ++links;
            EXPECT_EQ(other->Neighbor(Opposite(direction)), tile) << id << " " << d;
            engine::Vector3 offset = other->GetTransform().GetPosition() - tile->GetTransform().GetPosition();
            // Height is dropped, so only the distance on the ground plane counts and tiles may
            // stand at different levels.
            offset.y = 0.0f;
            EXPECT_LT(engine::Vector3::Distance(offset, UnitVector(direction) * spacing), 1e-4f)
                << id << " " << d;
        }
    }
    // Rows 2, 4 and 5 have 4 links each west of the river; rows 1 and 3 have 6 over their bridges; every
    // column but the river's has 4.
    EXPECT_EQ(links, 2 * (3 * 4 + 2 * 6 + 6 * 4)) << "every edge between land is linked both ways";
}

// The game's distances are measured against the tile: a tile's neighbour is looked for a little past its
// edge, 5.2 from its centre, with a probe of radius 0.09. On the default level that probe must touch the
// neighbour's ground and nothing of the tile's own.
TEST_F(DefaultLevelTest, TilesAreTenUnitsAcrossSoAProbeJustPastTheEdgeLandsOnTheNeighbour) {
    // Half a tile is 5, so the probe's centre is 0.2 beyond the edge. It is then 10 - 5.2 = 4.8
    // from the neighbour's centre, which leaves a margin of 0.2 inside a ground 10 wide, more than
    // the probe's radius of 0.09.
    constexpr float kProbeDistance = 5.2f;
    constexpr float kProbeRadius = 0.09f;
    // How far `point` lies inside the square of ground of `tile` (negative: outside), on the ground plane.
    const auto inside = [](const TileController& tile, const engine::Vector3& point) {
        const MeshRenderer* ground = GroundOf(tile);
        // The mesh bounds are moved by the ground's position only, so the result holds for ground
        // that is neither rotated nor scaled.
        const engine::Vector3 centre =
            ground->GetTransform().GetPosition() + ground->GetMesh()->bounds.Center();
        const engine::Vector3 half = ground->GetMesh()->bounds.Size() * 0.5f;
        // The smaller of the two margins decides: a point outside on one axis gives a negative
        // result however far inside it is on the other.
        return std::min(half.x - std::abs(point.x - centre.x), half.z - std::abs(point.z - centre.z));
    };
    int probes = 0;
    for (const auto& [id, tile] : TilesById()) {
        for (Direction direction : kDirections) {
            const int d = static_cast<int>(direction);
            TileController* neighbour = tile->Neighbor(direction);
            if (neighbour == nullptr)
                continue;
            ++probes;
            engine::Vector3 offset =
                neighbour->GetTransform().GetPosition() - tile->GetTransform().GetPosition();
            offset.y = 0.0f;
            // Measured against a literal 10, not the tile size constant, so a change of that
            // constant alone cannot hide a change in the layout.
            EXPECT_LT(engine::Vector3::Distance(offset, UnitVector(direction) * 10.0f), 1e-4f)
                << id << " " << d;
            const engine::Vector3 probe =
                tile->GetTransform().GetPosition() + UnitVector(direction) * kProbeDistance;
            EXPECT_GT(inside(*neighbour, probe), kProbeRadius) << id << " " << d;
            // The whole probe must clear the tile's own ground, so its centre has to be outside by
            // more than the radius, not just past the edge.
            EXPECT_LT(inside(*tile, probe), -kProbeRadius) << id << " " << d << " misses its own ground";
        }
    }
    // Without any neighbours the loops above would check nothing and still pass.
    EXPECT_GT(probes, 0);
}

TEST_F(DefaultLevelTest, NeighbouringTilesHaveDifferentGreens) {
    for (const auto& [id, tile] : TilesById()) {
        // A bridge is skipped as the tile under test, but its colour is still compared when it is
        // the neighbour, as f3 is for e3.
        if (tile->GetObject().GetComponentInChildren<BridgeController>() != nullptr)
            continue;  // wooden
        const engine::Color own = GroundOf(*tile)->GetColor(0);
        EXPECT_GT(own.g, own.r) << id << " is green";
        EXPECT_GT(own.g, own.b) << id << " is green";
        // Links are mutual, so looking north and east alone meets each adjoining pair once.
        for (Direction direction : {Direction::N, Direction::E}) {
            TileController* neighbour = tile->Neighbor(direction);
            if (neighbour == nullptr)
                continue;
            EXPECT_NE(GroundOf(*neighbour)->GetColor(0), own) << id;
        }
    }
}

// The middle 3 by 3 is open; every other tile is locked and priced in a zone beside land that opens
// before it: the ring around the middle at once, the next tiles after 2 unlocks, the far ones after 5.
// The bridge on f1 has no price of its own: its construction site opens it.
TEST_F(DefaultLevelTest, TheMiddleIsOpenAndEveryOtherTileIsPricedBesideLandThatOpensFirst) {
    // Gives the zones one more frame after loading before their offers and labels are read.
    step();
    // Reads the id as one letter and one digit, which holds for this map. Columns c to e and rows
    // 2 to 4 make the nine open tiles.
    const auto inMiddle = [](const std::string& id) {
        return id[0] >= 'c' && id[0] <= 'e' && id[1] >= '2' && id[1] <= '4';
    };
    // The far tiles are listed by hand because the expected wait is not worked out from distance.
    // The 32 tiles divide into 9 open, the f1 bridge, 10 beside the middle, 6 that wait for 2
    // unlocks and these 6 that wait for 5.
    const std::set<std::string> farthest{"a1", "a5", "g1", "g2", "g4", "g5"};
    for (const auto& [id, tile] : TilesById()) {
        SCOPED_TRACE(id);
        auto* zone = tile->GetObject().GetComponentInChildren<TileUnlockInteractionTrigger>(true);
        if (inMiddle(id) || id == "f1") {
            EXPECT_EQ(tile->Unlocked(), inMiddle(id));
            EXPECT_EQ(zone, nullptr);
            continue;
        }
        EXPECT_FALSE(tile->Unlocked());
        ASSERT_NE(zone, nullptr);
        EXPECT_GE(zone->ScaledPrice(), 50.0f);
        EXPECT_LE(zone->ScaledPrice(), 400.0f);
        // Only tiles that share an edge with the middle count. b1 meets c2 at a corner, so it is
        // not beside the middle and waits for 2 unlocks.
        bool besideTheMiddle = false;
        for (Direction side : kDirections) {
            if (const TileController* neighbour = tile->Neighbor(side))
                besideTheMiddle = besideTheMiddle || inMiddle(neighbour->GetId());
        }
        const float required = besideTheMiddle ? 0.0f : farthest.contains(id) ? 5.0f : 2.0f;
        EXPECT_FLOAT_EQ(zone->tilesRequiredToUnlock, required);
        // Nothing has been unlocked by play yet, so only the zones that require 0 unlocks can be
        // on offer.
        EXPECT_EQ(zone->Offered(), besideTheMiddle) << "offered beside open land only";
        // The zone sits on the edge towards a neighbour.
        const engine::Vector3 offset =
            zone->GetTransform().GetPosition() - tile->GetTransform().GetPosition();
        bool facesANeighbour = false;
        for (Direction side : kDirections) {
            // The edge's midpoint is half a tile from the centre, 5 units on a tile of size 10.
            // The zone must match it on both axes and a neighbour must exist on that side, so a
            // zone facing the outer border or the river fails.
            const engine::Vector3 towards = UnitVector(side) * (tile->GetSize() * 0.5f);
            if (tile->Neighbor(side) != nullptr && std::abs(offset.x - towards.x) < 1e-3f &&
                std::abs(offset.z - towards.z) < 1e-3f)
                facesANeighbour = true;
        }
        EXPECT_TRUE(facesANeighbour);
        ASSERT_NE(zone->CostLabel(), nullptr);
        // A zone that still waits shows its progress, such as "0/2" or "0/5", with the tile icon.
        // One that can be bought shows its price with the coin icon.
        if (required > 0.0f) {
            EXPECT_EQ(zone->CostLabel()->GetText(), "0/" + std::to_string(static_cast<int>(required)));
            EXPECT_TRUE(zone->TileIcon()->IsActiveSelf());
        } else {
            EXPECT_EQ(zone->CostLabel()->GetText(), IdleFramework::FormatCoins(zone->ScaledPrice()));
            EXPECT_TRUE(zone->CoinIcon()->IsActiveSelf());
        }
    }
}

TEST_F(DefaultLevelTest, EveryLandTileHasAPathAndTheRiverABridge) {
    for (const auto& [id, tile] : TilesById()) {
        SCOPED_TRACE(id);
        const auto* land = tile->GetObject().GetComponent<LandTileController>();
        if (id[0] == 'f') {
            EXPECT_EQ(land, nullptr);
            EXPECT_NE(tile->GetObject().GetComponentInChildren<BridgeController>(), nullptr);
            continue;
        }
        ASSERT_NE(land, nullptr);
        ASSERT_NE(land->PathContainer(), nullptr);
        // Counts the path variants switched on by their own flag, whatever the state of their
        // parents, so locked tiles can be checked as well. Exactly one may show: none would leave
        // a gap and two would overlap.
        int shown = 0;
        for (const engine::SceneObject* variant : land->PathContainer()->GetChildren())
            shown += variant->IsActiveSelf() ? 1 : 0;
        EXPECT_EQ(shown, 1);
    }
    const engine::SceneObject* water = world().FindObjectByName("Water");
    ASSERT_NE(water, nullptr);
    // The river runs along column f, two columns east of d, which puts the water at x = 20.
    EXPECT_FLOAT_EQ(water->GetTransform().GetPosition().x, 10.0f * ('f' - 'd'));
}

TEST_F(DefaultLevelTest, TheMainCameraLooksDownAtTheMiddleAndSeesTheWholeField) {
    Camera* camera = Camera::Main(world());
    ASSERT_NE(camera, nullptr);
    EXPECT_TRUE(camera->GetObject().CompareTag(Camera::kMainCameraTag));
    // Fixes the screen size so that the pixel numbers below hold: the centre of 1280 by 720 is
    // (640, 360).
    camera->SetScreenSize(1280, 720);
    // The result is empty when the line of sight through that pixel does not meet the ground, so
    // it is tested before it is used.
    std::optional<engine::Vector3> middle = camera->ScreenPointToGround({640.0f, 360.0f});
    ASSERT_TRUE(middle.has_value());
    EXPECT_LT(engine::Vector3::Distance(*middle, {0, 0, 0}), 0.5f);
    // For a direction of length 1, a y below -0.5 means the camera points more than 30 degrees
    // below the horizontal.
    EXPECT_LT(camera->GetTransform().Forward().y, -0.5f) << "tilted top-down";
    for (const engine::Vector3& corner :
         {engine::Vector3{-25.0f, 0, -25.0f}, engine::Vector3{25.0f, 0, -25.0f},
          engine::Vector3{-25.0f, 0, 25.0f}, engine::Vector3{25.0f, 0, 25.0f}}) {
        engine::Vector3 screen = camera->WorldToScreenPoint(corner);
        // Depth is checked along with x and y, since a point behind the camera can also project to
        // coordinates within the screen.
        EXPECT_GT(screen.z, 0.0f);
        EXPECT_GT(screen.x, 0.0f);
        EXPECT_LT(screen.x, 1280.0f);
        EXPECT_GT(screen.y, 0.0f);
        EXPECT_LT(screen.y, 720.0f);
    }
}

TEST_F(DefaultLevelTest, HasOneLightShiningDownAndDecorationsOnTheTiles) {
    ASSERT_EQ(world().FindObjectsOfType<engine::render::Light>().size(), 1u);
    EXPECT_LT(engine::render::Light::Main(world())->GetDirection().y, -0.5f);
    int decorations = 0;
    for (const auto& [id, tile] : TilesById()) {
        // Looks only at direct children of the unlocked state, so a decoration nested deeper is
        // not counted.
        for (engine::SceneObject* child : tile->UnlockedState()->GetChildren()) {
            if (child->GetName() == "Tree" || child->GetName() == "Rock" || child->GetName() == "Flag") {
                ++decorations;
                EXPECT_FALSE(child->GetComponentsInChildren<MeshRenderer>(true).empty()) << child->GetName();
            }
        }
    }
    EXPECT_GE(decorations, 5);
    // The count above could be reached with one sort of decoration alone; these lookups make sure
    // that each of the three occurs.
    EXPECT_NE(world().FindObjectByName("Flag"), nullptr);
    EXPECT_NE(world().FindObjectByName("Tree"), nullptr);
    EXPECT_NE(world().FindObjectByName("Rock"), nullptr);
}

TEST_F(DefaultLevelTest, TheHeadsUpCanvasShowsTheTitleInTheTopLeftCorner) {
    std::vector<engine::ui::Canvas*> canvases = world().FindObjectsOfType<engine::ui::Canvas>();
    // Removes the canvases placed in the world from the local list only; the scene is not changed.
    std::erase_if(canvases, [](const engine::ui::Canvas* canvas) { return canvas->IsWorldSpace(); });
    ASSERT_EQ(canvases.size(), 1u) << "one canvas on the screen; signs in the world aside";
    engine::ui::Text* title = canvases[0]->GetObject().GetComponentInChildren<engine::ui::Text>();
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->GetText(), "Crownfield");
    engine::ui::Image* panel = canvases[0]->GetObject().GetComponentInChildren<engine::ui::Image>();
    ASSERT_NE(panel, nullptr);
    engine::ui::Rect rect = panel->GetObject().GetComponent<engine::ui::RectTransform>()->GetScreenRect();
    EXPECT_GT(rect.width, 50.0f);
    EXPECT_GT(rect.height, 20.0f);
    // Screen y grows upwards, so x below 640 and y above 360 together mean the upper left quarter
    // of a 1280 by 720 screen.
    EXPECT_GT(rect.x, 0.0f);
    EXPECT_LT(rect.XMax(), 640.0f);
    EXPECT_GT(rect.y, 360.0f);
    EXPECT_LT(rect.YMax(), 720.0f);
    engine::ui::Rect titleRect =
        title->GetObject().GetComponent<engine::ui::RectTransform>()->GetScreenRect();
    EXPECT_FLOAT_EQ(titleRect.width, rect.width) << "the title fills its panel";
    EXPECT_FLOAT_EQ(titleRect.y, rect.y);
}

}  // namespace
}  // namespace crownfield

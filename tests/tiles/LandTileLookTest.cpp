/*
 * Checks which path variant a land tile shows, how far the path container is turned, and how both
 * change when the tile's kingdom is captured. The fixture builds a tile with a path container
 * holding three variants and a plain tile, and a kingdom that stays unconnected until a test links
 * it. Tests set the public path fields first, step one frame, and then read the active flags and
 * the container's local turn.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/math/Quaternion.h"
#include "engine/runtime/Engine.h"
#include "support/FrameStepping.h"
#include "tiles/IKingdom.h"
#include "tiles/LandTileController.h"

namespace crownfield {
namespace {

// Stands in for the kingdom a tile belongs to.
class StandInKingdom : public engine::Component, public IKingdom {
public:
    bool captured = false;
    engine::Event<> onCapture;

    bool Captured() const override { return captured; }
    engine::Event<>& OnCapture() override { return onCapture; }
    // The flag is set before the event goes out, so a listener that asks Captured() during the
    // call already gets true.
    void Capture() {
        captured = true;
        onCapture.Invoke();
    }
};

// A land tile turned a quarter in the world, with three path variants and its plain tile.
class LandTileLookTest : public ::testing::Test {
protected:
    LandTileLookTest() {
        engine::World& world = engine.GetWorld();
        engine::SceneObject& tile = world.CreateObject("Tile");
        tile.GetTransform().SetLocalEulerAngles({0, 90, 0});
        paths = &world.CreateObject("Path", &tile);
        // The creation order gives the index the tests use: 0 is Straight, 1 is Corner, 2 is
        // Cross.
        for (const char* name : {"Straight", "Corner", "Cross"})
            variants.push_back(&world.CreateObject(name, paths));
        plain = &world.CreateObject("Ground", paths);
        land = &tile.AddComponent<LandTileController>();
        land->SetPathContainer(paths);
        land->SetBasicTile(plain);
        kingdom = &world.CreateObject("Kingdom").AddComponent<StandInKingdom>();
    }

    std::vector<bool> Shown() const {
        std::vector<bool> shown;
        for (const engine::SceneObject* variant : variants)
            shown.push_back(variant->IsActiveSelf());
        return shown;
    }
    float PathTurn() const { return paths->GetTransform().GetLocalEulerAngles().y; }
    void Frame() { support::StepFrames(engine, 1); }

    engine::Engine engine;
    engine::SceneObject* paths = nullptr;
    std::vector<engine::SceneObject*> variants;
    engine::SceneObject* plain = nullptr;
    LandTileController* land = nullptr;
    StandInKingdom* kingdom = nullptr;
};

// Brings an angle into the range from 0 up to 360, so that equal turns compare equal: -90 becomes
// -90 + 360 = 270, and 270 becomes 630 and then 270 again.
float Angle(float degrees) {
    return std::fmod(std::fmod(degrees, 360.0f) + 360.0f, 360.0f);
}

TEST_F(LandTileLookTest, ShowsTheChosenVariantTurnedByQuarterTurnsWhileThePlainTileKeepsStill) {
    land->pathType = 1;
    land->pathOrientation = 3;
    Frame();
    EXPECT_EQ(Shown(), (std::vector<bool>{false, true, false}));
    EXPECT_NEAR(Angle(PathTurn()), 270.0f, 0.01f);
    const engine::Quaternion still = plain->GetTransform().GetRotation();
    // A quaternion and its negative describe the same rotation, so the sign of w is dropped; a
    // size of 1 means no rotation.
    EXPECT_NEAR(std::abs(still.w), 1.0f, 1e-4f) << "no world rotation, though tile and path turn";
}

TEST_F(LandTileLookTest, SwitchesToTheCapturedVariantAtTheCapture) {
    land->SetConnectedKingdom(kingdom);
    land->pathType = 0;
    land->capturedPathType = 2;
    land->capturedPathOrientation = 1;
    Frame();
    EXPECT_EQ(Shown(), (std::vector<bool>{true, false, false}));
    EXPECT_FALSE(land->Captured());

    kingdom->Capture();
    // No frame is stepped after the capture, so the switch has to happen inside the event call.
    EXPECT_TRUE(land->Captured());
    EXPECT_EQ(Shown(), (std::vector<bool>{false, false, true}));
    EXPECT_NEAR(Angle(PathTurn()), 90.0f, 0.01f);
}

TEST_F(LandTileLookTest, StartsCapturedWhenItsKingdomAlreadyIs) {
    // The flag is set without firing the event, so the tile has to ask for the state itself.
    kingdom->captured = true;
    land->SetConnectedKingdom(kingdom);
    land->capturedPathType = 2;
    Frame();
    EXPECT_EQ(Shown(), (std::vector<bool>{false, false, true}));
}

TEST_F(LandTileLookTest, AVariantPastTheLastHidesThemAll) {
    // Three variants have the indices 0 to 2, so 3 is the first one past the end.
    land->pathType = 3;
    Frame();
    EXPECT_EQ(Shown(), (std::vector<bool>{false, false, false}));
}

}  // namespace
}  // namespace crownfield

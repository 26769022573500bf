/*
 * Checks fast travel between the home station and a captured kingdom, in a running game and across
 * a restart. Small lookups tie the parts together: a kingdom is found by id, its station below the
 * object it holds, and its place on the map by the kingdom it points to. Land is opened and
 * kingdoms are captured by direct calls, so no walking, paying or fighting is involved. The first
 * test then goes through station, popup, map button and ride in that order; the second compares a
 * captured kingdom with one that is not.
 */
#include <gtest/gtest.h>

#include <string>

#include "DefaultLevelGame.h"
#include "engine/core/World.h"
#include "engine/platform/TempFolder.h"
#include "engine/ui/Text.h"
#include "military/conquest/KingdomController.h"
#include "player/PlayerController.h"
#include "player/travel/FastTravelController.h"
#include "player/travel/FastTravelManager.h"
#include "player/travel/FastTravelPopup.h"
#include "player/travel/MinimapLocationController.h"
#include "tiles/TileController.h"

namespace crownfield {
namespace {

// Height is left out: points 3 apart in x, 4 in z and 10 in y are 5 apart.
float FlatDistance(const engine::Vector3& a, const engine::Vector3& b) {
    return engine::Vector2{a.x - b.x, a.z - b.z}.Magnitude();
}

// Unlocks without payment. An id that matches no tile changes nothing and reports nothing.
void Open(engine::World& world, const std::string& id) {
    for (TileController* tile : world.FindObjectsOfType<TileController>(true))
        if (tile->GetId() == id)
            tile->SetUnlocked(true);
}

KingdomController* Kingdom(engine::World& world, const std::string& id) {
    for (KingdomController* kingdom : world.FindObjectsOfType<KingdomController>(true))
        if (kingdom->id == id)
            return kingdom;
    return nullptr;
}

// Null either when the kingdom has no station object or when that object holds no controller.
// Inactive ones are found too, so a station can be inspected while its land is closed.
const FastTravelController* StationOf(const KingdomController& kingdom) {
    const engine::SceneObject* station = kingdom.FastTravelStation();
    return station != nullptr ? station->GetComponentInChildren<FastTravelController>(true) : nullptr;
}

// Matches by the kingdom's identity, not its name, and yields null when no location points to it.
MinimapLocationController* LocationOf(engine::World& world, const KingdomController* kingdom) {
    for (MinimapLocationController* location : world.FindObjectsOfType<MinimapLocationController>(true))
        if (location->Kingdom() == kingdom)
            return location;
    return nullptr;
}

// kingdom_east captured and the land of both stations open: the home station's map sends the hero on
// horseback to kingdom_east's station, where it stands on the stop point and can be steered again.
TEST(FastTravelOnTheDefaultLevel, AfterTheCaptureTheHomeMapSendsTheHeroToKingdomEast) {
    // Without options the game uses a temporary folder of its own, so no earlier save can affect
    // it.
    testing::DefaultLevelGame game;
    engine::World& world = game.World();
    Open(world, "d1");
    Open(world, "e5");
    KingdomController* east = Kingdom(world, "kingdom_east");
    ASSERT_NE(east, nullptr);
    ASSERT_NE(east->FastTravelStation(), nullptr);
    east->Capture();
    game.StepSeconds(1.0f);

    FastTravelController* home = nullptr;
    // Stations are told apart by position: the home one stands on d1, within half a unit of this
    // point. Only active ones are searched, so d1 has to be opened first.
    for (FastTravelController* station : world.FindObjectsOfType<FastTravelController>())
        if (FlatDistance(station->GetTransform().GetPosition(), {3.5f, 0.0f, -21.5f}) < 0.5f)
            home = station;
    ASSERT_NE(home, nullptr);
    ASSERT_TRUE(home->IsInteractable());
    home->Interact();
    game.StepSeconds(1.0f);
    ASSERT_TRUE(FastTravelPopup::Instance()->IsShown());
    MinimapLocationController* toEast = LocationOf(world, east);
    ASSERT_NE(toEast, nullptr);
    ASSERT_TRUE(toEast->GetButton()->IsInteractable()) << "captured, so pressable";
    toEast->GetButton()->Press();
    FastTravelManager* manager = FastTravelManager::Instance();
    // Checked without a frame in between: the press itself must start the ride.
    ASSERT_TRUE(manager->IsRiding());
    const FastTravelController* destination = manager->Destination();
    // Taken while the ride is on and kept as a copy, to compare with where the hero ends up.
    const engine::Vector3 stop = destination->StopPosition();
    // Ends with the ride, or after 30 seconds, so a ride that never finishes fails the next check
    // and does not hang the test.
    for (int frame = 0; frame < 60 * 30 && manager->IsRiding(); ++frame)
        game.Step();
    EXPECT_FALSE(manager->IsRiding());
    EXPECT_TRUE(game.hero->GetObject().IsActiveSelf());
    EXPECT_LT(FlatDistance(game.HeroPosition(), stop), 0.2f);
    game.StepSeconds(1.0f);
    EXPECT_FALSE(FastTravelPopup::Instance()->IsShown()) << "the map stays shut on arrival";
    EXPECT_TRUE(game.hero->Controllable()) << "steered again on arrival";
}

// A capture survives a restart for fast travel too: kingdom_east's station works and its map location is
// pressable on the map, while kingdom_north's stays shut.
TEST(FastTravelOnTheDefaultLevel, AfterARestartTheCapturedKingdomsStationStaysOpen) {
    // Declared ahead of both games so that it outlives them and carries the save from one to the
    // other.
    engine::TempFolder folder;
    GameHostOptions options;
    options.dataFolder = folder.Path();
    {
        testing::DefaultLevelGame game(options);
        KingdomController* east = Kingdom(game.World(), "kingdom_east");
        ASSERT_NE(east, nullptr);
        ASSERT_NE(StationOf(*east), nullptr);
        // The station is shut before the capture, so finding it open after the restart can only be
        // due to the save.
        ASSERT_FALSE(StationOf(*east)->IsInteractable());
        east->Capture();
        game.StepSeconds(3.0f);  // the auto-save
    }
    testing::DefaultLevelGame restarted(options);
    restarted.Step();
    KingdomController* east = Kingdom(restarted.World(), "kingdom_east");
    KingdomController* north = Kingdom(restarted.World(), "kingdom_north");
    ASSERT_NE(east, nullptr);
    ASSERT_NE(north, nullptr);
    ASSERT_TRUE(east->Captured());
    // Makes sure the station exists, so that the later check means shut and not absent.
    ASSERT_NE(StationOf(*north), nullptr);
    EXPECT_TRUE(StationOf(*east)->IsInteractable());
    EXPECT_FALSE(StationOf(*north)->IsInteractable());
    ASSERT_NE(LocationOf(restarted.World(), east), nullptr);
    // Opened directly, without using a station, and given two frames before its buttons are read.
    FastTravelPopup::Instance()->Show();
    restarted.Step(2);
    EXPECT_TRUE(LocationOf(restarted.World(), east)->GetButton()->IsInteractable());
    EXPECT_FALSE(LocationOf(restarted.World(), north)->GetButton()->IsInteractable());
}

}  // namespace
}  // namespace crownfield

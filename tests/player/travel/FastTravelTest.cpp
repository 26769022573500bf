/*
 * Follows fast travel from a stay at a station to the hero's return at another. Interacting with a
 * usable station makes it the manager's origin and opens the map; a destination, set directly or
 * through a map location's button, then swaps the hero for the horse until the ride ends at the
 * stop point. The manager's origin, destination and riding flag are the state that links these
 * steps. Changes made by a station need a few frames to show, which is why Enter and Leave step
 * the scene.
 */
#include <gtest/gtest.h>

#include "engine/navigation/NavigationAgent.h"
#include "engine/ui/Button.h"
#include "military/StyleController.h"
#include "military/conquest/KingdomScene.h"
#include "player/travel/FastTravelController.h"
#include "player/travel/FastTravelManager.h"
#include "player/travel/FastTravelPopup.h"
#include "player/travel/HorseController.h"
#include "player/travel/MinimapLocationController.h"

namespace crownfield {
namespace {

// The kingdom's battlefield (its walkable land five tiles square around the origin) with two stations,
// home at the origin and one 20 east, each under a style that tells whether its kingdom is captured,
// the map, the travel manager with its horse on a navigation agent and its camera, and a map location
// for the kingdom.
class FastTravelTest : public ::testing::Test {
protected:
    // Only wires the objects together. Each test calls Start itself, so that it can add to the
    // scene first, as the one with a second manager does.
    void SetUp() override {
        home = &Station("Home Station", {0, 0, 0}, true);
        east = &Station("East Station", {20, 0, 0}, false);
        // This is the link by which the map location, which is given only the kingdom, gets to the
        // east station.
        scene.kingdom->SetFastTravelStation(&east->GetObject());

        engine::SceneObject& mapObject = scene.Scene().Object("Map");
        map = &mapObject.AddComponent<FastTravelPopup>();
        minimapCamera = &scene.Scene().Object("Minimap Camera");
        map->SetMinimapCamera(minimapCamera);

        engine::SceneObject& travel = scene.Scene().Object("Fast Travel");
        manager = &travel.AddComponent<FastTravelManager>();
        engine::SceneObject& horseObject = scene.Scene().Object("Horse", &travel);
        agent = &horseObject.AddComponent<engine::navigation::NavigationAgent>();
        // The east station is 20 away, so at this speed a ride takes little more than a second,
        // far below the frame limit of the tests that wait for one.
        agent->speed = 20.0f;
        agent->acceleration = 100.0f;
        horse = &horseObject.AddComponent<HorseController>();
        manager->SetHorse(horse);
        travelCamera = &scene.Scene().Object("Travel Camera", &travel);
        manager->SetCamera(travelCamera);

        engine::SceneObject& locationObject = scene.Scene().Object("East On The Map");
        locationButton = &locationObject.AddComponent<engine::ui::Button>();
        location = &locationObject.AddComponent<MinimapLocationController>();
        location->SetButton(locationButton);
        location->SetKingdom(scene.kingdom);
        lockedLook = &scene.Scene().Object("Locked", &locationObject);
        unlockedLook = &scene.Scene().Object("Unlocked", &locationObject);
        location->SetLocked(lockedLook);
        location->SetUnlocked(unlockedLook);
    }

    // The style sits on a land object above the station, which is how a test can later reach it
    // through the station's parent. The stop point is 2 away along negative z, so home's is at (0,
    // 0, -2), and a hero brought to it can be told from one standing on the station itself.
    FastTravelController& Station(const char* name, engine::Vector3 at, bool captured) {
        engine::SceneObject& land = scene.Scene().Object(std::string(name) + " Land");
        land.AddComponent<StyleController>().SetCaptured(captured);
        engine::SceneObject& object = scene.Scene().Object(name, &land);
        object.GetTransform().SetPosition(at);
        engine::SceneObject& stop = scene.Scene().Object("Stop", &object);
        stop.GetTransform().SetPosition(at + engine::Vector3{0, 0, -2});
        auto& station = object.AddComponent<FastTravelController>();
        station.SetStopPosition(&stop);
        return station;
    }
    // Begins a stay, as if the hero had walked up. The map opens once per stay, so Leave has to
    // come before another Enter can open it again.
    void Enter(FastTravelController& station) {
        station.Interact();
        scene.Step(3);
    }
    void Leave(FastTravelController& station) {
        station.EndInteraction();
        scene.Step(2);
    }
    engine::Vector3 Hero() const { return scene.barracks.army.HeroPosition(); }

    // Must stay declared before scene, which is constructed with it.
    testing::Machine machine;
    testing::KingdomScene scene{machine};
    // These pointers own nothing. SetUp fills them with objects and components that belong to the
    // scene, so they are valid only while it keeps those alive.
    FastTravelController* home = nullptr;
    FastTravelController* east = nullptr;
    FastTravelPopup* map = nullptr;
    engine::SceneObject* minimapCamera = nullptr;
    FastTravelManager* manager = nullptr;
    engine::navigation::NavigationAgent* agent = nullptr;
    HorseController* horse = nullptr;
    engine::SceneObject* travelCamera = nullptr;
    engine::ui::Button* locationButton = nullptr;
    MinimapLocationController* location = nullptr;
    engine::SceneObject* lockedLook = nullptr;
    engine::SceneObject* unlockedLook = nullptr;
};

TEST_F(FastTravelTest, AStationOfAKingdomNotCapturedOpensNothing) {
    scene.Start();
    EXPECT_FALSE(east->IsInteractable());
    Enter(*east);
    EXPECT_FALSE(map->IsShown());
    EXPECT_EQ(manager->Origin(), nullptr);
}

TEST_F(FastTravelTest, EachStayOpensTheMapOnceWithItsCameraAndTheHeroHeld) {
    scene.Start();
    // SetUp never switches the two cameras or the horse off, so their being inactive here is the
    // work of the components that were given them.
    EXPECT_FALSE(minimapCamera->IsActiveSelf());
    EXPECT_FALSE(horse->GetObject().IsActiveSelf());
    EXPECT_FALSE(travelCamera->IsActiveSelf());
    Enter(*home);
    EXPECT_TRUE(map->IsShown());
    EXPECT_EQ(manager->Origin(), home);
    EXPECT_TRUE(minimapCamera->IsActiveSelf());
    EXPECT_FALSE(scene.barracks.army.player->Controllable());
    map->Hide();
    // Gives the hiding time to finish before the camera and the hero's control are checked.
    scene.StepSeconds(1.0f);
    EXPECT_FALSE(minimapCamera->IsActiveSelf());
    EXPECT_TRUE(scene.barracks.army.player->Controllable());
    EXPECT_FALSE(map->IsShown()) << "not again while the hero stays";
    Leave(*home);
    Enter(*home);
    EXPECT_TRUE(map->IsShown()) << "a new stay opens it again";
}

TEST_F(FastTravelTest, ChoosingTheStationTheHeroStandsAtArrivesAtOnce) {
    scene.Start();
    Enter(*home);
    manager->SetDestination(home);
    // The swap is made within SetDestination: no frame has run yet, and the horse is already shown
    // and the hero hidden.
    EXPECT_TRUE(horse->GetObject().IsActiveSelf());
    EXPECT_FALSE(scene.barracks.army.hero->IsActiveSelf());
    // Origin and destination are the same, but the ride still ends through the normal frame
    // updates and sets the hero on the stop point.
    scene.Step(2);
    EXPECT_FALSE(manager->IsRiding());
    EXPECT_TRUE(scene.barracks.army.hero->IsActiveSelf());
    EXPECT_NEAR(Hero().x, home->StopPosition().x, 0.05f);
    EXPECT_NEAR(Hero().z, home->StopPosition().z, 0.05f);
    EXPECT_FALSE(horse->GetObject().IsActiveSelf());
}

TEST_F(FastTravelTest, WithoutAnOriginADestinationDoesNothing) {
    scene.Start();
    // No station was entered, so the manager has no origin. It must then ignore the call
    // altogether; hiding the hero without a ride would leave nothing to bring him back.
    manager->SetDestination(home);
    EXPECT_FALSE(manager->IsRiding());
    EXPECT_TRUE(scene.barracks.army.hero->IsActiveSelf());
}

TEST_F(FastTravelTest, ASecondManagerRemovesItself) {
    auto& second = scene.Scene().Object("Second").AddComponent<FastTravelManager>();
    // A handle is needed because the component goes away during Start, after which the plain
    // reference would dangle. It can still be asked whether its target is alive.
    const engine::Handle<FastTravelManager> handle(second);
    scene.Start();
    EXPECT_FALSE(handle.IsAlive());
    EXPECT_EQ(FastTravelManager::In(scene.World()), manager);
}

TEST_F(FastTravelTest, TheMapLocationUnlocksWithinAFrameOfTheCaptureAndSendsTheHorse) {
    scene.Start();
    EXPECT_FALSE(locationButton->GetInteractable());
    EXPECT_TRUE(lockedLook->IsActiveSelf());
    EXPECT_FALSE(unlockedLook->IsActiveSelf());
    scene.kingdom->Capture();
    // The kingdom and the style above its station are set separately: the map location was given
    // the kingdom, while the station stands under the style.
    east->GetObject().GetParent()->GetComponent<StyleController>()->SetCaptured(true);
    scene.Step();
    EXPECT_TRUE(locationButton->GetInteractable());
    EXPECT_FALSE(lockedLook->IsActiveSelf());
    EXPECT_TRUE(unlockedLook->IsActiveSelf());

    Enter(*home);
    // The test names no destination itself. The button has to lead through the location and its
    // kingdom to the east station, which the check on Destination confirms.
    locationButton->Press();
    EXPECT_TRUE(manager->IsRiding());
    EXPECT_EQ(manager->Destination(), east);
    // Stops as soon as the ride is over. The limit of 600 frames, 10 s at 60 per second, keeps a
    // ride that never ends from hanging the test, and the next check then reports it.
    for (int frame = 0; frame < 600 && manager->IsRiding(); ++frame)
        scene.Step();
    EXPECT_FALSE(manager->IsRiding()) << "the horse arrived";
    EXPECT_NEAR(Hero().x, east->StopPosition().x, 0.05f);
    EXPECT_NEAR(Hero().z, east->StopPosition().z, 0.05f);
}

// A stop point off the walkable land: the horse can only get to the land's edge, or not set out at all
// without land. Either way the ride ends with the hero on the stop point instead of hidden for ever.
TEST_F(FastTravelTest, ARideThatCannotReachTheStopPointEndsWhereTheHorseStands) {
    scene.Start();
    FastTravelController& far = Station("Far Station", {90, 0, 0}, true);
    // The far station was added after Start, so it gets a frame to come up before it is used.
    scene.Step();
    Enter(*home);
    manager->SetDestination(&far);
    for (int frame = 0; frame < 600 && manager->IsRiding(); ++frame)
        scene.Step();
    EXPECT_FALSE(manager->IsRiding());
    EXPECT_TRUE(scene.barracks.army.hero->IsActiveSelf());
    // Compared with the stop point's own x, about 90, and not with the place the horse managed to
    // reach.
    EXPECT_NEAR(Hero().x, far.StopPosition().x, 0.05f);
}

}  // namespace
}  // namespace crownfield

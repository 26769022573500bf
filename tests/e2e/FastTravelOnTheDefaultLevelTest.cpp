#include <gtest/gtest.h>

#include <string>

#include "DefaultLevelGame.h"
#include "engine/core/World.h"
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

float FlatDistance(const engine::Vector3& a, const engine::Vector3& b) {
    return engine::Vector2{a.x - b.x, a.z - b.z}.Magnitude();
}

void Open(engine::World& world, const std::string& id) {
    for (TileController* tile : world.FindObjectsOfType<TileController>(true))
        if (tile->GetId() == id)
            tile->SetUnlocked(true);
}

// kingdom_east captured and the land of both stations open: the home station's map sends the hero on
// horseback to kingdom_east's station, where it stands on the stop point and can be steered again.
TEST(FastTravelOnTheDefaultLevel, AfterTheCaptureTheHomeMapSendsTheHeroToKingdomEast) {
    testing::DefaultLevelGame game;
    engine::World& world = game.World();
    Open(world, "d1");
    Open(world, "e5");
    KingdomController* east = nullptr;
    for (KingdomController* kingdom : world.FindObjectsOfType<KingdomController>(true))
        if (kingdom->id == "kingdom_east")
            east = kingdom;
    ASSERT_NE(east, nullptr);
    ASSERT_NE(east->FastTravelStation(), nullptr);
    east->Capture();
    game.StepSeconds(1.0f);

    FastTravelController* home = nullptr;
    for (FastTravelController* station : world.FindObjectsOfType<FastTravelController>())
        if (FlatDistance(station->GetTransform().GetPosition(), {3.5f, 0.0f, -21.5f}) < 0.5f)
            home = station;
    ASSERT_NE(home, nullptr);
    ASSERT_TRUE(home->IsInteractable());
    home->Interact();
    game.StepSeconds(1.0f);
    ASSERT_TRUE(FastTravelPopup::Instance()->IsShown());
    MinimapLocationController* toEast = nullptr;
    for (MinimapLocationController* location : world.FindObjectsOfType<MinimapLocationController>(true))
        if (location->Kingdom() == east)
            toEast = location;
    ASSERT_NE(toEast, nullptr);
    ASSERT_TRUE(toEast->GetButton()->IsInteractable()) << "captured, so pressable";
    toEast->GetButton()->Press();
    FastTravelManager* manager = FastTravelManager::Instance();
    ASSERT_TRUE(manager->IsRiding());
    const FastTravelController* destination = manager->Destination();
    const engine::Vector3 stop = destination->StopPosition();
    for (int frame = 0; frame < 60 * 30 && manager->IsRiding(); ++frame)
        game.Step();
    EXPECT_FALSE(manager->IsRiding());
    EXPECT_TRUE(game.hero->GetObject().IsActiveSelf());
    EXPECT_LT(FlatDistance(game.HeroPosition(), stop), 0.2f);
    game.StepSeconds(1.0f);
    EXPECT_TRUE(game.hero->Controllable()) << "steered again on arrival";
}

}  // namespace
}  // namespace crownfield

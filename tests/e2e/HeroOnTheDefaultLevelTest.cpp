/*
 * Plays the hero on the default level through the touch joystick and checks what the player would
 * notice: picking up money, being held by borders, buying a tile, the camera, a zone's price sign,
 * and death with return. Each test gets a new game from the fixture, drives it by pressing,
 * holding and lifting a finger, and steps frames between, since the game moves on only when
 * stepped. Amounts and positions are noted before an action and compared after it. The land
 * figures rest on tiles 10 units wide, the open middle being three by three of them around the
 * origin.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <utility>
#include <vector>

#include "DefaultLevelGame.h"
#include "engine/animation/ProceduralRig.h"
#include "engine/animation/RigPart.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/OverlayDrawList.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/CameraFade.h"
#include "game/GameManager.h"
#include "idle/IdleManager.h"
#include "idle/InterfaceManager.h"
#include "idle/UICurrencyController.h"
#include "military/DamageableCharacter.h"
#include "resources/CollectibleController.h"
#include "tiles/TileCollisionController.h"
#include "tiles/TileController.h"
#include "tiles/TileUnlockInteractionTrigger.h"

namespace crownfield {
namespace {

using testing::DefaultLevelGame;

// Where the finger goes down: the open middle of the screen, below the heads-up display.
constexpr engine::Vector2 kTouch{640.0f, 300.0f};
// The joystick gets its direction from the offset to kTouch; the tests keep the length of that
// offset fixed.
constexpr float kDragPixels = 60.0f;

// The framework builds a new fixture for each test, so money spent, tiles opened or a killed hero
// in one test do not reach the next.
class HeroOnTheDefaultLevel : public ::testing::Test {
protected:
    // A fatal failure here skips the test body, which would otherwise read the position of a hero
    // that is not there.
    void SetUp() override { ASSERT_NE(game.hero, nullptr); }

    // A linear search over the active pieces. On equal distances the first one found stays, and
    // with no pieces the result is null.
    CollectibleController* NearestCollectible() {
        CollectibleController* nearest = nullptr;
        float best = std::numeric_limits<float>::max();
        for (CollectibleController* piece :
             game.engine.GetWorld().FindObjectsOfType<CollectibleController>()) {
            const float distance =
                engine::Vector3::Distance(piece->GetTransform().GetPosition(), game.HeroPosition());
            if (distance < best) {
                best = distance;
                nearest = piece;
            }
        }
        return nearest;
    }

    // The finger offset that walks the hero towards `target` (screen up is the world's +z).
    engine::Vector2 TowardsOnScreen(const engine::Vector3& target) const {
        // A target 3 units east and 4 north gives the direction (0.6, 0.8), an offset of (36, 48)
        // and a finger at (676, 348).
        const engine::Vector3 way = target - game.HeroPosition();
        const engine::Vector2 direction = engine::Vector2{way.x, way.z}.Normalized();
        return kTouch + direction * kDragPixels;
    }

    DefaultLevelGame game;
};

// Follows one coin from the ground to the wallet and on to the bar. All that is needed of the coin
// is copied before the walk, because picking it up destroys it.
TEST_F(HeroOnTheDefaultLevel, ADragWalksTheHeroOntoACoinAndTheBarShowsTheMoneyRise) {
    IdleFramework::IdleManager* idle = IdleFramework::IdleManager::Instance();
    ASSERT_NE(idle, nullptr);
    IdleFramework::CurrencyController* money = idle->MainCurrency();
    IdleFramework::InterfaceManager* hud = GameManager::Instance()->InterfaceManager();
    ASSERT_NE(hud, nullptr);
    IdleFramework::UICurrencyController* bar = hud->GetMoney();
    ASSERT_NE(bar, nullptr);
    int icons = 0;
    hud->onParticleAnimation.AddListener([&icons] { ++icons; });

    game.StepSeconds(1.2f);  // coins on the ground cannot be picked up in their first second
    CollectibleController* coin = NearestCollectible();
    ASSERT_NE(coin, nullptr);
    // A handle can still be asked whether the object lives after it has been destroyed, which the
    // plain pointer cannot.
    const engine::Handle<engine::SceneObject> coinObject(coin->GetObject());
    const engine::Vector3 coinPosition = coin->GetTransform().GetPosition();
    const float worth = coin->Amount().amount;
    const float before = money->Amount();
    // The bar agrees with the wallet beforehand, so the later match shows that it followed the
    // change.
    EXPECT_FLOAT_EQ(bar->CurrentAmount(), before);
    const engine::Vector3 start = game.HeroPosition();

    game.Press(kTouch);
    // Runs until the coin is gone, for ten seconds at the most.
    for (int frame = 0; frame < 10 * 60 && coinObject.IsAlive(); ++frame)
        game.HoldAt(coinObject ? TowardsOnScreen(coinPosition) : kTouch);
    game.Lift(TowardsOnScreen(coinPosition));
    ASSERT_FALSE(coinObject.IsAlive()) << "the hero never reached the coin";
    // Rules out a coin that lay within reach of the starting point, which would prove nothing
    // about walking.
    EXPECT_GT(engine::Vector3::Distance(game.HeroPosition(), start), 5.0f) << "the hero walked to it";

    game.StepSeconds(0.5f);
    // An exact sum: a second coin picked up on the way would break it.
    EXPECT_FLOAT_EQ(money->Amount(), before + worth);
    EXPECT_FLOAT_EQ(bar->CurrentAmount(), before + worth) << "the bar shows the new amount";
    EXPECT_GE(icons, 1) << "an icon flew to the bar";
}

// Without money to pay the zones on the way, the open middle's borders hold the hero on it.
TEST_F(HeroOnTheDefaultLevel, TheBordersOfTheOpenLandHoldTheHeroOnIt) {
    IdleFramework::IdleManager::Instance()->MainCurrency()->SetAmount(0.0f);
    // Opposite directions follow each other, so the second walk of a pair starts at one border and
    // has to cross the whole middle.
    const std::vector<engine::Vector2> ways = {{-1, 0}, {1, 0}, {0, 1}, {0, -1}};
    for (const engine::Vector2 way : ways) {
        // Names the direction in a failure message, since the checks are the same for all four.
        SCOPED_TRACE(::testing::PrintToString(way.x) + ", " + ::testing::PrintToString(way.y));
        game.Press(kTouch);
        // One move is enough: the finger stays down where it is through the steps that follow, and
        // the hero keeps walking.
        game.HoldAt(kTouch + way * kDragPixels);
        game.StepSeconds(8.0f);  // across the middle from its far border, and a little more
        game.Lift(kTouch + way * kDragPixels);
        const engine::Vector3 at = game.HeroPosition();
        // The open middle, 3 tiles across, spans -15 to 15 on both axes; the hero stops at its border.
        EXPECT_LT(std::max(std::abs(at.x), std::abs(at.z)), 15.0f);
        // Only the axis that was walked has to come near the border: x for the first two
        // directions, z for the others.
        EXPECT_GT(std::abs(way.x != 0.0f ? at.x : at.z), 12.0f) << "it walked all the way to the border";
        game.hero->Move({0.0f, 0.0f, 0.0f});
        game.StepSeconds(0.5f);
    }
}

TEST_F(HeroOnTheDefaultLevel, TheOpenTilesMakeTheWalkableSurface) {
    engine::navigation::NavigationSurface& surface = game.navigation.Surface();
    // One navigation tile per unlocked land tile, each centred where its land tile is.
    EXPECT_EQ(surface.TileCount(), 9u) << "the open middle";
    // Indices count tiles from the origin, each centred on a multiple of 10. So 4 and -4 fall in
    // tile 0, while -24 lies between -25 and -15 and gives -2. The second point is not on open
    // land, yet it still has an index.
    EXPECT_EQ(surface.TileAt({4.0f, 0.0f, -4.0f}), std::make_pair(0, 0));
    EXPECT_EQ(surface.TileAt({-24.0f, 0.0f, 24.0f}), std::make_pair(-2, 2));
    engine::Vector3 nearest;
    EXPECT_TRUE(surface.FindNearestPoint({-10.0f, 0.0f, -10.0f}, 1.0f, nearest));
    EXPECT_TRUE(surface.FindNearestPoint({13.0f, 0.0f, 13.0f}, 2.0f, nearest))
        << "the far corner of the middle";
    // This is the centre of the locked tile. The open land begins at x = -15, 5 units away, well
    // outside the search radius of 1.
    EXPECT_FALSE(surface.FindNearestPoint({-20.0f, 0.0f, 0.0f}, 1.0f, nearest)) << "a locked tile";
    EXPECT_FALSE(surface.FindNearestPoint({40.0f, 0.0f, 0.0f}, 5.0f, nearest)) << "off the map";
    std::vector<engine::Vector3> corners;
    // The two ends lie on opposite corner tiles, so a path exists only if the separate tiles are
    // joined into one surface.
    EXPECT_TRUE(surface.FindPath({-10.0f, 0.0f, -10.0f}, {10.0f, 0.0f, 10.0f}, corners));
}

// South of the start, past the open middle, lies tile d1 with its zone on its north edge.
TEST_F(HeroOnTheDefaultLevel, ADragIntoTheZoneBesideTheStartPaysForTheTileOpensItsBorderAndWalksOntoIt) {
    IdleFramework::IdleManager* idle = IdleFramework::IdleManager::Instance();
    ASSERT_NE(idle, nullptr);
    IdleFramework::CurrencyController* money = idle->MainCurrency();
    IdleFramework::CurrencyController* tiles = idle->GetCurrency("tiles");
    ASSERT_NE(tiles, nullptr);
    TileController* tile = nullptr;
    TileController* middle = nullptr;
    // Two tiles matter: d1, which is bought, and its neighbour d2 to the north, whose southern
    // border closes the way. Inactive tiles are searched as well.
    for (TileController* each : game.engine.GetWorld().FindObjectsOfType<TileController>(true)) {
        if (each->GetId() == "d1")
            tile = each;
        if (each->GetId() == "d2")
            middle = each;
    }
    ASSERT_NE(tile, nullptr);
    ASSERT_NE(middle, nullptr);
    auto* zone = tile->GetObject().GetComponentInChildren<TileUnlockInteractionTrigger>();
    ASSERT_NE(zone, nullptr);
    ASSERT_FALSE(tile->Unlocked());
    auto* border = middle->GetObject().GetComponentInChildren<TileCollisionController>();
    ASSERT_NE(border, nullptr);
    // Checked while closed, so that the later check shows the purchase opened it.
    ASSERT_TRUE(border->Collider(Direction::S)->GetObject().IsActiveSelf()) << "closed towards d1";
    const float before = money->Amount();
    // Read before paying, as the expected amounts below are worked out from it.
    const float price = zone->ScaledPrice();
    ASSERT_GE(before, price);
    ASSERT_FALSE(idle->IsLevelLocked());
    // A condition on the level's data: the XP of this one tile must be enough to fill the current
    // level, or the level lock checked further down would not set in.
    ASSERT_GE(idle->CurrentXp() + zone->unlockXp, idle->CurrentLevelXp()) << "the unlock fills the level";

    // Screen up is the world's +z, so south is a finger 60 pixels lower, at (640, 240).
    const engine::Vector2 south = kTouch + engine::Vector2{0.0f, -kDragPixels};
    game.Press(kTouch);
    // The hero pushes against the closed border for the whole wait, which keeps it in the zone
    // while the price is paid. Fifteen seconds is the limit.
    for (int frame = 0; frame < 15 * 60 && !tile->Unlocked(); ++frame)
        game.HoldAt(south);
    ASSERT_TRUE(tile->Unlocked()) << "the hero never paid for d1";
    EXPECT_LT(game.HeroPosition().z, -10.0f) << "it stood at the border";
    EXPECT_FLOAT_EQ(money->Amount(), before - price);
    // Counts bought land only: the nine tiles open from the start are not in it.
    EXPECT_FLOAT_EQ(tiles->Amount(), 1.0f);
    EXPECT_TRUE(idle->IsLevelLocked()) << "its XP reached the next level";
    // Index -2 is the tile centred on z = -20, directly south of the middle.
    EXPECT_TRUE(game.navigation.Surface().HasTile(0, -2)) << "d1 is walkable";

    // The border is looked at one frame after the unlock is seen, with the finger still held
    // south.
    game.HoldAt(south);
    EXPECT_FALSE(border->Collider(Direction::S)->GetObject().IsActiveSelf()) << "the border opened";
    for (int frame = 0; frame < 3 * 60; ++frame)
        game.HoldAt(south);
    game.Lift(south);
    // The border runs at z = -15, so anything below -16 is clearly on the new tile.
    EXPECT_LT(game.HeroPosition().z, -16.0f) << "the hero walked onto d1";
    EXPECT_FLOAT_EQ(money->Amount(), before - price) << "paid once";
    EXPECT_FLOAT_EQ(tile->UnlockedState()->GetTransform().GetLocalScale().x, 1.0f) << "risen";
}

// Checks the figure's parts and then the camera, which must keep its starting offset from the hero
// after a walk to the east.
TEST_F(HeroOnTheDefaultLevel, TheHeroIsALowPolyFigureTheCameraFollows) {
    EXPECT_EQ(GameManager::Instance()->Player(), game.hero);
    EXPECT_TRUE(game.hero->GetObject().CompareTag("Player"));
    const auto* rig = game.hero->GetObject().GetComponentInChildren<engine::animation::ProceduralRig>();
    ASSERT_NE(rig, nullptr);
    for (engine::animation::RigPart part : engine::animation::kRigParts) {
        SCOPED_TRACE(engine::animation::RigPartName(part));
        EXPECT_TRUE(rig->HasPart(part));
    }

    engine::render::Camera* camera = engine::render::Camera::Main(game.engine.GetWorld());
    ASSERT_NE(camera, nullptr);
    const engine::Vector3 offset = camera->GetTransform().GetPosition() - game.HeroPosition();
    game.Press(kTouch);
    game.HoldAt(kTouch + engine::Vector2{kDragPixels, 0.0f});
    game.StepSeconds(3.0f);
    game.Lift(kTouch + engine::Vector2{kDragPixels, 0.0f});
    // The camera gets time to catch up and the animator to return to standing before either is
    // checked.
    game.StepSeconds(1.5f);
    // Without this, a hero that never moved would pass the camera check as well.
    EXPECT_GT(game.HeroPosition().x, 8.0f);
    const engine::Vector3 now = camera->GetTransform().GetPosition() - game.HeroPosition();
    EXPECT_NEAR(now.x, offset.x, 0.5f);
    EXPECT_NEAR(now.z, offset.z, 0.5f);
    EXPECT_TRUE(game.hero->GetAnimator()->IsInState("Idle")) << "standing again";
}

// The price sign of the unlock zone nearest the start stands over the zone on the screen the game
// shows, under the heads-up display, and does not keep the joystick from starting under it.
TEST_F(HeroOnTheDefaultLevel, TheZonesSignFloatsOverItOnTheScreen) {
    TileUnlockInteractionTrigger* zone = nullptr;
    for (TileUnlockInteractionTrigger* unlock :
         game.engine.GetWorld().FindObjectsOfType<TileUnlockInteractionTrigger>()) {
        const float distance =
            engine::Vector3::Distance(unlock->GetTransform().GetPosition(), game.HeroPosition());
        // The null test comes first, so the first zone is taken without a comparison and the
        // distance is never read through a null pointer.
        if (zone == nullptr ||
            distance < engine::Vector3::Distance(zone->GetTransform().GetPosition(), game.HeroPosition()))
            zone = unlock;
    }
    ASSERT_NE(zone, nullptr);
    engine::ui::Canvas* sign = zone->GetObject().GetComponentInChildren<engine::ui::Canvas>();
    ASSERT_NE(sign, nullptr);
    engine::render::OverlayDrawList list;
    // The list itself is not read. It is built before the sign's placement and screen rectangle
    // are looked at.
    game.ui.BuildDrawList(list);
    ASSERT_TRUE(sign->GetWorldPlacement().visible);

    const engine::Vector2 screen = game.ui.GetScreenSize();
    const engine::ui::Rect rect =
        sign->GetObject().GetComponent<engine::ui::RectTransform>()->GetScreenRect();
    const engine::Vector3 zoneOnScreen = engine::render::Camera::Main(game.engine.GetWorld())
                                             ->WorldToScreenPoint(zone->GetTransform().GetPosition(), screen);
    EXPECT_GT(rect.x, 0.0f);
    EXPECT_LT(rect.XMax(), screen.x);
    // Screen y grows upwards, so rect.y is the sign's lower edge and YMax its upper one.
    EXPECT_GT(rect.y, zoneOnScreen.y) << "above the zone";
    EXPECT_LT(rect.YMax(), screen.y * 0.8f) << "below the heads-up display";
    // The zone's x must fall within the sign's width: a sign 100 pixels wide may be 50 off centre
    // either way.
    EXPECT_NEAR(rect.x + rect.width * 0.5f, zoneOnScreen.x, rect.width * 0.5f);
    EXPECT_GT(rect.width, 60.0f) << "readable";
    EXPECT_FALSE(game.ui.Events().IsPointerOverInterface(rect.Center()));
}

TEST_F(HeroOnTheDefaultLevel, AKilledHeroLiesThereThenComesBackWhereItStarted) {
    const engine::Vector3 start = game.HeroPosition();
    const engine::Vector2 held = kTouch + engine::Vector2{-kDragPixels, 0.0f};
    game.Press(kTouch);
    game.HoldAt(held);
    game.StepSeconds(2.0f);
    game.Lift(held);
    game.StepSeconds(1.0f);
    const engine::Vector3 fallen = game.HeroPosition();
    // The hero must die well away from the start, or lying still and having returned would look
    // the same.
    ASSERT_LT(fallen.x, start.x - 5.0f);

    DamageableCharacter* health = game.hero->Damageable();
    ASSERT_NE(health, nullptr);
    // Damage equal to the full health is enough to kill, whatever health is left.
    health->Damage(health->Health());
    game.Step();
    const engine::SceneObject& hero = game.hero->GetObject();
    // Exactly one is expected, so a ragdoll that is missing, hidden or doubled fails alike.
    size_t ragdolls = 0;
    for (const engine::SceneObject* child : hero.GetChildren())
        ragdolls += child->GetName() == "Ragdoll" && child->IsActiveInHierarchy() ? 1 : 0;
    EXPECT_EQ(ragdolls, 1u) << "the ragdoll shows";
    EXPECT_FALSE(game.hero->GetCharacter()->IsActiveInHierarchy());

    // Falls within the fade but ahead of the return: the screen is already darkening while the
    // hero still lies where it fell. One second later it must be back, so the move happens between
    // about 2.2 and 3.2 seconds after death.
    game.StepSeconds(2.2f);
    ASSERT_NE(CameraFade::Instance(), nullptr);
    EXPECT_GT(CameraFade::Instance()->Opacity(), 0.0f) << "the screen fades";
    EXPECT_LT(engine::Vector3::Distance(game.HeroPosition(), fallen), 1e-3f) << "still lying there";
    game.StepSeconds(1.0f);
    EXPECT_LT(engine::Vector3::Distance(game.HeroPosition(), start), 1e-3f) << "back at the start";
    // Coming back restores full health and control, and the fade has to be gone by then too.
    EXPECT_EQ(health->CurrentHealth(), health->Health());
    EXPECT_TRUE(game.hero->Controllable());
    EXPECT_TRUE(game.hero->GetCharacter()->IsActiveInHierarchy());
    EXPECT_FALSE(CameraFade::Instance()->IsCovering());
}

}  // namespace
}  // namespace crownfield

/*
 * Follows a piece of ore from lying on the ground to money: the collector notices it, the hero
 * makes it fly in, and the end of the flight pays its amount and destroys it. The fixture joins
 * the two halves through the collector's event, which records the piece and, if bindToHero is set,
 * passes it to the player. Tests either let the collector find a piece by overlap or call
 * CollectOre themselves. Money, the credit count and a handle to the piece show the outcome.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "HeroScene.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "engine/physics/SphereVolume.h"
#include "idle/CurrencyData.h"
#include "player/OreCollectorController.h"
#include "resources/CollectibleController.h"

namespace crownfield {
namespace {

using testing::HeroScene;

class OreCollection : public ::testing::Test {
protected:
    OreCollection() {
        // As a child of the hero, the collector's volume moves along with it.
        engine::SceneObject& collectorObject = scene.Object("Ore Collector", scene.hero);
        collectorObject.AddComponent<engine::physics::SphereVolume>().SetRadius(3.0f);
        collector = &collectorObject.AddComponent<OreCollectorController>();
        collector->onCollectOre.AddListener(
            [this](CollectibleController& piece, engine::SceneObject& target) {
                touched.push_back(piece.GetObject().GetName());
                // The flag is read when the event fires, so a test can still clear it after the
                // fixture is built.
                if (bindToHero)
                    scene.player->CollectOre(piece, target);
            });
        scene.player->onCollectCurrency.AddListener([this] { ++credits; });
    }

    // A piece lying at `position`; `tag` empty leaves it untagged.
    engine::SceneObject& Piece(const std::string& name, engine::Vector3 position, float amount,
                               const std::string& tag = CollectibleController::TAG, bool collectible = true) {
        engine::SceneObject& piece = scene.Object(name);
        if (!tag.empty())
            piece.SetTag(tag);
        piece.GetTransform().SetPosition(position);
        piece.AddComponent<engine::physics::SphereVolume>().SetRadius(2.0f);
        if (collectible)
            piece.AddComponent<CollectibleController>().amount = {scene.economy.moneyData, amount};
        return piece;
    }

    float Money() const { return scene.economy.money->Amount(); }

    HeroScene scene;
    OreCollectorController* collector = nullptr;
    std::vector<std::string> touched;
    bool bindToHero = true;
    // Counts credit events apart from the money, so a piece paid twice and a piece destroyed
    // unpaid can both be seen.
    int credits = 0;
};

TEST_F(OreCollection, OnlyCollectiblesTaggedOreAreHandedOn) {
    bindToHero = false;
    // All three pieces lie 3 units away, well within the 3 + 2 at which the volumes touch. What
    // sets them apart is the tag and the component, not the distance.
    Piece("Ore", {3.0f, 0.0f, 0.0f}, 5.0f);
    Piece("Untagged", {0.0f, 0.0f, 3.0f}, 5.0f, "");
    Piece("Stone", {-3.0f, 0.0f, 0.0f}, 0.0f, CollectibleController::TAG, false);
    scene.Start();
    scene.StepSeconds(1.2f);  // past the pieces' pick-up lock
    EXPECT_EQ(touched, std::vector<std::string>{"Ore"});
}

TEST_F(OreCollection, APieceIsNotPickedUpInItsFirstSecondButFliesInAfterwards) {
    // A handle can still be asked after the piece is destroyed, where a plain pointer would
    // dangle.
    engine::Handle<engine::SceneObject> piece(Piece("Coin", {3.0f, 0.0f, 0.0f}, 25.0f));
    scene.Start();
    scene.StepSeconds(0.9f);
    EXPECT_TRUE(touched.empty());
    EXPECT_FLOAT_EQ(Money(), 0.0f);

    scene.StepSeconds(0.2f);
    ASSERT_EQ(touched.size(), 1u);
    EXPECT_TRUE(piece.IsAlive()) << "still flying";
    // The pick-up comes between 1.0 and 1.1 s and the flight takes 0.3 s, so it is over by 1.45 s
    // at the latest.
    scene.StepSeconds(0.35f);
    EXPECT_FALSE(piece.IsAlive());
    EXPECT_FLOAT_EQ(Money(), 25.0f);
    EXPECT_EQ(credits, 1);
}

TEST_F(OreCollection, ThePieceLandsOnTheCollectorEvenWhenTheHeroMoves) {
    scene.OnePhysicsStepAFrame();
    engine::SceneObject& coin = Piece("Coin", {0.0f, 0.0f, 0.0f}, 3.0f);
    const engine::Handle<engine::SceneObject> piece(coin);
    bindToHero = false;
    scene.player->walkSpeed = 2.0f;
    scene.Start();
    scene.HoldFullRight();
    scene.player->CollectOre(*coin.GetComponent<CollectibleController>(), *scene.hero);
    engine::Vector3 lastSeen;
    for (int frame = 0; frame < 25 && piece.IsAlive(); ++frame) {
        // Read before the step, so that after the loop it holds the last place of the piece before
        // it was destroyed. The 25 frames, about 0.42 s, leave room for the whole flight.
        lastSeen = piece->GetTransform().GetPosition();
        scene.Step();
    }
    EXPECT_FALSE(piece.IsAlive()) << "gone at the end of its 0.3 s flight";
    EXPECT_GT(scene.HeroPosition().x, 0.3f) << "the hero walked on during the flight";
    EXPECT_NEAR(lastSeen.x, scene.HeroPosition().x, 0.1f);
    EXPECT_FLOAT_EQ(Money(), 3.0f);
}

TEST_F(OreCollection, ASecondCollectOfTheSamePieceDoesNothing) {
    // At 50 units the piece is out of the collector's reach, so the two calls below are the sole
    // source of collecting.
    engine::SceneObject& piece = Piece("Coin", {50.0f, 0.0f, 0.0f}, 10.0f);
    CollectibleController& coin = *piece.GetComponent<CollectibleController>();
    scene.Start();
    scene.player->CollectOre(coin, *scene.hero);
    scene.player->CollectOre(coin, *scene.hero);
    scene.StepSeconds(0.5f);
    EXPECT_FLOAT_EQ(Money(), 10.0f);
    EXPECT_EQ(credits, 1);
}

TEST_F(OreCollection, APieceOfACurrencyNobodyHoldsIsDestroyedWithoutCredit) {
    engine::SceneObject& piece = Piece("Gem", {50.0f, 0.0f, 0.0f}, 10.0f);
    CollectibleController& gem = *piece.GetComponent<CollectibleController>();
    // The scene holds money but no gems, so there is no balance that this amount could be added
    // to.
    gem.amount = {std::make_shared<IdleFramework::CurrencyData>("gems", "Gems", "icon_gem"), 10.0f};
    engine::Handle<engine::SceneObject> handle(piece);
    scene.Start();
    scene.player->CollectOre(gem, *scene.hero);
    scene.StepSeconds(0.5f);
    EXPECT_FALSE(handle.IsAlive());
    EXPECT_FLOAT_EQ(Money(), 0.0f);
    EXPECT_EQ(credits, 0);
}

}  // namespace
}  // namespace crownfield

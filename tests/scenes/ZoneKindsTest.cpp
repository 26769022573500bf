/*
 * Plays through coins and interaction zones in small levels made for each test, with physics
 * running and a tagged sphere in the hero's place. A test builds its level, moves the hero in or
 * out of reach, steps the engine for some seconds and reads the money or the zone's progress. One
 * test feeds in bad settings and compares the error text, and the last one loads the default level
 * and looks at its coins. Build has to come first, since it creates both the scene and the hero.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scenes/DefaultKinds.h"
#include "scenes/DefaultLevel.h"
#include "scenes/GameScenes.h"
#include "content/LevelLoader.h"
#include "engine/physics/PhysicsInstall.h"
#include "engine/physics/SphereVolume.h"
#include "engine/runtime/Engine.h"
#include "idle/EconomyScene.h"
#include "idle/IdleManager.h"
#include "interaction/InteractionTrigger.h"
#include "interaction/ProgressCircleController.h"
#include "interaction/ProgressDisc.h"
#include "interaction/ProgressZoneController.h"
#include "resources/CollectibleController.h"

namespace crownfield {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Wraps the entry in a level with an economy and no starting money. The entry is the first in
// "things", which is why the errors expected further down begin with "things[0]", and coins can
// name the economy by the id "economy".
std::string LevelWith(const std::string& section) {
    return R"({"economy": {"kind": "economy", "id": "economy"},
               "game": {"kind": "gameManager", "economy": "economy", "startingMoney": 0},
               "things": [)" +
           section + "]}";
}

// A game scene built from a small level, with physics, and a stand-in for the hero: a volume tagged
// "Player" that pulls in the coins it touches and credits them when they arrive.
class ZoneKindsTest : public ::testing::Test {
protected:
    // Makes the fixed step as long as the frames the tests step by, so physics keeps pace with
    // them.
    ZoneKindsTest() { engine.GetClock().SetFixedDeltaTime(kFrame); }

    // The hero is made only after the scene has loaded and run a frame. It starts 200 units out,
    // far from anything the tests place, so nothing is touched until a test moves it.
    void Build(const std::string& section) {
        LevelLoadResult result = LevelLoader(kinds).LoadText(LevelWith(section));
        ASSERT_TRUE(result.Succeeded()) << result.ErrorText();
        RegisterGameScenes(engine.GetWorld(), result.level);
        ASSERT_NE(engine.GetWorld().Scenes().LoadScene(kGameSceneIndex), nullptr);
        engine.Step(kFrame);
        hero = &engine.GetWorld().CreateObject("Hero");
        hero->SetTag("Player");
        hero->GetTransform().SetPosition({200.0f, 0.0f, 0.0f});
        auto& reach = hero->AddComponent<engine::physics::SphereVolume>();
        reach.SetRadius(3.0f);
        reach.onTriggerEnter.AddListener([this](engine::physics::TriggerVolume& other) {
            auto* coin = other.GetObject().GetComponent<CollectibleController>();
            if (coin == nullptr)
                return;
            // The pull takes time and the coin may be destroyed before it ends, so the callback
            // keeps a handle and checks it instead of holding a raw pointer.
            engine::Handle<CollectibleController> handle(coin);
            coin->Collect(*hero).OnComplete([handle] {
                if (handle)
                    handle->Amount().AddToCurrency();
            });
        });
    }
    void Seconds(float seconds) {
        // Adding 0.5 rounds to the nearest whole frame. 0.4 seconds is 24 frames, but a quotient
        // just under 24 would otherwise be cut to 23.
        for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5f); ++i)
            engine.Step(kFrame);
    }
    float Money() const { return IdleFramework::IdleManager::Instance()->CurrentMoney(); }
    template <class T>
    T* Find() {
        return engine.GetWorld().FindObjectOfType<T>();
    }

    IdleFramework::testing::ScopedDataFolder data;
    engine::Engine engine;
    // The initializer uses the engine, so this member must stay declared after it: members are
    // initialized in the order of their declaration.
    engine::physics::PhysicsWorld& physics = engine::physics::InstallPhysics(engine);
    KindRegistry kinds = DefaultKinds();
    engine::SceneObject* hero = nullptr;
};

TEST_F(ZoneKindsTest, ACoinIsCreditedToItsCurrencyOnceTheHeroPicksItUp) {
    Build(R"({"kind": "collectible", "economy": "economy", "position": [10, 0.4, 0], "amount": 25})");
    CollectibleController* coin = Find<CollectibleController>();
    ASSERT_NE(coin, nullptr);
    EXPECT_TRUE(coin->GetObject().CompareTag("Ore"));
    ASSERT_NE(coin->Amount().Currency(), nullptr);
    EXPECT_EQ(coin->Amount().Currency()->Id(), "money");
    EXPECT_FLOAT_EQ(coin->Amount().amount, 25.0f);

    const float before = Money();
    Seconds(1.1f);
    // One unit from the coin and so within the hero's reach of 3. The pull and the credit then
    // have 0.4 seconds, 24 frames, to finish.
    hero->GetTransform().SetPosition({10.0f, 0.4f, 1.0f});
    Seconds(0.4f);
    EXPECT_FLOAT_EQ(Money(), before + 25.0f);
}

TEST_F(ZoneKindsTest, StandingInAZoneRunsItsStepsAndFillsItsCircle) {
    Build(R"({"kind": "interactionZone", "position": [0, 0, 0], "radius": 5, "timeout": 0.2})");
    auto* zone = Find<ProgressZoneController>();
    auto* circle = Find<ProgressCircleController>();
    auto* fill = Find<ProgressDisc>();
    ASSERT_NE(zone, nullptr);
    ASSERT_NE(circle, nullptr);
    ASSERT_NE(fill, nullptr);
    ASSERT_NE(circle->Ring(), nullptr);
    Seconds(0.5f);
    // With nobody in the zone the ring is shrunk to nothing.
    EXPECT_FLOAT_EQ(circle->Ring()->GetTransform().GetLocalScale().x, 0.0f);

    hero->GetTransform().SetPosition({3.0f, 0.0f, 0.0f});
    // 0.1 seconds is half of the zone's timeout of 0.2, so the hero is inside but no interaction
    // may have begun.
    Seconds(0.1f);
    EXPECT_FALSE(zone->IsInteracting()) << "the zone waits for its timeout";
    Seconds(3.0f);
    // Steps 0.2 seconds apart would come to about 15 in the 3.1 seconds spent inside, so more than
    // 20 shows that they speed up.
    EXPECT_GT(zone->StepCount(), 20);
    EXPECT_FLOAT_EQ(circle->Ring()->GetTransform().GetLocalScale().x, 1.0f);
    // The end angle falls towards 0 as the circle fills, so a value under 1 means almost full.
    EXPECT_LT(fill->EndAngle(), 1.0f) << "full speed fills the circle";

    // Leaving must undo both effects: the interaction stops and the ring shrinks back to zero
    // within half a second.
    hero->GetTransform().SetPosition({200.0f, 0.0f, 0.0f});
    Seconds(0.5f);
    EXPECT_FALSE(zone->IsInteracting());
    EXPECT_FLOAT_EQ(circle->Ring()->GetTransform().GetLocalScale().x, 0.0f);
}

TEST_F(ZoneKindsTest, BadSettingsAreReportedWithTheirPlace) {
    struct Case {
        std::string entry;
        std::string error;
    };
    // The cases cover a value right on its limit (0), a missing required field, a negative value,
    // and two fields that conflict. In the last, only minTimeout is given, so it is compared with
    // the default maxTimeout.
    const std::vector<Case> cases = {
        {R"({"kind": "collectible", "economy": "economy", "position": [0, 0, 0], "amount": 0})",
         "things[0].amount: must be greater than 0"},
        {R"({"kind": "collectible", "position": [0, 0, 0]})", "things[0]: missing field 'economy'"},
        {R"({"kind": "interactionZone", "position": [0, 0, 0], "radius": -1})",
         "things[0].radius: must be greater than 0"},
        {R"({"kind": "interactionZone", "position": [0, 0, 0], "minTimeout": 2})",
         "things[0].minTimeout: must not be above maxTimeout"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        LevelLoadResult result = LevelLoader(kinds).LoadText(LevelWith(c.entry));
        // Exactly one error is expected, so one bad field may not set off further reports. The
        // assert also guards the call to front() below, which needs a list that is not empty.
        ASSERT_EQ(result.errors.size(), 1u) << result.ErrorText();
        EXPECT_EQ(result.errors.front().ToString(), c.error);
    }
}

TEST(DefaultLevelZonesTest, TheDefaultLevelHasCoinsOfMoneyAndAZone) {
    IdleFramework::testing::ScopedDataFolder data;
    engine::Engine engine;
    LevelLoadResult loaded = LoadDefaultLevel();
    ASSERT_TRUE(loaded.Succeeded()) << loaded.ErrorText();
    RegisterGameScenes(engine.GetWorld(), loaded.level);
    // The game scene is loaded directly and no frame is stepped, so the checks see the level just
    // as it was built.
    ASSERT_NE(engine.GetWorld().Scenes().LoadScene(kGameSceneIndex), nullptr);
    const auto coins = engine.GetWorld().FindObjectsOfType<CollectibleController>();
    // The lower bound matters because the loop below would pass without checking anything if there
    // were no coins.
    EXPECT_GE(coins.size(), 2u);
    for (const CollectibleController* coin : coins) {
        ASSERT_NE(coin->Amount().Currency(), nullptr);
        EXPECT_EQ(coin->Amount().Currency()->Id(), "money");
        EXPECT_GT(coin->Amount().amount, 0.0f);
    }
    EXPECT_EQ(engine.GetWorld().FindObjectsOfType<InteractionTrigger>().size(), 1u);
}

}  // namespace
}  // namespace crownfield

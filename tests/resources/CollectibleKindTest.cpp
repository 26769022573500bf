#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/KindRegistry.h"
#include "content/LevelTestSupport.h"
#include "engine/physics/PhysicsInstall.h"
#include "engine/physics/SphereVolume.h"
#include "engine/platform/ScopedDataFolder.h"
#include "engine/runtime/Engine.h"
#include "idle/IdleKinds.h"
#include "idle/IdleManager.h"
#include "resources/CollectibleController.h"
#include "resources/ResourceKinds.h"

namespace crownfield {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

std::string LevelWith(const std::string& section) {
    // The entry becomes things[0], which is where the paths in the expected errors come from.
    return R"({"economy": {"kind": "economy", "id": "economy"}, "things": [)" + section + "]}";
}

KindRegistry EconomyAndResourceKinds() {
    KindRegistry kinds;
    IdleFramework::RegisterKinds(kinds);
    resources::RegisterKinds(kinds);
    return kinds;
}

// A scene built from a small level with an economy, with physics, and a stand-in for the hero: a volume
// tagged "Player" that pulls in the coins it touches and credits them when they arrive.
class CollectibleKindTest : public ::testing::Test {
protected:
    CollectibleKindTest() {
        data.Serve(engine.GetWorld());
        engine.GetClock().SetFixedDeltaTime(kFrame);
    }

    void Build(const std::string& section) {
        testing::BuildLevel(engine, kinds, LevelWith(section));
        engine.Step(kFrame);
        hero = &engine.GetWorld().CreateObject("Hero");
        hero->SetTag("Player");
        // 200 units off, well outside the reach of 3, so the coin at x = 10 is not picked up
        // before the test moves the hero.
        hero->GetTransform().SetPosition({200.0f, 0.0f, 0.0f});
        auto& reach = hero->AddComponent<engine::physics::SphereVolume>();
        reach.SetRadius(3.0f);
        reach.onTriggerEnter.AddListener([this](engine::physics::TriggerVolume& other) {
            auto* coin = other.GetObject().GetComponent<CollectibleController>();
            if (coin == nullptr)
                return;
            // The credit comes some frames later, when the flight ends, so the callback holds a
            // handle and tests it instead of keeping a raw pointer to a coin that may be gone.
            engine::Handle<CollectibleController> handle(coin);
            coin->Collect(*hero).OnComplete([handle] {
                if (handle)
                    handle->Amount().AddToCurrency();
            });
        });
    }
    void Seconds(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5f); ++i)
            engine.Step(kFrame);
    }
    float Money() const { return IdleFramework::IdleManager::Instance()->CurrentMoney(); }

    // Declared before the engine so that it is destroyed after it; the world is served from this
    // folder.
    engine::testing::ScopedDataFolder data;
    engine::Engine engine;
    engine::physics::PhysicsWorld& physics = engine::physics::InstallPhysics(engine);
    KindRegistry kinds = EconomyAndResourceKinds();
    engine::SceneObject* hero = nullptr;
};

TEST_F(CollectibleKindTest, ACoinIsCreditedToItsCurrencyOnceTheHeroPicksItUp) {
    // The entry names no currency and the economy lists none, yet the coin is expected to hold
    // "money".
    Build(R"({"kind": "collectible", "economy": "economy", "position": [10, 0.4, 0], "amount": 25})");
    CollectibleController* coin = engine.GetWorld().FindObjectOfType<CollectibleController>();
    ASSERT_NE(coin, nullptr);
    EXPECT_TRUE(coin->GetObject().CompareTag("Ore"));
    ASSERT_NE(coin->Amount().Currency(), nullptr);
    EXPECT_EQ(coin->Amount().Currency()->Id(), "money");
    EXPECT_FLOAT_EQ(coin->Amount().amount, 25.0f);

    const float before = Money();
    // 66 frames take the coin past the first second, in which it cannot be touched. The hero then
    // stands 1 unit away, and 24 frames cover touch and flight.
    Seconds(1.1f);
    hero->GetTransform().SetPosition({10.0f, 0.4f, 1.0f});
    Seconds(0.4f);
    EXPECT_FLOAT_EQ(Money(), before + 25.0f);
}

TEST_F(CollectibleKindTest, BadSettingsAreReportedWithTheirPlace) {
    struct Case {
        std::string entry;
        std::string error;
    };
    const std::vector<Case> cases = {
        {R"({"kind": "collectible", "economy": "economy", "position": [0, 0, 0], "amount": 0})",
         "things[0].amount: must be greater than 0"},
        {R"({"kind": "collectible", "position": [0, 0, 0]})", "things[0]: missing field 'economy'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        LevelLoadResult result = LevelLoader(kinds).LoadText(LevelWith(c.entry));
        // ASSERT leaves the test here, so front() is never called on an empty list.
        ASSERT_EQ(result.errors.size(), 1u) << result.ErrorText();
        EXPECT_EQ(result.errors.front().ToString(), c.error);
    }
}

}  // namespace
}  // namespace crownfield

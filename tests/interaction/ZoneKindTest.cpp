#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/KindRegistry.h"
#include "content/LevelTestSupport.h"
#include "engine/physics/PhysicsInstall.h"
#include "engine/physics/SphereVolume.h"
#include "engine/runtime/Engine.h"
#include "interaction/InteractionKinds.h"
#include "interaction/ProgressCircleController.h"
#include "interaction/ProgressDisc.h"
#include "interaction/ProgressZoneController.h"

namespace crownfield {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

std::string LevelWith(const std::string& section) {
    return R"({"things": [)" + section + "]}";
}

KindRegistry InteractionKindsOnly() {
    KindRegistry kinds;
    interaction::RegisterKinds(kinds);
    return kinds;
}

// A scene built from a small level, with physics, and a stand-in for the hero: a volume tagged "Player".
class ZoneKindTest : public ::testing::Test {
protected:
    ZoneKindTest() { engine.GetClock().SetFixedDeltaTime(kFrame); }

    void Build(const std::string& section) {
        testing::BuildLevel(engine, kinds, LevelWith(section));
        engine.Step(kFrame);
        hero = &engine.GetWorld().CreateObject("Hero");
        hero->SetTag("Player");
        hero->GetTransform().SetPosition({200.0f, 0.0f, 0.0f});
        hero->AddComponent<engine::physics::SphereVolume>().SetRadius(3.0f);
    }
    void Seconds(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5f); ++i)
            engine.Step(kFrame);
    }
    template <class T>
    T* Find() {
        return engine.GetWorld().FindObjectOfType<T>();
    }

    engine::Engine engine;
    engine::physics::PhysicsWorld& physics = engine::physics::InstallPhysics(engine);
    KindRegistry kinds = InteractionKindsOnly();
    engine::SceneObject* hero = nullptr;
};

TEST_F(ZoneKindTest, StandingInAZoneRunsItsStepsAndFillsItsCircle) {
    Build(R"({"kind": "interactionZone", "position": [0, 0, 0], "radius": 5, "timeout": 0.2})");
    auto* zone = Find<ProgressZoneController>();
    auto* circle = Find<ProgressCircleController>();
    auto* fill = Find<ProgressDisc>();
    ASSERT_NE(zone, nullptr);
    ASSERT_NE(circle, nullptr);
    ASSERT_NE(fill, nullptr);
    ASSERT_NE(circle->Ring(), nullptr);
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(circle->Ring()->GetTransform().GetLocalScale().x, 0.0f);

    hero->GetTransform().SetPosition({3.0f, 0.0f, 0.0f});
    Seconds(0.1f);
    EXPECT_FALSE(zone->IsInteracting()) << "the zone waits for its timeout";
    Seconds(3.0f);
    EXPECT_GT(zone->StepCount(), 20);
    EXPECT_FLOAT_EQ(circle->Ring()->GetTransform().GetLocalScale().x, 1.0f);
    EXPECT_LT(fill->EndAngle(), 1.0f) << "full speed fills the circle";

    hero->GetTransform().SetPosition({200.0f, 0.0f, 0.0f});
    Seconds(0.5f);
    EXPECT_FALSE(zone->IsInteracting());
    EXPECT_FLOAT_EQ(circle->Ring()->GetTransform().GetLocalScale().x, 0.0f);
}

TEST_F(ZoneKindTest, BadSettingsAreReportedWithTheirPlace) {
    struct Case {
        std::string entry;
        std::string error;
    };
    const std::vector<Case> cases = {
        {R"({"kind": "interactionZone", "position": [0, 0, 0], "radius": -1})",
         "things[0].radius: must be greater than 0"},
        {R"({"kind": "interactionZone", "position": [0, 0, 0], "minTimeout": 2})",
         "things[0].minTimeout: must not be above maxTimeout"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        LevelLoadResult result = LevelLoader(kinds).LoadText(LevelWith(c.entry));
        ASSERT_EQ(result.errors.size(), 1u) << result.ErrorText();
        EXPECT_EQ(result.errors.front().ToString(), c.error);
    }
}

}  // namespace
}  // namespace crownfield

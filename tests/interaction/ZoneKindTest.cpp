/*
 * Builds zones from small JSON levels and checks the objects that come out of them. Build() loads
 * the level, steps one frame and then adds a hero far away; the tests find the zone, circle, disc
 * and sign by type, which works because each level holds a single zone. Moving the hero in starts
 * the zone without a call to Interact(), and the circle and the sign have to keep up with its
 * steps. The last test stops at the loader and looks only at the errors for bad settings.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/KindRegistry.h"
#include "content/LevelTestSupport.h"
#include "engine/physics/PhysicsInstall.h"
#include "engine/physics/SphereVolume.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "interaction/InteractionKinds.h"
#include "interaction/ProgressCircleController.h"
#include "interaction/ProgressDisc.h"
#include "interaction/ProgressZoneController.h"

namespace crownfield {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Puts the entry into a list of its own, which is why the loader's messages speak of things[0].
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
        // With radius 3 at a distance of 200, the hero is well clear of the zones of radius 5 used
        // here.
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
    // Has to exist before Build() creates any volumes, and after the engine it is installed into.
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
    // Half a second outlasts the zone's timeout of 0.2 s, so a ring still at 0 shows that the zone
    // does not start without a visitor.
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(circle->Ring()->GetTransform().GetLocalScale().x, 0.0f);

    // Three units from the centre is inside the radius of 5. The six frames that follow make 0.1
    // s, half of the timeout.
    hero->GetTransform().SetPosition({3.0f, 0.0f, 0.0f});
    Seconds(0.1f);
    EXPECT_FALSE(zone->IsInteracting()) << "the zone waits for its timeout";
    Seconds(3.0f);
    EXPECT_GT(zone->StepCount(), 20);
    EXPECT_FLOAT_EQ(circle->Ring()->GetTransform().GetLocalScale().x, 1.0f);
    // The angle falls as the circle fills, so less than 1 degree means that it is closed or very
    // nearly so.
    EXPECT_LT(fill->EndAngle(), 1.0f) << "full speed fills the circle";

    hero->GetTransform().SetPosition({200.0f, 0.0f, 0.0f});
    Seconds(0.5f);
    EXPECT_FALSE(zone->IsInteracting());
    EXPECT_FLOAT_EQ(circle->Ring()->GetTransform().GetLocalScale().x, 0.0f);
}

TEST_F(ZoneKindTest, ASignOverTheZoneShowsItsStepsAndItsSpeedUp) {
    Build(R"({"kind": "interactionZone", "position": [10, 0, 20], "radius": 5})");
    auto* zone = Find<ProgressZoneController>();
    auto* circle = Find<ProgressCircleController>();
    engine::ui::Canvas* sign = Find<engine::ui::Canvas>();
    ASSERT_NE(sign, nullptr);
    EXPECT_TRUE(sign->IsWorldSpace());
    EXPECT_EQ(sign->GetObject().GetParent(), &zone->GetObject()) << "it goes where the zone goes";
    EXPECT_GT(sign->WorldAnchor().y, 0.0f) << "above the ground";
    auto* count = sign->GetObject().GetComponentInChildren<engine::ui::Text>();
    engine::ui::Image* fill = nullptr;
    // The progress bar is recognised by its image type, so other images on the sign do not matter.
    for (engine::ui::Image* image : sign->GetObject().GetComponentsInChildren<engine::ui::Image>())
        if (image->GetType() == engine::ui::ImageType::Filled)
            fill = image;
    ASSERT_NE(count, nullptr);
    ASSERT_NE(fill, nullptr);
    EXPECT_EQ(count->GetText(), "Steps 0");
    EXPECT_FLOAT_EQ(fill->GetFillAmount(), 0.0f);

    // Two units from the zone's centre, which lies at (10, 0, 20) in this level.
    hero->GetTransform().SetPosition({12.0f, 0.0f, 20.0f});
    Seconds(1.5f);
    // Progress has to be strictly between 0 and 1 here, or a bar stuck at empty or full could pass
    // the comparison that follows.
    ASSERT_GT(circle->Progress(), 0.0f);
    ASSERT_LT(circle->Progress(), 1.0f);
    EXPECT_FLOAT_EQ(fill->GetFillAmount(), circle->Progress());
    EXPECT_EQ(count->GetText(), "Steps " + std::to_string(zone->StepCount()));
    EXPECT_GT(zone->StepCount(), 0);

    // Noted while the hero is still in the zone, so the sign is later held against a number that
    // leaving cannot change. The bar empties on leaving, but the text must not go back to 0.
    const int32_t steps = zone->StepCount();
    hero->GetTransform().SetPosition({200.0f, 0.0f, 0.0f});
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(fill->GetFillAmount(), 0.0f);
    EXPECT_EQ(count->GetText(), "Steps " + std::to_string(steps)) << "the steps taken stay shown";
}

TEST_F(ZoneKindTest, BadSettingsAreReportedWithTheirPlace) {
    struct Case {
        std::string entry;
        std::string error;
    };
    // The second entry gives only minTimeout, so its 2 is held against the default of maxTimeout,
    // which has to be lower for this error to appear.
    const std::vector<Case> cases = {
        {R"({"kind": "interactionZone", "position": [0, 0, 0], "radius": -1})",
         "things[0].radius: must be greater than 0"},
        {R"({"kind": "interactionZone", "position": [0, 0, 0], "minTimeout": 2})",
         "things[0].minTimeout: must not be above maxTimeout"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        LevelLoadResult result = LevelLoader(kinds).LoadText(LevelWith(c.entry));
        // One bad value must give one error and no further complaints. Stopping here also keeps
        // front() from being called on an empty list.
        ASSERT_EQ(result.errors.size(), 1u) << result.ErrorText();
        EXPECT_EQ(result.errors.front().ToString(), c.error);
    }
}

}  // namespace
}  // namespace crownfield

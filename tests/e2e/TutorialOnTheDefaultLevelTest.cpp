/*
 * Plays the first two tutorial tasks through finger input, then builds a second game on the same
 * data folder to see whether progress was kept. The test takes each target from the manager's
 * current action and hands it to DragUntilTaskDone, which steers the hero until the action index
 * moves on. Tasks have to be finished in order, because the cast to each action type relies on the
 * index checked just before it.
 */
#include <gtest/gtest.h>

#include <string>

#include "DefaultLevelGame.h"
#include "engine/platform/TempFolder.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "tiles/TileUnlockInteractionTrigger.h"
#include "ui/onboarding/MineOnboardingAction.h"
#include "ui/onboarding/OnboardingManager.h"
#include "ui/onboarding/UnlockTileOnboardingAction.h"

namespace crownfield {
namespace {

using testing::DefaultLevelGame;

constexpr engine::Vector2 kTouch{640.0f, 300.0f};
constexpr float kDragPixels = 60.0f;

float FlatDistance(const engine::Vector3& a, const engine::Vector3& b) {
    return engine::Vector2{a.x - b.x, a.z - b.z}.Magnitude();
}

// Drags the finger towards `target` until the manager has moved past task `task` or the time is up,
// then lifts it.
void DragUntilTaskDone(DefaultLevelGame& game, const OnboardingManager& tutorial, int task,
                       const engine::Vector3& target) {
    game.Press(kTouch);
    engine::Vector2 held = kTouch;
    // The cap of 1800 frames ends the drag when a task never completes; the caller finds out from
    // its own check of the index, since nothing is returned here.
    for (int frame = 0; frame < 30 * 60 && tutorial.ActionIndex() == task; ++frame) {
        const engine::Vector3 way = target - game.HeroPosition();
        // Within 0.8 of the target the finger stays down but only one pixel from the press point,
        // as the direction to a target this close could flip from frame to frame.
        const bool there = FlatDistance(game.HeroPosition(), target) < 0.8f;
        held = there ? kTouch + engine::Vector2{0.0f, 1.0f}
                     : kTouch + engine::Vector2{way.x, way.z}.Normalized() * kDragPixels;
        game.HoldAt(held);
    }
    game.Lift(held);
}

// A fresh game points at the iron rock; a drag to it mines it and the next task, the tile to the south,
// starts; once that tile is open a restart resumes at the third task.
TEST(TutorialOnTheDefaultLevel, ThePointerLeadsToTheRockAndARestartResumesWhereTheTutorialWas) {
    // Declared outside the inner block so that the folder outlives the first game, which is
    // destroyed before the second one opens the same data.
    engine::TempFolder folder;
    GameHostOptions options;
    options.dataFolder = folder.Path();
    {
        DefaultLevelGame game(options);
        OnboardingManager* tutorial = game.World().FindObjectOfType<OnboardingManager>();
        ASSERT_NE(tutorial, nullptr);
        ASSERT_EQ(tutorial->ActionIndex(), 0);
        auto* mine = dynamic_cast<MineOnboardingAction*>(tutorial->CurrentAction());
        ASSERT_NE(mine, nullptr);
        ASSERT_NE(mine->Controller(), nullptr) << "the rock's node is watched";
        game.Step(2);
        const engine::Vector3 pointed = mine->Target()->GetTransform().GetPosition() + mine->TargetOffset();
        // Camera and arrow are both read after the same two frames and both in screen pixels, so
        // they can be compared directly.
        const engine::Vector3 expected =
            engine::render::Camera::Main(game.World())->WorldToScreenPoint(pointed, {1280, 720});
        const engine::Vector2 arrow =
            tutorial->Arrow()->GetComponent<engine::ui::RectTransform>()->LocalPointToScreenPoint({0, 0});
        EXPECT_TRUE(tutorial->Arrow()->IsActiveInHierarchy());
        EXPECT_NEAR(arrow.x, expected.x, 2.0f) << "the pointer sits on the rock";
        EXPECT_NEAR(arrow.y, expected.y, 2.0f);

        DragUntilTaskDone(game, *tutorial, 0, mine->Target()->GetTransform().GetPosition());
        ASSERT_EQ(tutorial->ActionIndex(), 1) << "the rock is mined and the next task has started";
        auto* unlock = dynamic_cast<UnlockTileOnboardingAction*>(tutorial->CurrentAction());
        ASSERT_NE(unlock, nullptr);
        ASSERT_NE(unlock->Controller(), nullptr);
        DragUntilTaskDone(game, *tutorial, 1, unlock->Controller()->GetTransform().GetPosition());
        ASSERT_EQ(tutorial->ActionIndex(), 2);
    }
    DefaultLevelGame restarted(options);
    const OnboardingManager* resumed = restarted.World().FindObjectOfType<OnboardingManager>();
    ASSERT_NE(resumed, nullptr);
    // A fresh game starts at 0, as checked above, so a 2 here can only come from the data folder.
    EXPECT_EQ(resumed->ActionIndex(), 2);
}

}  // namespace
}  // namespace crownfield

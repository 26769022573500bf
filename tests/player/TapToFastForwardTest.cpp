/*
 * Feeds pointer and key input to a TapToFastForward in a hero scene and watches the economy
 * manager's fast-forward flag. A press and a release at the same point open a window measured in
 * real time, TapTime tells what is left of it, and the S key forces fast-forward without any tap.
 * Each test finishes its set-up before Start and sends input only afterwards.
 */
#include <gtest/gtest.h>

#include <vector>

#include "HeroScene.h"
#include "engine/input/Key.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiObjectFactory.h"
#include "player/TapToFastForward.h"

namespace crownfield {
namespace {

using testing::HeroScene;

constexpr engine::Vector2 kPoint{400.0f, 300.0f};

class FastForwardTaps : public ::testing::Test {
protected:
    FastForwardTaps() : taps(scene.Object("Taps").AddComponent<TapToFastForward>()) {}

    bool FastForward() const { return scene.economy.manager->FastForward(); }

    // How many of the next frames run at fast-forward.
    int FastFrames(int frames) {
        int fast = 0;
        // The flag is read after the step, so the count covers the frames still to come and not
        // the one in which the tap ended.
        for (int i = 0; i < frames; ++i) {
            scene.Step();
            fast += FastForward() ? 1 : 0;
        }
        return fast;
    }

    // Must stay declared above taps: members are built in declaration order, and the constructor
    // creates taps inside this scene.
    HeroScene scene;
    TapToFastForward& taps;
};

TEST_F(FastForwardTaps, AStillTapGivesFastForwardFromTheNextFrameForTheTimeout) {
    scene.economy.manager->SetFastForwardSpeedMultiplier(10.0f);
    scene.Start();
    scene.Press(kPoint);
    EXPECT_FALSE(FastForward());
    scene.Release(kPoint);
    EXPECT_FALSE(FastForward()) << "the window opens with the release";
    EXPECT_FLOAT_EQ(taps.TapTime(), TapToFastForward::DEFAULT_TAP_TIMEOUT);
    // 0.3 s of real time at 60 frames per second, although the game it speeds up runs ten times faster.
    const double gameTimeBefore = scene.Engine().GetClock().GameTime();
    // The window of 0.3 s is 18 frames at 60 per second, with one more allowed for where its end
    // falls. Thirty frames run well past it, so the flag must be off again afterwards.
    const int fast = FastFrames(30);
    EXPECT_GE(fast, 18);
    EXPECT_LE(fast, 19);
    EXPECT_FALSE(FastForward());
    // Thirty frames at normal speed would add only 30 frame times, so passing 170 proves that the
    // multiplier of 10 was applied.
    EXPECT_GT(scene.Engine().GetClock().GameTime() - gameTimeBefore, 17 * 10 * testing::kFrame)
        << "the window ran at game speed 10";
}

TEST_F(FastForwardTaps, APressAndAReleaseWithinOneFrameAreATap) {
    scene.Start();
    // Both events go straight to the input before a single step, so the component meets the press
    // and the release in the same frame.
    scene.input.PointerDown(kPoint.x, kPoint.y);
    scene.input.PointerUp(kPoint.x, kPoint.y);
    scene.Step();
    EXPECT_FLOAT_EQ(taps.TapTime(), TapToFastForward::DEFAULT_TAP_TIMEOUT);
    EXPECT_GE(FastFrames(30), 18);
}

TEST_F(FastForwardTaps, EachTapperKeepsThePressItSawItself) {
    TapToFastForward& other = scene.Object("Other taps").AddComponent<TapToFastForward>();
    // Only one tapper is enabled at a time: the first sees the press, the second only the release.
    // If they shared the press position, the second would take this for a tap.
    other.SetEnabled(false);
    scene.Start();
    scene.Press(kPoint);
    EXPECT_EQ(taps.DownPosition(), kPoint);
    taps.SetEnabled(false);
    other.SetEnabled(true);
    scene.Release(kPoint);
    EXPECT_FLOAT_EQ(other.TapTime(), 0.0f) << "a release without a press it saw is no tap";
    EXPECT_EQ(taps.DownPosition(), kPoint) << "the press stays with the one that saw it";
}

TEST_F(FastForwardTaps, QuickRepeatedTapsHoldItOn) {
    scene.Start();
    scene.Press(kPoint);
    scene.Release(kPoint);
    for (int tap = 0; tap < 5; ++tap) {
        // Five frames are well inside the 18-frame window, so each tap renews it before it runs
        // out, and the press in between must not interrupt it.
        scene.Step(5);
        EXPECT_TRUE(FastForward());
        scene.Press(kPoint);
        EXPECT_TRUE(FastForward());
        scene.Release(kPoint);
        EXPECT_TRUE(FastForward());
    }
}

TEST_F(FastForwardTaps, ATapThatMovesNeverStartsIt) {
    scene.Start();
    scene.Press(kPoint);
    // An offset of 0.5 between press and release is already enough to make it no tap.
    scene.DragTo(kPoint + engine::Vector2{0.5f, 0.0f});
    scene.Release(kPoint + engine::Vector2{0.5f, 0.0f});
    EXPECT_EQ(FastFrames(30), 0);
    EXPECT_FLOAT_EQ(taps.TapTime(), 0.0f);

    scene.Press(kPoint);
    scene.DragTo(kPoint + engine::Vector2{200.0f, 0.0f});
    scene.DragTo(kPoint);
    scene.Release(kPoint);
    EXPECT_GT(FastFrames(5), 0) << "a release back on the press point counts as still";
}

TEST_F(FastForwardTaps, HoldingSForcesItOnEveryFrame) {
    // With tapping off, the key alone can be the cause of the fast frames counted below.
    taps.tapTimeout = 0.0f;
    scene.Start();
    scene.input.KeyDown(engine::Key::S);
    EXPECT_EQ(FastFrames(40), 40);
    scene.input.KeyUp(engine::Key::S);
    EXPECT_EQ(FastFrames(10), 0);

    scene.Press(kPoint);
    scene.Release(kPoint);
    EXPECT_EQ(FastFrames(10), 0) << "tapping is off with no timeout";
}

TEST_F(FastForwardTaps, TapsOnTheInterfaceDoNothing) {
    scene.Interface();
    engine::ui::Canvas& canvas = engine::ui::CreateCanvas(scene.World(), "Overlay");
    canvas.SetScaleMode(engine::ui::CanvasScaleMode::ConstantPixelSize);
    engine::SceneObject& button = engine::ui::CreateUiObject(scene.World(), "Button", &canvas.GetObject());
    auto& rect = *button.GetComponent<engine::ui::RectTransform>();
    // With both anchors at the canvas origin and one pixel per unit, the anchored position is a
    // screen position, which puts the button right under the tap.
    rect.SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
    rect.SetAnchoredPosition(kPoint);
    button.AddComponent<engine::ui::Image>();
    scene.Start();
    scene.Press(kPoint);
    scene.Release(kPoint);
    EXPECT_EQ(FastFrames(10), 0);
    EXPECT_FLOAT_EQ(taps.TapTime(), 0.0f);
}

}  // namespace
}  // namespace crownfield

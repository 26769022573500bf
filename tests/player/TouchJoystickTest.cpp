/*
 * Steers the scene's joystick with simulated touches and follows the values from finger to hero.
 * The finger's offset from the touch-down point, divided by the radius and limited to length 1, is
 * the raw input; the horizontal and vertical outputs ease towards it over time and move both the
 * knob and the hero. Release sets the raw input to zero at once, while the output needs time to
 * follow. Other tests cover touches that must not steer: those begun on the interface and those
 * over within one frame.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "HeroScene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiObjectFactory.h"

namespace crownfield {
namespace {

using testing::HeroScene;

constexpr engine::Vector2 kTouch{640.0f, 360.0f};

class Joystick : public ::testing::Test {
protected:
    // A screen overlay drawn at one pixel per canvas unit.
    engine::ui::Canvas& Overlay() {
        scene.Interface();
        engine::ui::Canvas& canvas = engine::ui::CreateCanvas(scene.World(), "Overlay");
        canvas.SetScaleMode(engine::ui::CanvasScaleMode::ConstantPixelSize);
        return canvas;
    }
    // Makes a child of the given parent. The world owns it, so the reference is good only as long
    // as the scene.
    engine::ui::RectTransform& Rect(const char* name, engine::SceneObject& parent) {
        return *engine::ui::CreateUiObject(scene.World(), name, &parent)
                    .GetComponent<engine::ui::RectTransform>();
    }

    HeroScene scene;
};

TEST_F(Joystick, TheFingerOffsetIsClampedToTheRadiusAndScaledByIt) {
    struct Case {
        engine::Vector2 offset;
        engine::Vector2 input;
    };
    // With a radius of 500, the offset (300, 400) has length 500 and gives (0.6, 0.8). The offset
    // (600, 600) is about 849 long, so it is cut to length 1 with its direction kept: 0.7071 on
    // both axes.
    const std::vector<Case> cases = {
        {{1000.0f, 0.0f}, {1.0f, 0.0f}},        {{300.0f, 400.0f}, {0.6f, 0.8f}},
        {{-250.0f, 0.0f}, {-0.5f, 0.0f}},       {{0.0f, -2000.0f}, {0.0f, -1.0f}},
        {{600.0f, 600.0f}, {0.7071f, 0.7071f}}, {{0.0f, 0.0f}, {0.0f, 0.0f}},
    };
    scene.joystick->radius = 500.0f;
    scene.Start();
    // All cases share one scene and one joystick, so the checks after each release also ensure
    // that the next case starts from zero raw input.
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.offset.x) + ", " + ::testing::PrintToString(c.offset.y));
        scene.Press(kTouch);
        scene.DragTo(kTouch + c.offset);
        EXPECT_TRUE(scene.joystick->IsDown());
        EXPECT_NEAR(scene.joystick->RawInput().x, c.input.x, 1e-4f);
        EXPECT_NEAR(scene.joystick->RawInput().y, c.input.y, 1e-4f);
        scene.Release(kTouch + c.offset);
        EXPECT_FALSE(scene.joystick->IsDown());
        EXPECT_EQ(scene.joystick->RawInput(), engine::Vector2{});
    }
}

TEST_F(Joystick, TheOutputEasesTowardsTheInputAndGlidesBackAfterRelease) {
    scene.Start();
    scene.Press(kTouch);
    scene.DragTo(kTouch + engine::Vector2{1000.0f, 0.0f});
    EXPECT_GT(scene.joystick->Horizontal(), 0.0f);
    EXPECT_LT(scene.joystick->Horizontal(), 0.1f) << "one frame into a smoothing of 0.9 s";
    // Four seconds are more than four times the smoothing of 0.9 s, so the output has all but
    // reached its target.
    scene.StepSeconds(4.0f);
    EXPECT_NEAR(scene.joystick->Horizontal(), 1.0f, 0.01f);
    EXPECT_FLOAT_EQ(scene.joystick->Vertical(), 0.0f);

    scene.Release(kTouch + engine::Vector2{1000.0f, 0.0f});
    float previous = scene.joystick->Horizontal();
    EXPECT_GT(previous, 0.9f) << "the hero slows down rather than stopping at once";
    // The output must fall in every one of these frames, so a plateau or a jump back up during the
    // glide fails the test.
    for (int frame = 0; frame < 30; ++frame) {
        scene.Step();
        EXPECT_LT(scene.joystick->Horizontal(), previous);
        previous = scene.joystick->Horizontal();
    }
    scene.StepSeconds(4.0f);
    EXPECT_NEAR(scene.joystick->Horizontal(), 0.0f, 0.01f);
}

TEST_F(Joystick, TheBaseJumpsToTheTouchAndTheKnobFollowsTheOutput) {
    engine::ui::Canvas& canvas = Overlay();
    engine::ui::RectTransform& base = Rect("Joystick", canvas.GetObject());
    base.SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
    base.SetAnchoredPosition({200.0f, 150.0f});
    // Ring and knob are children of the base, so they move along when it jumps to a touch, and the
    // knob's anchored position is its offset within the base.
    engine::ui::RectTransform& ring = Rect("Ring", base.GetObject());
    engine::ui::RectTransform& knob = Rect("Knob", base.GetObject());
    scene.joystick->radius = 100.0f;
    // Such a short smoothing makes the output match the raw input within a frame, so the knob can
    // be compared with the finger without waiting.
    scene.joystick->smoothing = 0.0001f;
    scene.joystick->SetJoystick(&base);
    scene.joystick->SetRing(&ring);
    scene.joystick->SetThumbstick(&knob);
    scene.Start();

    EXPECT_EQ(scene.joystick->DownPosition(), (engine::Vector2{200.0f, 150.0f}))
        << "until the first touch the base stays where it was laid out";
    // The ring's diameter is twice the radius: 2 x 100 = 200.
    EXPECT_EQ(ring.GetSize(), (engine::Vector2{200.0f, 200.0f}));

    scene.Press({700.0f, 300.0f});
    scene.DragTo({750.0f, 300.0f});
    // The base's local origin, converted to the screen, must be the press point and not the point
    // dragged to.
    const engine::Vector2 pivot = base.LocalPointToScreenPoint({0.0f, 0.0f});
    EXPECT_NEAR(pivot.x, 700.0f, 1e-3f);
    EXPECT_NEAR(pivot.y, 300.0f, 1e-3f);
    // A drag of 50 with a radius of 100 gives an output of 0.5, which puts the knob 0.5 x 100 = 50
    // from the centre.
    EXPECT_NEAR(knob.GetAnchoredPosition().x, 50.0f, 0.01f);

    scene.Release({750.0f, 300.0f});
    scene.Step();
    EXPECT_NEAR(knob.GetAnchoredPosition().x, 0.0f, 0.01f) << "the knob returns to the centre";
    const engine::Vector2 stays = base.LocalPointToScreenPoint({0.0f, 0.0f});
    EXPECT_NEAR(stays.x, 700.0f, 1e-3f) << "the base stays at the last touch-down point";
}

TEST_F(Joystick, ATouchThatStartsOnTheInterfaceNeverSteers) {
    engine::ui::Canvas& canvas = Overlay();
    engine::ui::RectTransform& button = Rect("Button", canvas.GetObject());
    button.SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
    button.SetAnchoredPosition({100.0f, 100.0f});
    button.SetSizeDelta({100.0f, 100.0f});
    button.GetObject().AddComponent<engine::ui::Image>();
    scene.joystick->smoothing = 0.0001f;
    scene.Start();
    // Kept for both halves: the first touch must leave the hero exactly here, the second must move
    // it to the right.
    const engine::Vector3 start = scene.HeroPosition();

    scene.Press({100.0f, 100.0f});
    // The finger leaves the button for the open screen and keeps moving there. Where the touch
    // began decides, so neither drag may turn it into steering.
    scene.DragTo({900.0f, 100.0f});
    scene.DragTo({900.0f, 600.0f});
    scene.StepSeconds(0.5f);
    EXPECT_FALSE(scene.joystick->IsDown());
    EXPECT_EQ(scene.joystick->RawInput(), engine::Vector2{});
    EXPECT_EQ(scene.HeroPosition(), start);
    scene.Release({900.0f, 600.0f});

    scene.Press({600.0f, 400.0f});
    scene.DragTo({900.0f, 400.0f});
    EXPECT_TRUE(scene.joystick->IsDown()) << "a touch on the open screen steers";
    scene.StepSeconds(0.5f);
    EXPECT_GT(scene.HeroPosition().x, start.x + 0.5f);
}

TEST_F(Joystick, ARadiusOfNothingGivesNoInput) {
    // The offset is scaled by the radius, so zero would mean a division by zero and a negative
    // value would reverse the direction. Both have to give exactly zero.
    for (float radius : {0.0f, -20.0f}) {
        SCOPED_TRACE(radius);
        // Each radius gets a scene of its own, so nothing carries over from the first to the
        // second.
        HeroScene local;
        local.joystick->radius = radius;
        local.Start();
        local.Press(kTouch);
        local.DragTo(kTouch + engine::Vector2{300.0f, 400.0f});
        local.Step(3);
        EXPECT_EQ(local.joystick->RawInput(), engine::Vector2{});
        EXPECT_EQ(local.joystick->Horizontal(), 0.0f);
        EXPECT_EQ(local.joystick->Vertical(), 0.0f);
        // An infinite or NaN input would spread into the hero's position, so this catches one that
        // got past the joystick.
        EXPECT_TRUE(std::isfinite(local.HeroPosition().x));
    }
}

TEST_F(Joystick, APressAndReleaseWithinOneFrameDoesNotStayDown) {
    scene.Start();
    scene.input.PointerDown(kTouch.x, kTouch.y);
    // Sent before any step, so one frame holds both the press and the release, and the release has
    // to win.
    scene.input.PointerUp(kTouch.x, kTouch.y);
    scene.Step();
    EXPECT_FALSE(scene.joystick->IsDown());
    // The pointer moves with no finger down. A joystick that had missed the release would turn
    // this into an input.
    scene.input.PointerMove(kTouch.x + 400.0f, kTouch.y);
    scene.Step(5);
    EXPECT_EQ(scene.joystick->RawInput(), engine::Vector2{});
}

}  // namespace
}  // namespace crownfield

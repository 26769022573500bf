#include <gtest/gtest.h>

#include "autoplay/TouchHand.h"
#include "engine/input/InputCollector.h"

namespace crownfield {
namespace {

constexpr engine::Vector2 kAnchor{640.0f, 216.0f};
constexpr engine::Vector2 kButton{1100.0f, 650.0f};

// The hand's touches as the game sees them: one snapshot per frame.
class TouchHandTest : public ::testing::Test {
protected:
    const engine::Input& Frame() {
        input.BeginFrame();
        return input.Snapshot();
    }

    engine::InputCollector input;
    TouchHand hand;
};

// The joystick's base jumps to where a finger goes down, so the press comes a frame before the first
// move; and a finger lifted where it went down would be a tap that fast-forwards the game.
TEST_F(TouchHandTest, ADragPressesAtTheAnchorMovesOffItAndLiftsAwayFromWhereItWentDown) {
    hand.Steer(input, kAnchor, {0.0f, 80.0f});
    const engine::Input& pressed = Frame();
    EXPECT_TRUE(pressed.PointerDown());
    EXPECT_EQ(pressed.PointerPosition(), kAnchor) << "the press lands on the anchor, not on the offset";

    hand.Steer(input, kAnchor, {0.0f, 80.0f});
    const engine::Input& held = Frame();
    EXPECT_TRUE(held.PointerHeld());
    EXPECT_EQ(held.PointerPosition(), (engine::Vector2{640.0f, 296.0f}));

    hand.Steer(input, kAnchor, {-40.0f, 0.0f});
    EXPECT_EQ(Frame().PointerPosition(), (engine::Vector2{600.0f, 216.0f}));

    hand.Rest(input);
    const engine::Input& lifted = Frame();
    EXPECT_TRUE(lifted.PointerUp());
    EXPECT_NE(lifted.PointerPosition(), kAnchor);

    hand.Rest(input);
    EXPECT_FALSE(Frame().PointerUp()) << "a second rest lifts nothing";
}

TEST_F(TouchHandTest, AFingerPressedAndLiftedAtOnceIsLiftedBesideTheAnchor) {
    hand.Steer(input, kAnchor, {0.0f, 80.0f});
    Frame();
    hand.Rest(input);
    const engine::Input& lifted = Frame();
    EXPECT_TRUE(lifted.PointerUp());
    EXPECT_GT((lifted.PointerPosition() - kAnchor).Magnitude(), 1.0f);
}

TEST_F(TouchHandTest, ATapLiftsTheSteeringFingerFirstThenGoesDownAndUpOnTheButton) {
    hand.Steer(input, kAnchor, {0.0f, 80.0f});
    Frame();
    hand.Steer(input, kAnchor, {0.0f, 80.0f});
    Frame();

    EXPECT_FALSE(hand.Tap(input, kButton)) << "the steering finger is still down";
    EXPECT_TRUE(Frame().PointerUp());
    EXPECT_FALSE(hand.Busy());

    ASSERT_TRUE(hand.Tap(input, kButton));
    EXPECT_TRUE(hand.Busy());
    const engine::Input& down = Frame();
    EXPECT_TRUE(down.PointerDown());
    EXPECT_EQ(down.PointerPosition(), kButton);

    hand.Continue(input);
    const engine::Input& up = Frame();
    EXPECT_TRUE(up.PointerUp());
    EXPECT_FALSE(up.PointerDown()) << "down and up in frames of their own, as a person taps";
    EXPECT_EQ(up.PointerPosition(), kButton);
    EXPECT_FALSE(hand.Busy());
}

}  // namespace
}  // namespace crownfield

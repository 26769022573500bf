/*
 * Exercises the path from raw pointer, touch, key, text and scroll events to the Input snapshot a
 * game reads. A test feeds events to the collector, closes the frame with BeginFrame, usually
 * through the fixture's Frame(), and then reads Snapshot(). One collector lives through all the
 * frames of a test, so later expectations depend on the state left by earlier steps. Edges such as
 * down, up and cancel last for one snapshot, as do text, scroll and deltas, while held state and
 * position carry over. The last test looks at how a snapshot is found through a World's services.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/input/InputCollector.h"

namespace engine {
namespace {

// Tests fill this by position, as in {true, true, false, false}, so the order of the fields
// matters: reordering them would still compile but change what is expected.
struct PointerFlags {
    bool down;
    bool held;
    bool up;
    bool canceled;
};

// A failure is reported at a line inside this helper, so the text in when is what tells which step
// of the test went wrong.
void ExpectPointer(const Input& input, PointerFlags expected, const char* when) {
    EXPECT_EQ(input.PointerDown(), expected.down) << when;
    EXPECT_EQ(input.PointerHeld(), expected.held) << when;
    EXPECT_EQ(input.PointerUp(), expected.up) << when;
    EXPECT_EQ(input.PointerCanceled(), expected.canceled) << when;
}

class InputCollectorTest : public ::testing::Test {
protected:
    // Closes the frame and hands back a reference to the collector's own snapshot, not a copy, so
    // its values should be read before the next call to Frame().
    const Input& Frame() {
        collector.BeginFrame();
        return collector.Snapshot();
    }

    InputCollector collector;
};

TEST_F(InputCollectorTest, MousePressIsDownThenHeldThenUpAcrossFrames) {
    collector.PointerDown(10, 20);
    ExpectPointer(Frame(), {true, true, false, false}, "the frame of the press");
    EXPECT_EQ(collector.Snapshot().PointerPosition(), Vector2(10, 20));

    collector.PointerMove(15, 26);
    ExpectPointer(Frame(), {false, true, false, false}, "dragging");
    // The delta is measured from the last frame's position: (15, 26) minus (10, 20) gives (5, 6).
    EXPECT_EQ(collector.Snapshot().PointerDelta(), Vector2(5, 6));

    ExpectPointer(Frame(), {false, true, false, false}, "holding still");
    // With no move event the delta falls back to zero, although the button is still held.
    EXPECT_EQ(collector.Snapshot().PointerDelta(), Vector2(0, 0));

    collector.PointerUp(30, 40);
    ExpectPointer(Frame(), {false, false, true, false}, "the frame of the release");
    // The release carries its own position, which moves the pointer even without a move event
    // before it.
    EXPECT_EQ(collector.Snapshot().PointerPosition(), Vector2(30, 40));

    ExpectPointer(Frame(), {false, false, false, false}, "after the release");
}

// Held describes the end of the frame, so it is false here, while both edges are kept so that a
// tap shorter than a frame is not lost.
TEST_F(InputCollectorTest, PressAndReleaseWithinOneFrameReportBoth) {
    collector.PointerDown(1, 2);
    collector.PointerUp(3, 4);
    ExpectPointer(Frame(), {true, false, true, false}, "a quick tap");
    EXPECT_EQ(collector.Snapshot().PointerPosition(), Vector2(3, 4));
    ExpectPointer(Frame(), {false, false, false, false}, "the frame after the tap");
}

TEST_F(InputCollectorTest, ReleaseAndPressAgainWithinOneFrameStaysHeld) {
    collector.PointerDown(1, 1);
    // Uses up the first press, so the down edge expected below can come only from the second one.
    Frame();
    collector.PointerUp(1, 1);
    collector.PointerDown(2, 2);
    ExpectPointer(Frame(), {true, true, true, false}, "released and pressed again");
}

// A cancel raises up together with canceled, so code that watches only for up still sees the press
// end.
TEST_F(InputCollectorTest, CancelCountsAsARelease) {
    collector.PointerDown(5, 5);
    Frame();
    collector.PointerCancel();
    ExpectPointer(Frame(), {false, false, true, true}, "cancelled");
    ExpectPointer(Frame(), {false, false, false, false}, "after the cancel");

    // With no press to end, a cancel raises neither up nor canceled.
    collector.PointerCancel();
    ExpectPointer(Frame(), {false, false, false, false}, "a cancel with nothing held");
}

TEST_F(InputCollectorTest, HoverMovesThePointerWithoutPressing) {
    collector.PointerMove(7, 8);
    ExpectPointer(Frame(), {false, false, false, false}, "hovering");
    EXPECT_EQ(collector.Snapshot().PointerPosition(), Vector2(7, 8));
}

TEST_F(InputCollectorTest, EventsAfterBeginFrameWaitForTheNextFrame) {
    Frame();
    collector.PointerDown(1, 1);
    // BeginFrame has already fixed this snapshot, so the press must not leak into the frame in
    // progress.
    EXPECT_FALSE(collector.Snapshot().PointerDown());
    EXPECT_TRUE(Frame().PointerDown());
}

// Finger 5 owns the pointer from its touch down to its lift. Finger 7 is down all the while but
// never inherits the pointer, and finger 9 gets it by being a new touch after the owner has gone.
TEST_F(InputCollectorTest, FirstFingerDrivesThePrimaryPointerUntilItLifts) {
    collector.TouchDown(5, 10, 10);
    ExpectPointer(Frame(), {true, true, false, false}, "first finger down");
    EXPECT_EQ(collector.Snapshot().PointerPosition(), Vector2(10, 10));

    collector.TouchDown(7, 200, 200);
    collector.TouchMove(7, 210, 210);
    ExpectPointer(Frame(), {false, true, false, false}, "a second finger joins");
    EXPECT_EQ(collector.Snapshot().PointerPosition(), Vector2(10, 10))
        << "the second finger must not move it";

    collector.TouchMove(5, 12, 14);
    Frame();
    EXPECT_EQ(collector.Snapshot().PointerPosition(), Vector2(12, 14));

    collector.TouchUp(5, 13, 15);
    ExpectPointer(Frame(), {false, false, true, false}, "first finger lifts while the second stays");

    collector.TouchMove(7, 220, 220);
    ExpectPointer(Frame(), {false, false, false, false}, "the remaining finger does not take over");
    // The pointer rests where finger 5 lifted, untouched by the move of finger 7 to (220, 220).
    EXPECT_EQ(collector.Snapshot().PointerPosition(), Vector2(13, 15));

    collector.TouchDown(9, 50, 60);
    ExpectPointer(Frame(), {true, true, false, false}, "the next finger down becomes the pointer");
    EXPECT_EQ(collector.Snapshot().PointerPosition(), Vector2(50, 60));
}

TEST_F(InputCollectorTest, MouseIsIgnoredWhileAFingerIsThePointer) {
    collector.TouchDown(1, 10, 10);
    Frame();
    // A whole mouse click is fed while the finger is down. Were its release let through, the
    // touch's held flag would drop.
    collector.PointerMove(90, 90);
    collector.PointerDown(90, 90);
    collector.PointerUp(90, 90);
    ExpectPointer(Frame(), {false, true, false, false}, "mouse during a touch");
    EXPECT_EQ(collector.Snapshot().PointerPosition(), Vector2(10, 10));
}

TEST_F(InputCollectorTest, CancelledPrimaryFingerCancelsThePointer) {
    collector.TouchDown(3, 10, 10);
    Frame();
    collector.TouchCancel(3);
    ExpectPointer(Frame(), {false, false, true, true}, "primary finger cancelled");
}

TEST_F(InputCollectorTest, TouchesReportTheirPhasesAndLeaveAfterEnding) {
    collector.TouchDown(1, 0, 0);
    collector.TouchDown(2, 100, 100);
    Frame();
    ASSERT_EQ(collector.Snapshot().Touches().size(), 2u);
    EXPECT_EQ(collector.Snapshot().FindTouch(1)->phase, TouchPhase::Began);

    collector.TouchMove(1, 4, 3);
    Frame();
    EXPECT_EQ(collector.Snapshot().FindTouch(1)->phase, TouchPhase::Moved);
    EXPECT_EQ(collector.Snapshot().FindTouch(1)->delta, Vector2(4, 3));
    // Finger 2 is still down but had no event in this frame, so it is listed as Stationary rather
    // than left out.
    EXPECT_EQ(collector.Snapshot().FindTouch(2)->phase, TouchPhase::Stationary);

    // An ended or cancelled touch stays in the list for one more snapshot so that its last phase
    // can be read, and is dropped by the following BeginFrame.
    collector.TouchUp(1, 5, 5);
    collector.TouchCancel(2);
    Frame();
    EXPECT_EQ(collector.Snapshot().FindTouch(1)->phase, TouchPhase::Ended);
    EXPECT_EQ(collector.Snapshot().FindTouch(1)->position, Vector2(5, 5));
    EXPECT_EQ(collector.Snapshot().FindTouch(2)->phase, TouchPhase::Canceled);

    Frame();
    EXPECT_TRUE(collector.Snapshot().Touches().empty());
}

TEST_F(InputCollectorTest, FingerDownAndUpWithinOneFrameIsSeenOnce) {
    collector.TouchDown(4, 20, 30);
    collector.TouchUp(4, 21, 31);
    // The touch goes straight to Ended and its Began phase is never seen, but the pointer flags
    // still report the down edge.
    const Input& input = Frame();
    ASSERT_NE(input.FindTouch(4), nullptr);
    EXPECT_EQ(input.FindTouch(4)->phase, TouchPhase::Ended);
    ExpectPointer(input, {true, false, true, false}, "a quick tap with a finger");
    EXPECT_EQ(Frame().FindTouch(4), nullptr);
}

// The steps run in order on one collector, so each row starts from the keys the rows before it
// left down. The auto-repeat row, for example, expects no new press because the first row already
// holds Space.
TEST_F(InputCollectorTest, KeysArePressedOnceThenHeldThenReleased) {
    struct Step {
        std::vector<std::pair<Key, bool>> events;  // key, down
        bool pressed;
        bool held;
        bool released;
        const char* what;
    };
    const std::vector<Step> steps = {
        {{{Key::Space, true}}, true, true, false, "press"},
        {{{Key::Space, true}, {Key::Space, true}}, false, true, false, "auto-repeat while held"},
        {{}, false, true, false, "holding"},
        {{{Key::Space, false}}, false, false, true, "release"},
        {{{Key::Space, false}}, false, false, false, "a second release"},
        {{{Key::Space, true}, {Key::Space, false}}, true, false, true, "press and release in one frame"},
        {{{Key::Escape, true}}, false, false, false, "another key"},
    };
    for (const Step& step : steps) {
        for (auto [key, down] : step.events)
            down ? collector.KeyDown(key) : collector.KeyUp(key);
        const Input& input = Frame();
        EXPECT_EQ(input.KeyPressed(Key::Space), step.pressed) << step.what;
        EXPECT_EQ(input.KeyHeld(Key::Space), step.held) << step.what;
        EXPECT_EQ(input.KeyReleased(Key::Space), step.released) << step.what;
    }
    // The last step pressed Escape, which left Space alone but must itself have registered.
    EXPECT_TRUE(collector.Snapshot().KeyHeld(Key::Escape));
}

TEST_F(InputCollectorTest, TypedTextAndScrollLastOneFrame) {
    collector.Text("ab");
    // One character in two UTF-8 bytes; pieces of text are joined in the order they arrive.
    collector.Text("\xC3\xA9");  // é
    collector.Scroll(0, 1);
    collector.Scroll(0, 2);
    Frame();
    EXPECT_EQ(collector.Snapshot().TypedText(), "ab\xC3\xA9");
    // Scrolls within a frame add up: 1 + 2 = 3.
    EXPECT_EQ(collector.Snapshot().ScrollDelta(), Vector2(0, 3));
    Frame();
    EXPECT_EQ(collector.Snapshot().TypedText(), "");
    EXPECT_EQ(collector.Snapshot().ScrollDelta(), Vector2(0, 0));
}

TEST_F(InputCollectorTest, ReleaseAllLetsGoOfEverythingHeld) {
    collector.KeyDown(Key::W);
    collector.PointerDown(1, 1);
    collector.TouchDown(8, 5, 5);
    Frame();

    // The releases show up in the next snapshot like any other event: the key as released, the
    // pointer and the touch as cancelled.
    collector.ReleaseAll();
    const Input& input = Frame();
    EXPECT_TRUE(input.KeyReleased(Key::W));
    EXPECT_FALSE(input.KeyHeld(Key::W));
    ExpectPointer(input, {false, false, true, true}, "released by focus loss");
    ASSERT_NE(input.FindTouch(8), nullptr);
    EXPECT_EQ(input.FindTouch(8)->phase, TouchPhase::Canceled);

    collector.KeyUp(Key::W);  // the key's real release arrives later
    // The key was already let go by ReleaseAll, so its late KeyUp must not produce a second
    // release.
    EXPECT_FALSE(Frame().KeyReleased(Key::W));
}

TEST(InputOfAWorld, IsTheNewestCollectorsSnapshotWhileItLives) {
    World world;
    EXPECT_EQ(world.GetServices().Find<Input>(), nullptr);
    {
        InputCollector collector(world);
        // Built later but without a world, so it must not take the place of the registered
        // snapshot.
        InputCollector unregistered;
        EXPECT_EQ(world.GetServices().Find<Input>(), &collector.Snapshot());
    }
    // Leaving the inner scope destroyed the collector, and the world must no longer offer its
    // snapshot.
    EXPECT_EQ(world.GetServices().Find<Input>(), nullptr);
}

}  // namespace
}  // namespace engine

/*
 * Exercises the codec that stores an Input snapshot as the change from the one before it. A
 * scripted collector session supplies real snapshots, which one test writes as a chain and
 * replays, while another looks at the size of single changes. ReadChange updates the snapshot it
 * is given, so replay must start from the same empty Input as writing did and read the changes in
 * the same order. A parameterised suite then feeds damaged bytes, which ReadChange must refuse.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/input/InputCollector.h"
#include "engine/input/InputSnapshotCodec.h"

namespace engine {
namespace {

// Compares through the public accessors only, so a fault shared by the codec's own comparison and its
// writer cannot hide.
void ExpectSameInput(const Input& expected, const Input& actual, size_t frame) {
    SCOPED_TRACE("frame " + std::to_string(frame));
    EXPECT_EQ(actual.PointerPosition(), expected.PointerPosition());
    EXPECT_EQ(actual.PointerDelta(), expected.PointerDelta());
    EXPECT_EQ(actual.PointerDown(), expected.PointerDown());
    EXPECT_EQ(actual.PointerHeld(), expected.PointerHeld());
    EXPECT_EQ(actual.PointerUp(), expected.PointerUp());
    EXPECT_EQ(actual.PointerCanceled(), expected.PointerCanceled());
    EXPECT_EQ(actual.ScrollDelta(), expected.ScrollDelta());
    EXPECT_EQ(actual.TypedText(), expected.TypedText());
    // The loop below indexes both lists, so a size mismatch has to stop here. ASSERT leaves only
    // this helper: the keys of this frame go unchecked, but the caller carries on.
    ASSERT_EQ(actual.Touches().size(), expected.Touches().size());
    for (size_t i = 0; i < expected.Touches().size(); ++i) {
        EXPECT_EQ(actual.Touches()[i].id, expected.Touches()[i].id);
        EXPECT_EQ(actual.Touches()[i].position, expected.Touches()[i].position);
        EXPECT_EQ(actual.Touches()[i].delta, expected.Touches()[i].delta);
        EXPECT_EQ(actual.Touches()[i].phase, expected.Touches()[i].phase);
    }
    for (size_t k = 0; k < kKeyCount; ++k) {
        const Key key = static_cast<Key>(k);
        EXPECT_EQ(actual.KeyHeld(key), expected.KeyHeld(key)) << "key " << k;
        EXPECT_EQ(actual.KeyPressed(key), expected.KeyPressed(key)) << "key " << k;
        EXPECT_EQ(actual.KeyReleased(key), expected.KeyReleased(key)) << "key " << k;
    }
}

// A session touching every part of the snapshot: a mouse drag, two fingers, keys, typing, the wheel, a
// cancel, and quiet frames between them.
std::vector<Input> ScriptedSession() {
    // One collector serves the whole script, so what a step presses stays held until a later step
    // lets it go.
    InputCollector collector;
    const std::vector<std::function<void(InputCollector&)>> frames = {
        [](InputCollector&) {},
        [](InputCollector& c) { c.PointerDown(640.25f, 300.5f); },
        [](InputCollector& c) { c.PointerMove(700.125f, 333.0f); },
        [](InputCollector&) {},
        [](InputCollector& c) { c.PointerUp(701.0f, 334.0f); },
        [](InputCollector& c) {
            c.TouchDown(7, 10.0f, 20.0f);
            // A negative id shows that the sign survives the round trip.
            c.TouchDown(-3, 400.0f, 20.0f);
        },
        [](InputCollector& c) { c.TouchMove(-3, 405.5f, 26.0f); },
        [](InputCollector&) {},
        [](InputCollector& c) {
            c.TouchUp(7, 11.0f, 21.0f);
            c.TouchCancel(-3);
        },
        [](InputCollector& c) {
            c.KeyDown(Key::S);
            c.KeyDown(Key::F12);
            c.Text("héllo");
        },
        [](InputCollector&) {},
        [](InputCollector& c) {
            c.KeyUp(Key::S);
            c.Scroll(0.0f, -2.5f);
        },
        [](InputCollector& c) {
            c.PointerDown(1.0f, 1.0f);
            c.ReleaseAll();
        },
        [](InputCollector&) {},
    };
    std::vector<Input> snapshots;
    for (const auto& feed : frames) {
        feed(collector);
        collector.BeginFrame();
        // Stores a copy, since the collector's own snapshot changes at the next BeginFrame.
        snapshots.push_back(collector.Snapshot());
    }
    return snapshots;
}

TEST(InputSnapshotCodec, EveryFrameReadsBackAsTheSnapshotThatWasWritten) {
    const std::vector<Input> session = ScriptedSession();
    BinaryWriter out;
    Input previous;
    for (const Input& snapshot : session) {
        InputSnapshotCodec::WriteChange(previous, snapshot, out);
        // Each change is relative to the frame before it, so skipping this would write every frame
        // against the empty Input.
        previous = snapshot;
    }

    BinaryReader in(out.Bytes());
    Input replayed;
    for (size_t frame = 0; frame < session.size(); ++frame) {
        ASSERT_TRUE(InputSnapshotCodec::ReadChange(in, replayed)) << "frame " << frame;
        ExpectSameInput(session[frame], replayed, frame);
        EXPECT_TRUE(InputSnapshotCodec::Same(session[frame], replayed)) << "frame " << frame;
    }
    // The reader must use up exactly the bytes the writer made; leftovers would mean the two
    // disagree on the layout.
    EXPECT_TRUE(in.AtEnd());
}

TEST(InputSnapshotCodec, AQuietFrameCostsOneByteAndAnyChangeIsNoticed) {
    const std::vector<Input> session = ScriptedSession();
    BinaryWriter quiet;
    // A snapshot compared with itself has no change at all, so only the leading byte that says
    // which groups follow is written.
    InputSnapshotCodec::WriteChange(session[3], session[3], quiet);
    EXPECT_EQ(quiet.Size(), 1u);
    // Starts at 1 because each frame is paired with the one before it.
    for (size_t frame = 1; frame < session.size(); ++frame) {
        BinaryWriter change;
        InputSnapshotCodec::WriteChange(session[frame - 1], session[frame], change);
        // The scripted quiet frames after a release or a lift still differ (the release flag clears).
        EXPECT_EQ(change.Size() == 1, InputSnapshotCodec::Same(session[frame - 1], session[frame]))
            << "frame " << frame;
    }
    // Between these two frames the pointer goes from (640.25, 300.5) to (700.125, 333) with the
    // button held.
    EXPECT_FALSE(InputSnapshotCodec::Same(session[1], session[2])) << "a drag must not read as quiet";
}

struct DamagedChange {
    // Becomes part of the test's name, so it must be unique within the suite and use only
    // characters gtest accepts there.
    const char* name;
    std::string bytes;
};

// Takes ints so that values such as 0xff can be listed without a cast, and appends them one by one
// so that zero bytes are kept rather than ending the string.
std::string Bytes(std::initializer_list<int> values) {
    std::string bytes;
    for (int value : values)
        bytes.push_back(static_cast<char>(value));
    return bytes;
}

class InputSnapshotCodecDamage : public ::testing::TestWithParam<DamagedChange> {};

TEST_P(InputSnapshotCodecDamage, IsRefused) {
    BinaryReader in(GetParam().bytes);
    Input snapshot;
    EXPECT_FALSE(InputSnapshotCodec::ReadChange(in, snapshot));
}

// Builds a change with only the key group, bit 2 of the first byte, followed by three 64-bit
// words. Passing kKeyCount sets the first bit past the last key. The shift needs bit to stay below
// 64.
std::string KeysWithBit(int bit) {
    BinaryWriter out;
    out.U8(1 << 2);
    out.U64(uint64_t{1} << bit);
    out.U64(0);
    out.U64(0);
    return out.Take();
}

// Builds a complete change holding one touch: the group byte, a count of 1, id 4, four floats and
// the phase. Everything before the phase is well formed, so a refusal has to come from the phase.
std::string OneTouchWithPhase(int phase) {
    BinaryWriter out;
    out.U8(1 << 1);
    out.U32(1);
    out.I64(4);
    for (int i = 0; i < 4; ++i)
        out.F32(1.0f);
    out.U8(static_cast<uint8_t>(phase));
    return out.Take();
}

// Each case breaks one thing. Some set a bit with no meaning, such as group bit 6; others promise
// more than follows, such as a text length of 9 with a single byte after it.
INSTANTIATE_TEST_SUITE_P(
    Cases, InputSnapshotCodecDamage,
    ::testing::Values(DamagedChange{"Empty", ""}, DamagedChange{"UnknownGroup", Bytes({1 << 6})},
                      DamagedChange{"PointerCutShort", Bytes({1, 0, 0, 0x80})},
                      DamagedChange{"UnknownPointerFlag",
                                    Bytes({1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x10})},
                      DamagedChange{"UnknownTouchPhase", OneTouchWithPhase(5)},
                      DamagedChange{"MoreTouchesThanBytes", Bytes({2, 0xff, 0xff, 0xff, 0x7f, 0, 0})},
                      DamagedChange{"UnknownKey", KeysWithBit(static_cast<int>(kKeyCount))},
                      DamagedChange{"TextLongerThanTheBytes", Bytes({1 << 3, 9, 0, 0, 0, 'a'})}),
    [](const ::testing::TestParamInfo<DamagedChange>& info) { return info.param.name; });

}  // namespace
}  // namespace engine

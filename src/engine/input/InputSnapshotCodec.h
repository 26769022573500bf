#pragma once

#include "engine/input/Input.h"
#include "engine/platform/BinaryStream.h"

namespace engine {

// Writes a frame's input snapshot as its change from the frame before, and reads it back bit for bit:
// what a recording keeps of each frame's input so that a replay hands every frame the very snapshot the
// game saw. A frame whose input did not change costs one byte.
//
// A change is a mask byte, then the groups it names in this order: the pointer (position, delta and its
// down / held / up / cancelled flags), the fingers (all of them), the keys (held, pressed, released), the
// typed text and the wheel.
class InputSnapshotCodec {
public:
    static void WriteChange(const Input& previous, const Input& current, BinaryWriter& out);
    // Applies a change written by WriteChange to `snapshot`, which holds the previous frame's input.
    // False, with `snapshot` in an unspecified state, when the bytes are cut short or name something
    // that does not exist (an unknown group or finger phase).
    static bool ReadChange(BinaryReader& in, Input& snapshot);

    // Whether two snapshots are the same, field by field and float bit by float bit.
    static bool Same(const Input& a, const Input& b);

private:
    enum Group : uint8_t {
        kPointer = 1 << 0,
        kTouches = 1 << 1,
        kKeys = 1 << 2,
        kText = 1 << 3,
        kScroll = 1 << 4,
        kAllGroups = kPointer | kTouches | kKeys | kText | kScroll,
    };

    static uint8_t ChangedGroups(const Input& previous, const Input& current);
    static bool SamePointer(const Input& a, const Input& b);
    static bool SameTouches(const Input& a, const Input& b);
    static bool SameKeys(const Input& a, const Input& b);
    static void WritePointer(const Input& input, BinaryWriter& out);
    static void WriteTouches(const Input& input, BinaryWriter& out);
    static void WriteKeys(const Input& input, BinaryWriter& out);
    static bool ReadPointer(BinaryReader& in, Input& input);
    static bool ReadTouches(BinaryReader& in, Input& input);
    static bool ReadKeys(BinaryReader& in, Input& input);
};

}  // namespace engine

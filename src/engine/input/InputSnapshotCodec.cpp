/*
 * Writes an input snapshot as its difference from the previous one, and reads such a difference
 * back. The snapshot is split into groups: pointer, touches, keys, text and scroll. WriteChange
 * puts a byte of group bits first and then the changed groups in full; ReadChange overwrites just
 * those groups in the snapshot it is given. Reader and writer must therefore start from the same
 * snapshot and handle groups and fields in the same order. Reads reject short data and values
 * outside the known ranges.
 */
#include "engine/input/InputSnapshotCodec.h"

#include "engine/math/BitCast.h"

namespace engine {

namespace {

// This also means to_ullong in WriteKeys cannot throw for a set too large.
static_assert(kKeyCount <= 64, "the key sets are written as 64-bit masks");

// These bits are part of the written format: new values would make bytes written earlier read
// wrongly.
enum PointerFlag : uint8_t {
    kDown = 1 << 0,
    kHeld = 1 << 1,
    kUp = 1 << 2,
    kCanceled = 1 << 3,
};

// ReadTouches accepts phases up to this one, which requires Canceled to remain the highest
// TouchPhase.
constexpr uint8_t kLastPhase = static_cast<uint8_t>(TouchPhase::Canceled);

// Compares bit patterns, not values, so that a replayed snapshot is exact: 0.0 and -0.0 count as
// different, and a NaN equals an identical NaN, where == would report a change every time.
bool SameBits(float a, float b) {
    return engine::BitCast<uint32_t>(a) == engine::BitCast<uint32_t>(b);
}

bool SameBits(Vector2 a, Vector2 b) {
    return SameBits(a.x, b.x) && SameBits(a.y, b.y);
}

void WriteVector(Vector2 value, BinaryWriter& out) {
    out.F32(value.x);
    out.F32(value.y);
}

Vector2 ReadVector(BinaryReader& in) {
    const float x = in.F32();
    const float y = in.F32();
    return {x, y};
}

}  // namespace

bool InputSnapshotCodec::SamePointer(const Input& a, const Input& b) {
    return SameBits(a.pointerPosition_, b.pointerPosition_) && SameBits(a.pointerDelta_, b.pointerDelta_) &&
           a.pointerDown_ == b.pointerDown_ && a.pointerHeld_ == b.pointerHeld_ &&
           a.pointerUp_ == b.pointerUp_ && a.pointerCanceled_ == b.pointerCanceled_;
}

// Order matters: the same fingers listed in another order count as a change.
bool InputSnapshotCodec::SameTouches(const Input& a, const Input& b) {
    if (a.touches_.size() != b.touches_.size())
        return false;
    for (size_t i = 0; i < a.touches_.size(); ++i) {
        const Touch& x = a.touches_[i];
        const Touch& y = b.touches_[i];
        if (x.id != y.id || x.phase != y.phase || !SameBits(x.position, y.position) ||
            !SameBits(x.delta, y.delta))
            return false;
    }
    return true;
}

bool InputSnapshotCodec::SameKeys(const Input& a, const Input& b) {
    return a.keysHeld_ == b.keysHeld_ && a.keysPressed_ == b.keysPressed_ &&
           a.keysReleased_ == b.keysReleased_;
}

uint8_t InputSnapshotCodec::ChangedGroups(const Input& previous, const Input& current) {
    uint8_t groups = 0;
    if (!SamePointer(previous, current))
        groups |= kPointer;
    if (!SameTouches(previous, current))
        groups |= kTouches;
    if (!SameKeys(previous, current))
        groups |= kKeys;
    if (previous.typedText_ != current.typedText_)
        groups |= kText;
    if (!SameBits(previous.scrollDelta_, current.scrollDelta_))
        groups |= kScroll;
    return groups;
}

bool InputSnapshotCodec::Same(const Input& a, const Input& b) {
    // True exactly when WriteChange would write nothing but a zero byte.
    return ChangedGroups(a, b) == 0;
}

void InputSnapshotCodec::WriteChange(const Input& previous, const Input& current, BinaryWriter& out) {
    const uint8_t groups = ChangedGroups(previous, current);
    // Written even when nothing changed, so an idle frame costs one byte; a change of scroll alone
    // costs 9, this byte and two 4-byte floats.
    out.U8(groups);
    if (groups & kPointer)
        WritePointer(current, out);
    if (groups & kTouches)
        WriteTouches(current, out);
    if (groups & kKeys)
        WriteKeys(current, out);
    if (groups & kText)
        out.String(current.typedText_);
    if (groups & kScroll)
        WriteVector(current.scrollDelta_, out);
}

// `snapshot` must hold the state that was `previous` when writing, since groups not in the data
// keep their values. On false it may be partly overwritten, for example with a new pointer but old
// touches.
bool InputSnapshotCodec::ReadChange(BinaryReader& in, Input& snapshot) {
    const uint8_t groups = in.U8();
    // An unknown group bit is refused because its data would have an unknown length, and nothing
    // after it could be located.
    if (!in.Ok() || (groups & ~kAllGroups) != 0)
        return false;
    if ((groups & kPointer) && !ReadPointer(in, snapshot))
        return false;
    if ((groups & kTouches) && !ReadTouches(in, snapshot))
        return false;
    if ((groups & kKeys) && !ReadKeys(in, snapshot))
        return false;
    if (groups & kText)
        snapshot.typedText_ = in.String();
    if (groups & kScroll)
        snapshot.scrollDelta_ = ReadVector(in);
    // The text and scroll reads above are checked only here.
    return in.Ok();
}

void InputSnapshotCodec::WritePointer(const Input& input, BinaryWriter& out) {
    WriteVector(input.pointerPosition_, out);
    WriteVector(input.pointerDelta_, out);
    // Down and held together, for example, give 1 | 2 = 3.
    uint8_t flags = 0;
    flags |= input.pointerDown_ ? kDown : 0;
    flags |= input.pointerHeld_ ? kHeld : 0;
    flags |= input.pointerUp_ ? kUp : 0;
    flags |= input.pointerCanceled_ ? kCanceled : 0;
    out.U8(flags);
}

bool InputSnapshotCodec::ReadPointer(BinaryReader& in, Input& input) {
    input.pointerPosition_ = ReadVector(in);
    input.pointerDelta_ = ReadVector(in);
    const uint8_t flags = in.U8();
    input.pointerDown_ = (flags & kDown) != 0;
    input.pointerHeld_ = (flags & kHeld) != 0;
    input.pointerUp_ = (flags & kUp) != 0;
    input.pointerCanceled_ = (flags & kCanceled) != 0;
    // The fields are already stored by now, so a false result means `input` must not be used. Any
    // flag bit above the four known ones, such as 16, is refused.
    return in.Ok() && (flags & ~(kDown | kHeld | kUp | kCanceled)) == 0;
}

void InputSnapshotCodec::WriteTouches(const Input& input, BinaryWriter& out) {
    // The count leads, so two fingers take 4 + 2 × 25 = 54 bytes.
    out.U32(static_cast<uint32_t>(input.touches_.size()));
    for (const Touch& touch : input.touches_) {
        out.I64(touch.id);
        WriteVector(touch.position, out);
        WriteVector(touch.delta, out);
        out.U8(static_cast<uint8_t>(touch.phase));
    }
}

bool InputSnapshotCodec::ReadTouches(BinaryReader& in, Input& input) {
    const uint32_t count = in.U32();
    // Each finger takes 25 bytes: a count larger than what is left means the bytes end too soon (and is
    // no reason to allocate).
    if (count > in.Remaining() / 25)
        in.Fail();
    // Catches both a count that could not be read and one too large; with 60 bytes left, at most
    // 60 / 25 = 2 fingers pass. The old touches are still intact at this point.
    if (!in.Ok())
        return false;
    input.touches_.clear();
    for (uint32_t i = 0; i < count; ++i) {
        Touch touch;
        touch.id = in.I64();
        touch.position = ReadVector(in);
        touch.delta = ReadVector(in);
        const uint8_t phase = in.U8();
        // Checked before the cast, so no touch gets a phase outside the enum.
        if (!in.Ok() || phase > kLastPhase)
            return false;
        touch.phase = static_cast<TouchPhase>(phase);
        input.touches_.push_back(touch);
    }
    return true;
}

void InputSnapshotCodec::WriteKeys(const Input& input, BinaryWriter& out) {
    out.U64(input.keysHeld_.to_ullong());
    out.U64(input.keysPressed_.to_ullong());
    out.U64(input.keysReleased_.to_ullong());
}

bool InputSnapshotCodec::ReadKeys(BinaryReader& in, Input& input) {
    const uint64_t held = in.U64();
    const uint64_t pressed = in.U64();
    const uint64_t released = in.U64();
    // Bits above the last key name keys this game does not know.
    const uint64_t unknown = kKeyCount == 64 ? 0 : ~((uint64_t{1} << kKeyCount) - 1);
    // With 3 keys the known mask is (1 << 3) - 1 = 7, so bit 3 and above are refused; KeySet's
    // constructor would drop them silently. A count of 64 is handled apart because shifting a
    // 64-bit value by 64 is undefined. Nothing is stored until all three masks pass.
    if (!in.Ok() || ((held | pressed | released) & unknown) != 0)
        return false;
    input.keysHeld_ = Input::KeySet(held);
    input.keysPressed_ = Input::KeySet(pressed);
    input.keysReleased_ = Input::KeySet(released);
    return true;
}

}  // namespace engine

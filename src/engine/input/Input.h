#pragma once

#include <bitset>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/input/Key.h"
#include "engine/input/Touch.h"
#include "engine/math/Vector2.h"

namespace engine {

// What the player did, as of the current frame. An InputCollector builds a new snapshot at the start of
// every frame; game code reads it from its world's services (the host's collector registers it there).
// Positions are window pixels with the origin
// at the bottom left, like the interface toolkit's screen space.
//
// The primary pointer is the mouse on desktop, or the first finger on a touch screen. A press and a
// release within one frame still report both PointerDown and PointerUp (but not PointerHeld); a
// cancelled pointer reports PointerUp with PointerCanceled.
class Input {
public:
    Vector2 PointerPosition() const { return pointerPosition_; }
    Vector2 PointerDelta() const { return pointerDelta_; }
    bool PointerDown() const { return pointerDown_; }
    bool PointerHeld() const { return pointerHeld_; }
    bool PointerUp() const { return pointerUp_; }
    bool PointerCanceled() const { return pointerCanceled_; }
    // Mouse wheel movement this frame (positive y scrolls up).
    Vector2 ScrollDelta() const { return scrollDelta_; }

    // Every finger that was on the screen this frame, including those that lifted this frame.
    const std::vector<Touch>& Touches() const { return touches_; }
    const Touch* FindTouch(int64_t id) const;

    bool KeyHeld(Key key) const { return keysHeld_.test(Index(key)); }
    bool KeyPressed(Key key) const { return keysPressed_.test(Index(key)); }
    bool KeyReleased(Key key) const { return keysReleased_.test(Index(key)); }
    bool AnyKeyPressed() const { return keysPressed_.any(); }
    // Text typed this frame, UTF-8.
    const std::string& TypedText() const { return typedText_; }

private:
    friend class InputCollector;
    friend class InputSnapshotCodec;
    using KeySet = std::bitset<kKeyCount>;

    static size_t Index(Key key) { return static_cast<size_t>(key); }

    Vector2 pointerPosition_;
    Vector2 pointerDelta_;
    bool pointerDown_ = false;
    bool pointerHeld_ = false;
    bool pointerUp_ = false;
    bool pointerCanceled_ = false;
    Vector2 scrollDelta_;
    std::vector<Touch> touches_;
    KeySet keysHeld_;
    KeySet keysPressed_;
    KeySet keysReleased_;
    std::string typedText_;
};

}  // namespace engine

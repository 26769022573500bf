#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Services.h"
#include "engine/input/Input.h"

namespace engine {

class World;

// Gathers the platform's raw input events between frames and turns them into the next Input snapshot.
// Platform-neutral: a frontend converts its events to window pixels with the origin at the bottom left
// and calls the methods below; BeginFrame(), run at the start of every frame, applies what arrived since
// the previous frame in arrival order.
//
// The mouse drives the primary pointer unless a finger does: the first finger down while the pointer is
// free becomes the primary pointer until it lifts, and the mouse is ignored meanwhile.
class InputCollector {
public:
    // A collector whose snapshot only its owner reads.
    InputCollector() = default;
    // Registers the snapshot as `world`'s Input while the collector lives (replacing an earlier one).
    explicit InputCollector(World& world);
    ~InputCollector() = default;
    InputCollector(const InputCollector&) = delete;
    InputCollector& operator=(const InputCollector&) = delete;

    // The mouse (its primary button).
    void PointerDown(float x, float y);
    void PointerMove(float x, float y);
    void PointerUp(float x, float y);
    void PointerCancel();

    void TouchDown(int64_t id, float x, float y);
    void TouchMove(int64_t id, float x, float y);
    void TouchUp(int64_t id, float x, float y);
    void TouchCancel(int64_t id);

    // Repeated downs of a held key (auto-repeat) are not new presses.
    void KeyDown(Key key);
    void KeyUp(Key key);
    void Text(std::string_view utf8);
    void Scroll(float dx, float dy);

    // Lets go of everything held, e.g. when the window loses focus: held keys are released and the
    // pointer and every finger are cancelled, so nothing stays stuck down while the game is away.
    void ReleaseAll();

    void BeginFrame();

    const Input& Snapshot() const { return snapshot_; }
    Input& Snapshot() { return snapshot_; }

private:
    enum class EventKind {
        PointerDown,
        PointerMove,
        PointerUp,
        PointerCancel,
        TouchDown,
        TouchMove,
        TouchUp,
        TouchCancel,
        KeyDown,
        KeyUp,
        ReleaseAll
    };
    struct RawEvent {
        EventKind kind;
        int64_t touchId = 0;
        Vector2 position;
        Key key = Key::Count;
    };
    enum class PointerOwner { None, Mouse, Finger };
    struct TrackedTouch {
        Touch touch;
        Vector2 frameStartPosition;
    };

    void Queue(EventKind kind, int64_t touchId = 0, Vector2 position = {}, Key key = Key::Count);
    void StartFrame();
    void Apply(const RawEvent& event);
    void FinishFrame();

    void PressPointer(Vector2 position, PointerOwner owner, int64_t touchId = 0);
    void ReleasePointer(Vector2 position, bool canceled);
    void ApplyTouchDown(int64_t id, Vector2 position);
    void ApplyTouchMove(int64_t id, Vector2 position);
    void ApplyTouchEnd(int64_t id, Vector2 position, TouchPhase phase);
    void ApplyKey(Key key, bool down);
    void ApplyReleaseAll();
    TrackedTouch* FindLiveTouch(int64_t id);
    bool OwnsPointer(int64_t touchId) const {
        return owner_ == PointerOwner::Finger && ownerTouchId_ == touchId;
    }

    Input snapshot_;
    std::vector<RawEvent> pending_;
    std::string pendingText_;
    Vector2 pendingScroll_;
    std::vector<TrackedTouch> touches_;
    PointerOwner owner_ = PointerOwner::None;
    int64_t ownerTouchId_ = 0;
    Vector2 frameStartPointer_;
    ServiceRegistration registration_;  // last: it goes first
};

}  // namespace engine

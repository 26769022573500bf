/*
 * Turns raw input events into one consistent Input snapshot per frame. The public event methods
 * only queue, while text and scroll add up in their own buffers; nothing shows in the snapshot
 * until BeginFrame. That clears the one-frame state, applies the queue in arrival order, then
 * derives deltas and the held flag from where things ended up. Mouse and fingers compete for one
 * primary pointer through owner_, which decides whose events may move or release it.
 */
#include "engine/input/InputCollector.h"

#include <algorithm>

#include "engine/core/World.h"

namespace engine {

// registration_ is declared last, so snapshot_ is already constructed when it is provided to the
// world.
InputCollector::InputCollector(World& world) : registration_(world.GetServices().Provide(snapshot_)) {}

void InputCollector::PointerDown(float x, float y) {
    Queue(EventKind::PointerDown, 0, Vector2{x, y});
}
void InputCollector::PointerMove(float x, float y) {
    Queue(EventKind::PointerMove, 0, Vector2{x, y});
}
void InputCollector::PointerUp(float x, float y) {
    Queue(EventKind::PointerUp, 0, Vector2{x, y});
}
void InputCollector::PointerCancel() {
    Queue(EventKind::PointerCancel);
}

void InputCollector::TouchDown(int64_t id, float x, float y) {
    Queue(EventKind::TouchDown, id, Vector2{x, y});
}
void InputCollector::TouchMove(int64_t id, float x, float y) {
    Queue(EventKind::TouchMove, id, Vector2{x, y});
}
void InputCollector::TouchUp(int64_t id, float x, float y) {
    Queue(EventKind::TouchUp, id, Vector2{x, y});
}
// A cancel carries no position; Apply ends the touch where it was last tracked.
void InputCollector::TouchCancel(int64_t id) {
    Queue(EventKind::TouchCancel, id);
}

void InputCollector::KeyDown(Key key) {
    // Key::Count stands for no key, as in RawEvent's default, so it is dropped before it can be
    // queued as a key event.
    if (key != Key::Count)
        Queue(EventKind::KeyDown, 0, Vector2{}, key);
}
void InputCollector::KeyUp(Key key) {
    if (key != Key::Count)
        Queue(EventKind::KeyUp, 0, Vector2{}, key);
}
void InputCollector::Text(std::string_view utf8) {
    // Text and scroll skip the queue because only their sum matters: scrolls of (0, 1) and (0, 2)
    // give (0, 3). ReleaseAll therefore leaves them alone.
    pendingText_.append(utf8);
}
void InputCollector::Scroll(float dx, float dy) {
    pendingScroll_ += Vector2{dx, dy};
}
void InputCollector::ReleaseAll() {
    // Queued like any event, so presses that arrived earlier are let go and those arriving later
    // stay held.
    Queue(EventKind::ReleaseAll);
}

void InputCollector::Queue(EventKind kind, int64_t touchId, Vector2 position, Key key) {
    pending_.push_back(RawEvent{kind, touchId, position, key});
}

void InputCollector::BeginFrame() {
    StartFrame();
    for (const RawEvent& event : pending_)
        Apply(event);
    pending_.clear();
    FinishFrame();
}

void InputCollector::StartFrame() {
    // Finished touches were kept for one snapshot so the game could see them lift. They must go
    // before the loop below, which would overwrite their final phase and make them look live
    // again.
    std::erase_if(touches_, [](const TrackedTouch& tracked) { return tracked.touch.IsFinished(); });
    for (TrackedTouch& tracked : touches_) {
        tracked.touch.phase = TouchPhase::Stationary;
        tracked.frameStartPosition = tracked.touch.position;
    }
    // Only what lasts a single frame is cleared; held keys, the pointer's position and its owner
    // carry over.
    snapshot_.pointerDown_ = false;
    snapshot_.pointerUp_ = false;
    snapshot_.pointerCanceled_ = false;
    snapshot_.keysPressed_.reset();
    snapshot_.keysReleased_.reset();
    frameStartPointer_ = snapshot_.pointerPosition_;
}

void InputCollector::Apply(const RawEvent& event) {
    switch (event.kind) {
        case EventKind::PointerDown:
            // A press is ignored while anything owns the pointer, and a release or cancel counts
            // only if the mouse owns it. A mouse button pressed during a finger's hold therefore
            // yields neither PointerDown nor PointerUp.
            if (owner_ == PointerOwner::None)
                PressPointer(event.position, PointerOwner::Mouse);
            break;
        case EventKind::PointerMove:
            // With no owner the mouse still moves the pointer, which gives hovering.
            if (owner_ != PointerOwner::Finger)
                snapshot_.pointerPosition_ = event.position;
            break;
        case EventKind::PointerUp:
            if (owner_ == PointerOwner::Mouse)
                ReleasePointer(event.position, false);
            break;
        case EventKind::PointerCancel:
            if (owner_ == PointerOwner::Mouse)
                ReleasePointer(snapshot_.pointerPosition_, true);
            break;
        case EventKind::TouchDown:
            ApplyTouchDown(event.touchId, event.position);
            break;
        case EventKind::TouchMove:
            ApplyTouchMove(event.touchId, event.position);
            break;
        case EventKind::TouchUp:
            ApplyTouchEnd(event.touchId, event.position, TouchPhase::Ended);
            break;
        case EventKind::TouchCancel:
            if (TrackedTouch* tracked = FindLiveTouch(event.touchId)) {
                ApplyTouchEnd(event.touchId, tracked->touch.position, TouchPhase::Canceled);
            }
            break;
        case EventKind::KeyDown:
            ApplyKey(event.key, true);
            break;
        case EventKind::KeyUp:
            ApplyKey(event.key, false);
            break;
        case EventKind::ReleaseAll:
            ApplyReleaseAll();
            break;
    }
}

void InputCollector::FinishFrame() {
    // Taken from the owner after all events, so a press and release within one frame leave it
    // false.
    snapshot_.pointerHeld_ = owner_ != PointerOwner::None;
    // The net movement of the frame: from x 100 to 130 and back to 110 gives 10.
    snapshot_.pointerDelta_ = snapshot_.pointerPosition_ - frameStartPointer_;
    snapshot_.touches_.clear();
    for (TrackedTouch& tracked : touches_) {
        tracked.touch.delta = tracked.touch.position - tracked.frameStartPosition;
        snapshot_.touches_.push_back(tracked.touch);
    }
    snapshot_.typedText_ = std::move(pendingText_);
    // A moved-from string has unspecified contents, so it is emptied explicitly.
    pendingText_.clear();
    snapshot_.scrollDelta_ = pendingScroll_;
    pendingScroll_ = {};
}

void InputCollector::PressPointer(Vector2 position, PointerOwner owner, int64_t touchId) {
    owner_ = owner;
    ownerTouchId_ = touchId;
    snapshot_.pointerPosition_ = position;
    snapshot_.pointerDown_ = true;
}

void InputCollector::ReleasePointer(Vector2 position, bool canceled) {
    // ownerTouchId_ may keep its old value, as OwnsPointer also requires a finger to be the owner.
    owner_ = PointerOwner::None;
    snapshot_.pointerPosition_ = position;
    snapshot_.pointerUp_ = true;
    snapshot_.pointerCanceled_ = canceled;
}

void InputCollector::ApplyTouchDown(int64_t id, Vector2 position) {
    if (FindLiveTouch(id) != nullptr) {
        ApplyTouchMove(id, position);  // a repeated down for a finger we know: treat it as a move
        return;
    }
    // The same id may have lifted earlier this frame; the new press replaces that record.
    std::erase_if(touches_, [id](const TrackedTouch& tracked) { return tracked.touch.id == id; });
    // The start position is the landing point, so a finger that lands at (10, 10) and moves to
    // (14, 12) in the same frame has delta (4, 2).
    touches_.push_back({Touch{id, position, {}, TouchPhase::Began}, position});
    // Only a new press can take a free pointer. When the owning finger lifts, another finger
    // already down does not inherit it.
    if (owner_ == PointerOwner::None)
        PressPointer(position, PointerOwner::Finger, id);
}

void InputCollector::ApplyTouchMove(int64_t id, Vector2 position) {
    TrackedTouch* tracked = FindLiveTouch(id);
    if (tracked == nullptr)
        return;
    tracked->touch.position = position;
    // A touch that began this frame stays Began even if it moves, so the game does not miss its
    // start.
    if (tracked->touch.phase != TouchPhase::Began)
        tracked->touch.phase = TouchPhase::Moved;
    if (OwnsPointer(id))
        snapshot_.pointerPosition_ = position;
}

void InputCollector::ApplyTouchEnd(int64_t id, Vector2 position, TouchPhase phase) {
    TrackedTouch* tracked = FindLiveTouch(id);
    if (tracked == nullptr)
        return;
    tracked->touch.position = position;
    tracked->touch.phase = phase;
    if (OwnsPointer(id))
        ReleasePointer(position, phase == TouchPhase::Canceled);
}

void InputCollector::ApplyKey(Key key, bool down) {
    const size_t index = Input::Index(key);
    // Only a change of state counts. Down and up within one frame both pass, so the key ends up
    // pressed and released but not held.
    if (snapshot_.keysHeld_.test(index) == down)
        return;  // auto-repeat, or a release we never saw pressed
    snapshot_.keysHeld_.set(index, down);
    (down ? snapshot_.keysPressed_ : snapshot_.keysReleased_).set(index);
}

void InputCollector::ApplyReleaseAll() {
    for (size_t index = 0; index < kKeyCount; ++index) {
        if (snapshot_.keysHeld_.test(index))
            ApplyKey(static_cast<Key>(index), false);
    }
    // ApplyTouchEnd changes records in place without erasing, so this loop's references stay
    // valid.
    for (TrackedTouch& tracked : touches_) {
        if (!tracked.touch.IsFinished())
            ApplyTouchEnd(tracked.touch.id, tracked.touch.position, TouchPhase::Canceled);
    }
    // A finger that owned the pointer released it in the loop above; only the mouse can still own
    // it here.
    if (owner_ == PointerOwner::Mouse)
        ReleasePointer(snapshot_.pointerPosition_, true);
}

// Finished touches don't match, so late moves or ends for a lifted finger are ignored. The pointer
// leads into touches_ and is good only until an element is added or erased.
InputCollector::TrackedTouch* InputCollector::FindLiveTouch(int64_t id) {
    auto found = std::find_if(touches_.begin(), touches_.end(), [id](const TrackedTouch& tracked) {
        return tracked.touch.id == id && !tracked.touch.IsFinished();
    });
    return found == touches_.end() ? nullptr : &*found;
}

}  // namespace engine

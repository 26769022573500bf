/*
 * Decides each frame whether the game runs fast, from a held key and recent taps, and passes the
 * answer to the idle manager. Between frames tapTime_ keeps the open window and downPosition_ ties
 * a press to its later release.
 */
#include "player/TapToFastForward.h"

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/Key.h"
#include "engine/time/Time.h"
#include "idle/IdleManager.h"

namespace crownfield {

namespace {

bool SamePosition(engine::Vector2 a, engine::Vector2 b) {
    constexpr float tolerance = TapToFastForward::SAME_POSITION_TOLERANCE;
    return (a - b).SqrMagnitude() < tolerance * tolerance;
}

}  // namespace

void TapToFastForward::Update() {
    const engine::Input* input = GetWorld().GetServices().Find<engine::Input>();
    bool fast = input != nullptr && input->KeyHeld(engine::Key::S);
    // TrackTaps stands first because || would skip it while the key is held, and presses and the
    // countdown would be missed.
    fast = TrackTaps() || fast;
    if (IdleFramework::IdleManager* idle = IdleFramework::IdleManager::Instance())
        idle->SetFastForward(fast);
}

bool TapToFastForward::TrackTaps() {
    const engine::Input* input = GetWorld().GetServices().Find<engine::Input>();
    if (input == nullptr || tapTimeout <= 0.0f)
        return false;
    const engine::Vector2 pointer = input->PointerPosition();
    if (PointOverInterface(pointer, guiLayers))
        return false;
    // Read before this frame's changes, so a tap counts from the next frame: with 0.3 set and
    // frames of 0.125 s, three frames answer true as the time falls to 0.175, 0.05 and -0.075.
    const bool windowOpen = tapTime_ > 0.0f;
    // A press and a release within one frame went down where they were let go: the snapshot knows no
    // other point for the press.
    if (input->PointerDown() && input->PointerUp() && !input->PointerHeld())
        downPosition_ = pointer;
    if (input->PointerUp() && SamePosition(pointer, downPosition_)) {
        downPosition_ = {};
        tapTime_ = tapTimeout;
    } else if (input->PointerDown()) {
        downPosition_ = pointer;
    } else if (tapTime_ > 0.0f) {
        tapTime_ -= engine::Time::UnscaledDeltaTime();
    }
    return windowOpen;
}

}  // namespace crownfield

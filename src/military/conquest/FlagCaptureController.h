#pragma once

#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "idle/ModifierController.h"
#include "interaction/InteractionController.h"
#include "interaction/ProgressCircleController.h"
#include "military/conquest/KingdomController.h"
#include "tiles/UnlockEvent.h"

namespace crownfield {

// The capture zone at a kingdom's flag. While the hero stands in it a timer runs on game time, the
// kingdom's soldiers leave their formations to attack the hero, and the hint circle grows with the
// progress, opening whatever of the kingdom's `unlockWithFlag` it reaches. After `Duration` the zone
// raises onUnlock once (the level wires it to the flag's unlockable, which the kingdom hears), whatever
// the state of the fight. Leaving early resets the timer and calls the defenders off; what the circle
// opened stays open.
//
// The hint circle is a flat shape of diameter 1 at scale 1: at full progress it spans the kingdom's
// unlock radius plus 10 on every side (`HintScale` across), so it reaches everything. The zone never
// refuses a capture, also of a captured kingdom; the level takes a captured kingdom's zone out of play
// by placing it under the flag's locked look.
class FlagCaptureController : public InteractionController {
public:
    // What the hint circle spans beyond twice the unlock radius.
    static constexpr float HINT_MARGIN = 20.0f;

    // Base capture time in game seconds.
    float duration = 1.0f;

    KingdomController* Kingdom() const { return kingdom_.Get(); }
    // Without one set, the zone takes the kingdom among its parents at creation.
    void SetKingdom(KingdomController* kingdom) { kingdom_ = kingdom; }
    ProgressCircleController* ProgressCircle() const { return progress_.Get(); }
    void SetProgressCircle(ProgressCircleController* circle) { progress_ = circle; }
    engine::SceneObject* Hint() const { return hint_.Get(); }
    void SetHint(engine::SceneObject* hint) { hint_ = hint; }
    // The capture-speed modifier; without one set, the hero's is taken at the first need and kept.
    void SetCaptureSpeedModifier(IdleFramework::ModifierController* modifier) {
        captureSpeedModifier_ = modifier;
    }

    bool IsInteractable() const override { return true; }

    // `duration` through the capture-speed modifier.
    float Duration() const;
    // How far the capture is, 0 to 1; 1 for a Duration of 0 or less (nothing to wait for).
    float Progress() const;
    float Timer() const { return timer_; }
    float HintScale() const { return hintScale_; }

    void ResetTimer() { timer_ = 0.0f; }
    // Scales the hint circle to HintScale × `progress` and shows it while `active`; the kingdom opens
    // what lies within half that size of the flag. Nothing without a hint.
    void UpdateHint(float progress, bool active);
    // The progress circle shows Progress and whether a capture runs.
    void UpdateProgress();

    UnlockEvent onUnlock;

protected:
    void Awake() override;
    void OnInteractionBegin() override;
    void OnInteraction() override;
    void OnInteractionEnd() override;

private:
    IdleFramework::ModifierController* CaptureSpeedModifier() const;

    engine::Handle<KingdomController> kingdom_;
    engine::Handle<ProgressCircleController> progress_;
    engine::Handle<engine::SceneObject> hint_;
    mutable engine::Handle<IdleFramework::ModifierController> captureSpeedModifier_;
    float timer_ = 0.0f;
    float hintScale_ = HINT_MARGIN;
};

}  // namespace crownfield

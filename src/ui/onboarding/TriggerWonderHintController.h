#pragma once

#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/TweenHandle.h"
#include "interaction/InteractionController.h"

namespace crownfield {

// A zone that shows a hint (the wonder to come) once per entry: entering it hands the camera to the
// hint's virtual camera and grows the hint to full size over 0.35 s; after `delay` seconds of real time
// (whatever the game speed) the interaction ends by itself, and leaving ends it sooner. Ending shrinks the
// hint away, gives the camera back and cancels a pending end, so the next entry gets a full `delay`
// again. A hero who stays does not see it again until leaving and coming back.
class TriggerWonderHintController : public InteractionController {
public:
    static constexpr float DEFAULT_DELAY = 5.0f;
    static constexpr float SCALE_SECONDS = 0.35f;

    float delay = DEFAULT_DELAY;

    engine::SceneObject* VirtualCamera() const { return virtualCamera_.Get(); }
    void SetVirtualCamera(engine::SceneObject* shot) { virtualCamera_ = shot; }
    engine::SceneObject* Hint() const { return hint_.Get(); }
    void SetHint(engine::SceneObject* hint) { hint_ = hint; }
    bool IsEndPending() const { return tween_.IsActive(); }

    bool IsInteractable() const override { return true; }

protected:
    void Awake() override;
    void OnInteractionBegin() override;
    void OnInteractionEnd() override;

private:
    void ScaleHint(float to);

    engine::Handle<engine::SceneObject> virtualCamera_;
    engine::Handle<engine::SceneObject> hint_;
    engine::TweenHandle tween_;
    engine::TweenHandle scale_;
};

}  // namespace crownfield

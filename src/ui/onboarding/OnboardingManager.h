#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/tween/TweenHandle.h"
#include "ui/onboarding/OnboardingAction.h"

namespace crownfield {

// The tutorial: a fixed list of tasks (the OnboardingActions on its object and under it, in hierarchy
// order) played one at a time. The current task's index is kept in the settings store under
// "onboarding_action_index", written at every step, so the tutorial resumes where it was left; an index
// at or beyond the list's end means the tutorial is over. A stored index below 0 (a damaged store) starts
// at the first task, with a log line.
//
// While a task is current, a screen pointer (`arrow`, an interface element whose first child bobs)
// points at its target: on the target, turned down, when the target is on the screen; otherwise at the
// screen's edge, turned from the hero towards the target. A target behind the camera counts as off the
// screen, on the side it lies (its projection is mirrored back through the screen's middle first). A
// compass by the hero turns towards the target and shows while the target is at least
// `minCompassDistance` away from it. With no task left both are hidden for good.
class OnboardingManager : public engine::Component {
public:
    static constexpr const char* ACTION_INDEX_KEY = "onboarding_action_index";
    static constexpr float BOB_SECONDS = 0.65f;
    static constexpr float ARROW_BOB_X = -40.0f;
    static constexpr float COMPASS_BOB_Z = 0.4f;
    static constexpr float COMPASS_SCALE_SECONDS = 0.3f;

    float minCompassDistance = 0.0f;

    void SetArrow(engine::SceneObject* arrow) { arrow_ = arrow; }
    engine::SceneObject* Arrow() const { return arrow_.Get(); }
    void SetCompass(engine::SceneObject* compass) { compass_ = compass; }
    engine::SceneObject* Compass() const { return compass_.Get(); }
    void SetCompassArrow(engine::SceneObject* arrow) { compassArrow_ = arrow; }

    // The tasks: every active task on this object and under it, depth first, each renamed
    // "{index}. {Name}".
    void UpdateActions();
    const std::vector<engine::Handle<OnboardingAction>>& Actions() const { return actions_; }
    int32_t ActionIndex() const { return actionIndex_; }

    OnboardingAction* CurrentAction() const;
    bool Active() const { return CurrentAction() != nullptr; }
    // Starts the current task (listening for its end).
    void ExecuteAction();
    // Leaves the current task, stores the next index and starts that task.
    void NextAction();
    // Ends the tutorial at once: the stored index is one beyond the list's end.
    void Complete();
    // The work of a frame (its Update): the current task's check, then the pointer and the compass. Only
    // the current task is touched, so a long list costs nothing more.
    void Frame();

    // Where the pointer goes for a target projected to `target` (pixels from the bottom left, z its depth
    // in front of the camera) with the hero projected to `hero`, on a screen of `screen` pixels: on the
    // target and turned -90 degrees, or clamped to the screen's edge and turned from the hero towards
    // the target (atan2 in degrees).
    struct Pointer {
        engine::Vector2 position;
        float degrees = 0.0f;
        bool onScreen = false;
    };
    static Pointer PlacePointer(const engine::Vector3& target, engine::Vector2 hero, engine::Vector2 screen);

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void OnActionDone() { NextAction(); }
    void ReadStoredIndex();
    void StoreIndex() const;
    void UpdateArrow();
    void HidePointers();
    void StartBobbing();
    void PointArrowAt(const engine::Vector3& target);
    void TurnCompassTo(const engine::Vector3& target);

    std::vector<engine::Handle<OnboardingAction>> actions_;
    int32_t actionIndex_ = -1;
    engine::Handle<engine::SceneObject> arrow_;
    engine::Handle<engine::SceneObject> compass_;
    engine::Handle<engine::SceneObject> compassArrow_;
    engine::TweenHandle arrowTween_;
    engine::TweenHandle compassArrowTween_;
    engine::TweenHandle compassScale_;
    bool showCompass_ = false;
    engine::Handle<OnboardingAction> listened_;
    engine::ListenerId listener_ = 0;
};

}  // namespace crownfield

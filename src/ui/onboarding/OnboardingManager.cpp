/*
 * Runs the tutorial's tasks one after another and keeps a pointer and a compass aimed at the
 * current target. Awake collects the tasks, reads the stored index and executes that task; its
 * done event leads to NextAction, which stores the new index and executes the next one. Each frame
 * polls the current task and then updates the pointers. An index past the end of the list means
 * the tutorial is over, and both pointers are hidden.
 */
#include "ui/onboarding/OnboardingManager.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "engine/core/World.h"
#include "engine/math/Quaternion.h"
#include "engine/platform/Log.h"
#include "engine/platform/SettingsStore.h"
#include "engine/render/Camera.h"
#include "engine/tween/Ease.h"
#include "engine/tween/LoopType.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "game/GameManager.h"

namespace crownfield {

namespace {

// The arrow is drawn pointing along +x, so a turn of -90 degrees makes it point down at the
// target.
constexpr float kPointDownDegrees = -90.0f;

// Gathers enabled tasks depth first, an object's own before its children's. An inactive object is
// skipped with all its children, so switching a task off shifts the index of those after it.
void CollectActions(engine::SceneObject& object, std::vector<engine::Handle<OnboardingAction>>& actions) {
    if (!object.IsActiveSelf())
        return;
    for (OnboardingAction* action : object.GetComponents<OnboardingAction>())
        if (action->IsEnabled())
            actions.emplace_back(action);
    for (engine::SceneObject* child : object.GetChildren())
        CollectActions(*child, actions);
}

// The interface element's pivot at the screen point, as the parent's rectangle maps it.
void PlaceAtScreenPoint(engine::ui::RectTransform& rect, engine::Vector2 screenPoint) {
    const engine::ui::RectTransform* parent = rect.GetParentRect();
    if (parent == nullptr)
        return;
    const std::optional<engine::Vector2> local = parent->ScreenPointToLocalPoint(screenPoint);
    if (!local)
        return;
    const engine::Vector2 min = rect.GetAnchorMin();
    const engine::Vector2 max = rect.GetAnchorMax();
    const engine::Vector2 pivot = rect.GetPivot();
    // The point of the parent from which the anchored position is measured, as a fraction of its
    // size. With both anchors at (0, 0) it is the lower left corner: in a parent from (-960, -540)
    // to (960, 540), the local point (0, 0) gives the anchored position (960, 540).
    const engine::Vector2 anchor{min.x + (max.x - min.x) * pivot.x, min.y + (max.y - min.y) * pivot.y};
    rect.SetAnchoredPosition(*local - parent->GetRect().PointAt(anchor));
}

}  // namespace

void OnboardingManager::UpdateActions() {
    actions_.clear();
    CollectActions(GetObject(), actions_);
    // Only the object's name changes, to something like "0. Mine Rock"; the index counts from 0
    // like the stored one.
    for (size_t i = 0; i < actions_.size(); ++i)
        actions_[i]->GetObject().SetName(std::to_string(i) + ". " + actions_[i]->Name());
}

void OnboardingManager::Awake() {
    // The order matters: ExecuteAction needs both the list and the index.
    UpdateActions();
    ReadStoredIndex();
    ExecuteAction();
}

void OnboardingManager::ReadStoredIndex() {
    const engine::SettingsStore* store = GetWorld().GetServices().Find<engine::SettingsStore>();
    actionIndex_ = store != nullptr ? store->GetInt(ACTION_INDEX_KEY, 0) : 0;
    // Only a negative index is corrected. One past the end is kept, as it marks a finished
    // tutorial.
    if (actionIndex_ < 0) {
        engine::Log::Warning("[OnboardingManager] the stored task " + std::to_string(actionIndex_) +
                             " is no task; the tutorial starts at its first task");
        actionIndex_ = 0;
    }
}

void OnboardingManager::StoreIndex() const {
    if (engine::SettingsStore* store = GetWorld().GetServices().Find<engine::SettingsStore>())
        store->SetInt(ACTION_INDEX_KEY, actionIndex_);
}

OnboardingAction* OnboardingManager::CurrentAction() const {
    if (actionIndex_ < 0 || static_cast<size_t>(actionIndex_) >= actions_.size())
        return nullptr;
    return actions_[static_cast<size_t>(actionIndex_)].Get();
}

void OnboardingManager::ExecuteAction() {
    OnboardingAction* action = CurrentAction();
    if (action == nullptr)
        return;
    listened_ = action;
    // Listening must start before Execute: a task whose condition already holds finishes inside
    // that call, which then runs NextAction and executes the following task.
    listener_ = action->onActionDone.AddListener(GetLifetime(), [this] { OnActionDone(); });
    action->Execute();
}

void OnboardingManager::NextAction() {
    // The finished task is released before the index moves, so a late event from it can't skip a
    // task.
    if (OnboardingAction* listened = listened_.Get())
        listened->onActionDone.RemoveListener(listener_);
    listened_.Reset();
    listener_ = 0;
    ++actionIndex_;
    // Stored before the next task runs, so a restart resumes at that task.
    StoreIndex();
    ExecuteAction();
}

void OnboardingManager::Complete() {
    // NextAction adds one more, so with 5 tasks the stored index is 6, past the end, and no task
    // is executed.
    actionIndex_ = static_cast<int32_t>(actions_.size());
    NextAction();
}

void OnboardingManager::OnDestroy() {
    if (OnboardingAction* listened = listened_.Get())
        listened->onActionDone.RemoveListener(listener_);
}

void OnboardingManager::Update() {
    Frame();
}

void OnboardingManager::Frame() {
    // Polled before the pointers are updated: if the task finishes now, they already aim at the
    // next one in this frame.
    if (OnboardingAction* action = CurrentAction())
        action->Poll();
    UpdateArrow();
}

void OnboardingManager::HidePointers() {
    if (engine::SceneObject* arrow = arrow_.Get())
        arrow->SetActive(false);
    if (engine::SceneObject* compass = compass_.Get())
        compass->SetActive(false);
    // The endless bobbing is stopped along with the objects; StartBobbing creates new tweens if a
    // task becomes current again.
    arrowTween_.Kill();
    compassArrowTween_.Kill();
    arrowTween_ = {};
    compassArrowTween_ = {};
}

void OnboardingManager::StartBobbing() {
    engine::SceneObject* arrow = arrow_.Get();
    // Called each frame, so a tween is created only when none is running. The child bobs, as the
    // pointer's own position is set each frame by PointArrowAt.
    if (!arrowTween_.IsActive() && arrow != nullptr && arrow->GetChildCount() > 0) {
        const engine::Handle<engine::ui::RectTransform> bob(
            arrow->GetChild(0)->GetComponent<engine::ui::RectTransform>());
        arrowTween_ = engine::Tween::To([bob] { return bob ? bob->GetAnchoredPosition().x : 0.0f; },
                                        [bob](float x) {
                                            if (bob)
                                                bob->SetAnchoredPosition({x, bob->GetAnchoredPosition().y});
                                        },
                                        ARROW_BOB_X, BOB_SECONDS)
                          .SetEase(engine::Ease::OutQuad)
                          .SetLoops(-1, engine::LoopType::Yoyo)
                          .SetLink(GetLifetime());
    }
    if (!compassArrowTween_.IsActive())
        if (engine::SceneObject* compassArrow = compassArrow_.Get())
            compassArrowTween_ = engine::MoveLocalZ(compassArrow->GetTransform(), COMPASS_BOB_Z, BOB_SECONDS)
                                     .SetEase(engine::Ease::InQuad)
                                     .SetLoops(-1, engine::LoopType::Yoyo);
}

// Places the pointer on a visible target, or at the screen's edge turned in the direction from the
// hero to the target. On a 1920 by 1080 screen with the hero at (960, 540), a target at (2500,
// 540) gives the position (1920, 540) and 0 degrees.
OnboardingManager::Pointer OnboardingManager::PlacePointer(const engine::Vector3& target,
                                                           engine::Vector2 hero, engine::Vector2 screen) {
    engine::Vector2 point{target.x, target.y};
    const bool behind = target.z <= 0.0f;
    if (behind)
        point = {screen.x - point.x, screen.y - point.y};  // the projection came out mirrored
    // A target behind the camera never counts as on screen, even if its mirrored point falls
    // inside: (100, 200) becomes (1820, 880) and gets the direction from the hero, about 22
    // degrees.
    const bool onScreen =
        !behind && point.x >= 0.0f && point.y >= 0.0f && point.x <= screen.x && point.y <= screen.y;
    if (onScreen)
        return {point, kPointDownDegrees, true};
    const float degrees = std::atan2(point.y - hero.y, point.x - hero.x) * 180.0f / std::numbers::pi_v<float>;
    return {{std::clamp(point.x, 0.0f, screen.x), std::clamp(point.y, 0.0f, screen.y)}, degrees, false};
}

void OnboardingManager::PointArrowAt(const engine::Vector3& target) {
    engine::SceneObject* arrow = arrow_.Get();
    const engine::render::Camera* camera = engine::render::Camera::Main(GetWorld());
    if (arrow == nullptr || camera == nullptr)
        return;
    const engine::Vector2 screen = engine::ui::Screen::SizeIn(GetWorld());
    // The screen's centre stands in for the hero while there is no player.
    engine::Vector2 hero = screen * 0.5f;
    if (const GameManager* game = GameManager::Instance())
        if (const engine::Component* player = game->Player<engine::Component>()) {
            const engine::Vector3 projected =
                camera->WorldToScreenPoint(player->GetTransform().GetPosition(), screen);
            hero = {projected.x, projected.y};
        }
    const Pointer pointer = PlacePointer(camera->WorldToScreenPoint(target, screen), hero, screen);
    if (auto* rect = arrow->GetComponent<engine::ui::RectTransform>())
        PlaceAtScreenPoint(*rect, pointer.position);
    arrow->GetTransform().SetLocalRotation(engine::Quaternion::Euler(0.0f, 0.0f, pointer.degrees));
}

void OnboardingManager::TurnCompassTo(const engine::Vector3& target) {
    engine::SceneObject* compass = compass_.Get();
    if (compass == nullptr)
        return;
    const engine::Vector3 along = target - compass->GetTransform().GetPosition();
    const bool show = along.Magnitude() >= minCompassDistance;
    // The scale tween starts only when the answer changes; starting it each frame would keep
    // restarting the growth.
    if (show != showCompass_) {
        showCompass_ = show;
        compassScale_.Kill();
        compassScale_ = engine::Scale(compass->GetTransform(), show ? 1.0f : 0.0f, COMPASS_SCALE_SECONDS);
    }
    // At almost zero distance there is no direction to normalize, so the compass keeps its last
    // rotation.
    if (along.SqrMagnitude() > 1e-8f)
        compass->GetTransform().SetRotation(engine::Quaternion::LookRotation(along.Normalized()));
}

void OnboardingManager::UpdateArrow() {
    const OnboardingAction* action = CurrentAction();
    if (action == nullptr) {
        HidePointers();
        return;
    }
    if (engine::SceneObject* arrow = arrow_.Get())
        arrow->SetActive(true);
    if (engine::SceneObject* compass = compass_.Get())
        compass->SetActive(true);
    StartBobbing();
    const engine::SceneObject* target = action->Target();
    if (target == nullptr) {
        // Without a target there is no distance to judge, so a shown compass shrinks away, once.
        if (showCompass_ && compass_) {
            showCompass_ = false;
            compassScale_.Kill();
            compassScale_ = engine::Scale(compass_->GetTransform(), 0.0f, COMPASS_SCALE_SECONDS);
        }
        return;
    }
    const engine::Vector3 position = target->GetTransform().GetPosition();
    // The offset shifts only the arrow's point; the compass turns to the target's own position and
    // measures its distance from there.
    PointArrowAt(position + action->TargetOffset());
    TurnCompassTo(position);
}

}  // namespace crownfield

/*
 * Polls a character's maximum and current health on every update and turns changes into segments,
 * fill levels and tweens. Update settles the segment count before the fill, because the fill is
 * spread over the health_ and numItems_ that the count step has just stored. items_ and shakes_
 * grow and shrink together, so one index serves a segment and its shake. A change found by either
 * step ends in Toggle, which replaces the running scale tween and restarts the wait before the bar
 * hides.
 */
#include "military/army/HealthBarController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/tween/DelayedCall.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "game/ObjectExtensions.h"

namespace crownfield {

namespace {

engine::ui::RectTransform* RectOf(const HealthBarItemController& item) {
    return item.GetObject().GetComponent<engine::ui::RectTransform>();
}

}  // namespace

void HealthBarController::Awake() {
    if (engine::SceneObject* container = itemsContainer_.Get())
        ObjectExtensions::DestroyChildren(*container);
    UpdateItemCount();
    // Must follow the count, which may have started a show tween: the instant hide kills that
    // tween and sets the scale to 0.
    Toggle(false, true);
}

void HealthBarController::Update() {
    UpdateItemCount();
    UpdateFill();
}

void HealthBarController::UpdateItemCount() {
    const DamageableCharacter* character = damageable_.Get();
    engine::SceneObject* container = itemsContainer_.Get();
    if (character == nullptr || container == nullptr)
        return;
    const auto health = static_cast<float>(character->Health());
    if (health == health_)
        return;
    health_ = health;
    // Halves go to the even neighbour, as the float's own rounding does.
    numItems_ = std::min(static_cast<int>(std::nearbyint(health)), MAX_ITEMS);
    numItems_ = std::max(numItems_, 0);
    // Surplus segments go from the end, each with its shake, so the indices of the remaining pairs
    // stay valid.
    while (static_cast<int>(items_.size()) > numItems_) {
        if (HealthBarItemController* surplus = items_.back().Get())
            GetWorld().Destroy(surplus->GetObject());
        items_.pop_back();
        shakes_.back().Kill();
        shakes_.pop_back();
    }
    const HealthBarItemController* itemTemplate = itemTemplate_.Get();
    // Without a template no segment is made, and items_ stays shorter than numItems_; loops
    // therefore run over items_.size().
    while (itemTemplate != nullptr && static_cast<int>(items_.size()) < numItems_) {
        engine::SceneObject& copy = GetWorld().Instantiate(itemTemplate->GetObject(), container);
        copy.SetActive(true);
        items_.emplace_back(copy.GetComponent<HealthBarItemController>());
        shakes_.emplace_back();
    }
    LayOut();
    Toggle(true, false);
}

// Centres the row on the container's origin. With segments 20 wide the step is 24, so three stand
// at -24, 0 and 24, and two at -12 and 12. Running shakes are completed first, or their next step
// would overwrite the new positions.
void HealthBarController::LayOut() {
    const auto count = static_cast<float>(items_.size());
    for (size_t i = 0; i < items_.size(); ++i) {
        shakes_[i].Complete();
        const HealthBarItemController* item = items_[i].Get();
        engine::ui::RectTransform* rect = item != nullptr ? RectOf(*item) : nullptr;
        if (rect == nullptr)
            continue;
        const float step = rect->GetSizeDelta().x + ITEM_GAP;
        rect->SetAnchoredPosition({(static_cast<float>(i) - (count - 1.0f) * 0.5f) * step, 0.0f});
    }
}

void HealthBarController::UpdateFill() {
    const DamageableCharacter* character = damageable_.Get();
    if (character == nullptr)
        return;
    const auto current = static_cast<float>(character->CurrentHealth());
    // currentHealth_ starts at -1, so a first reading of 0 or more counts as a change and sets the
    // fills, while the test for a drop stays false and nothing shakes.
    if (current == currentHealth_)
        return;
    const float old = currentHealth_;
    currentHealth_ = current;
    // Health left, measured in segments: 5 of 10 over 3 segments gives 1.5, so the fills become 1,
    // 0.5 and 0. A maximum of 0 gives empty segments instead of a division by zero.
    const float share = health_ > 0.0f ? current / health_ * static_cast<float>(numItems_) : 0.0f;
    for (size_t i = 0; i < items_.size(); ++i) {
        if (HealthBarItemController* item = items_[i].Get())
            item->SetFillAmount(std::clamp(share - static_cast<float>(i), 0.0f, 1.0f));
        if (old > current)
            Shake(i);
    }
    Toggle(true, false);
}

void HealthBarController::Shake(size_t index) {
    const HealthBarItemController* item = items_[index].Get();
    engine::ui::RectTransform* rect = item != nullptr ? RectOf(*item) : nullptr;
    if (rect == nullptr)
        return;
    // A shake ends where it began: completing the running one first puts the segment back in its place,
    // so the new shake starts (and ends) there instead of at a displaced point.
    shakes_[index].Complete();
    // The tween's callbacks hold a handle, not the pointer, because the segment can be destroyed
    // while it shakes; reads then give zero and writes do nothing.
    const engine::Handle<engine::ui::RectTransform> segment(rect);
    shakes_[index] =
        engine::Tween::Shake(
            [segment] {
                const engine::ui::RectTransform* at = segment.Get();
                const engine::Vector2 position =
                    at != nullptr ? at->GetAnchoredPosition() : engine::Vector2{};
                return engine::Vector3{position.x, position.y, 0.0f};
            },
            [segment](const engine::Vector3& position) {
                if (engine::ui::RectTransform* at = segment.Get())
                    at->SetAnchoredPosition({position.x, position.y});
            },
            SHAKE_SECONDS, {SHAKE_STRENGTH, SHAKE_STRENGTH, 0.0f}, SHAKE_VIBRATO, SHAKE_RANDOMNESS, true)
            .SetLink(GetLifetime())
            .StartNow();
}

void HealthBarController::Toggle(bool active, bool instant) {
    shown_ = active;
    engine::SceneObject* container = itemsContainer_.Get();
    if (container == nullptr)
        return;
    const float scale = active ? 1.0f : 0.0f;
    toggle_.Kill();
    if (instant) {
        container->GetTransform().SetLocalScale({scale, scale, scale});
        return;
    }
    toggle_ = engine::Scale(container->GetTransform(), scale, TOGGLE_SECONDS);
    if (!active)
        return;
    // Each animated show restarts the wait: with changes at 0 s and 2 s the bar hides at 5 s, not
    // 3 s. The delayed call passes active as false and so returns above without scheduling
    // another.
    hideDelay_.Kill();
    hideDelay_ = engine::DelayedCall(
                     HIDE_SECONDS, [this] { Toggle(false, false); }, true)
                     .SetLink(GetLifetime());
}

}  // namespace crownfield

#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/TweenHandle.h"
#include "military/DamageableCharacter.h"
#include "military/army/HealthBarItemController.h"

namespace crownfield {

// A character's health over its head: up to MAX_ITEMS segments, each filled with its share of the
// health left (with 3 maximum health one point each, with 10 a third each), shown for HIDE_SECONDS of
// real time after the last change. A hit shakes each segment; a hit during a running shake first
// brings the segments back to their places, so they never drift off them.
//
// The segments are copies of `itemTemplate` under `itemsContainer`, laid out side by side by the bar;
// the container's scale shows and hides the bar.
class HealthBarController : public engine::Component {
public:
    static constexpr int MAX_ITEMS = 3;
    static constexpr float TOGGLE_SECONDS = 0.1f;
    static constexpr float HIDE_SECONDS = 3.0f;
    static constexpr float SHAKE_SECONDS = 0.3f;
    static constexpr float SHAKE_STRENGTH = 4.0f;
    static constexpr int SHAKE_VIBRATO = 10;
    static constexpr float SHAKE_RANDOMNESS = 90.0f;
    // Canvas units between two segments.
    static constexpr float ITEM_GAP = 4.0f;

    DamageableCharacter* Damageable() const { return damageable_.Get(); }
    void SetDamageable(DamageableCharacter* damageable) { damageable_ = damageable; }
    void SetItemTemplate(HealthBarItemController* item) { itemTemplate_ = item; }
    engine::SceneObject* ItemsContainer() const { return itemsContainer_.Get(); }
    void SetItemsContainer(engine::SceneObject* container) { itemsContainer_ = container; }

    const std::vector<engine::Handle<HealthBarItemController>>& Items() const { return items_; }
    int NumItems() const { return numItems_; }
    // Shows (scale 1) or hides (scale 0) the bar, at once or over TOGGLE_SECONDS; showing schedules the
    // hide HIDE_SECONDS later, replacing one already scheduled.
    void Toggle(bool active, bool instant);
    bool IsShown() const { return shown_; }

protected:
    void Awake() override;
    void Update() override;

private:
    void UpdateItemCount();
    void UpdateFill();
    void LayOut();
    void Shake(size_t item);

    engine::Handle<DamageableCharacter> damageable_;
    engine::Handle<HealthBarItemController> itemTemplate_;
    engine::Handle<engine::SceneObject> itemsContainer_;
    std::vector<engine::Handle<HealthBarItemController>> items_;
    std::vector<engine::TweenHandle> shakes_;  // beside items_
    float health_ = 0.0f;
    float currentHealth_ = -1.0f;
    int numItems_ = 0;
    bool shown_ = false;
    engine::TweenHandle toggle_;
    engine::TweenHandle hideDelay_;
};

}  // namespace crownfield

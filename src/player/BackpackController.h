#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"

namespace crownfield {

// Sizes the backpack on the hero's back between a smallest and a largest uniform scale after a carried
// amount: the smallest at 0, the largest at `backpackMaxAmount` and above.
class BackpackController : public engine::Component {
public:
    static constexpr float SCALE_SECONDS = 0.3f;

    engine::SceneObject* GetBackpack() const { return backpack_.Get(); }
    void SetBackpack(engine::SceneObject* backpack) { backpack_ = backpack; }

    // The scale for `amount`.
    float ScaleFor(float amount) const;
    // Sets the backpack's scale at once, or tweens it there over SCALE_SECONDS.
    void UpdateBackpack(float amount, bool instant);

    float backpackMinScale = 1.0f;
    float backpackMaxScale = 1.0f;
    float backpackMaxAmount = 1000.0f;

private:
    engine::Handle<engine::SceneObject> backpack_;
};

}  // namespace crownfield

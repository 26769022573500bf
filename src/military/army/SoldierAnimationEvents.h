#pragma once

#include <string_view>

#include "engine/animation/IAnimationEventReceiver.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"

namespace crownfield {

// Takes the events of a soldier's animations on its model: "Attack" lands the blow of the soldier above
// it, "PlayEffect" shows the swing its number names.
class SoldierAnimationEvents : public engine::Component, public engine::animation::IAnimationEventReceiver {
public:
    static constexpr std::string_view ATTACK = "Attack";
    static constexpr std::string_view PLAY_EFFECT = "PlayEffect";

    enum class Effect : int {
        None = 0,
        HorizontalSwing = 1000,
        VerticalSwing = 2000,
    };

    // Deals the blow of the SoldierController on this object or above it.
    void Attack();
    // A copy of the swing's effect under the model; None, or a number that names no swing, shows nothing.
    void PlayEffect(int effect);

    void SetWeaponSwingHorizontal(engine::SceneObject* effect) { weaponSwingHorizontal_ = effect; }
    void SetWeaponSwingVertical(engine::SceneObject* effect) { weaponSwingVertical_ = effect; }

    bool OnAnimationEvent(std::string_view operation, int intParameter) override;

private:
    engine::Handle<engine::SceneObject> weaponSwingHorizontal_;
    engine::Handle<engine::SceneObject> weaponSwingVertical_;
};

}  // namespace crownfield

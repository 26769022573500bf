#pragma once

#include <string_view>

#include "engine/animation/IAnimationEventReceiver.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/render/ParticleBurst.h"

namespace crownfield {

// Takes the events of a soldier's animations on its model: "Attack" lands the blow of the soldier above
// it, "PlayEffect" shows the swing its number names. Each swing is a standing burst under the model whose
// puffs overlap: a swing every blow of every soldier costs no new object.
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
    // Plays the swing's burst; None, or a number that names no swing, shows nothing.
    void PlayEffect(int effect);

    void SetWeaponSwingHorizontal(engine::render::ParticleBurst* effect) { weaponSwingHorizontal_ = effect; }
    void SetWeaponSwingVertical(engine::render::ParticleBurst* effect) { weaponSwingVertical_ = effect; }

    bool OnAnimationEvent(std::string_view operation, int intParameter) override;

private:
    engine::Handle<engine::render::ParticleBurst> weaponSwingHorizontal_;
    engine::Handle<engine::render::ParticleBurst> weaponSwingVertical_;
};

}  // namespace crownfield

/*
 * Routes animation events by name to a blow or a swing effect. OnAnimationEvent returns true for
 * the two names it handles, even if no blow lands or no burst plays, and false for other names.
 */
#include "military/army/SoldierAnimationEvents.h"

#include "military/army/SoldierController.h"

namespace crownfield {

void SoldierAnimationEvents::Attack() {
    if (SoldierController* soldier = GetObject().GetComponentInParent<SoldierController>())
        soldier->Attack();
}

void SoldierAnimationEvents::PlayEffect(int effect) {
    // Stays null for an unknown number and for an unset burst, so one check covers both.
    engine::render::ParticleBurst* swing = nullptr;
    if (effect == static_cast<int>(Effect::HorizontalSwing))
        swing = weaponSwingHorizontal_.Get();
    else if (effect == static_cast<int>(Effect::VerticalSwing))
        swing = weaponSwingVertical_.Get();
    if (swing != nullptr)
        swing->Play();
}

bool SoldierAnimationEvents::OnAnimationEvent(std::string_view operation, int intParameter) {
    if (operation == ATTACK) {
        Attack();
        return true;
    }
    if (operation == PLAY_EFFECT) {
        PlayEffect(intParameter);
        return true;
    }
    return false;
}

}  // namespace crownfield

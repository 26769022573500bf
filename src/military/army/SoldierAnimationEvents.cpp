#include "military/army/SoldierAnimationEvents.h"

#include "engine/core/World.h"
#include "military/army/SoldierController.h"

namespace crownfield {

void SoldierAnimationEvents::Attack() {
    if (SoldierController* soldier = GetObject().GetComponentInParent<SoldierController>())
        soldier->Attack();
}

void SoldierAnimationEvents::PlayEffect(int effect) {
    const engine::SceneObject* swing = nullptr;
    if (effect == static_cast<int>(Effect::HorizontalSwing))
        swing = weaponSwingHorizontal_.Get();
    else if (effect == static_cast<int>(Effect::VerticalSwing))
        swing = weaponSwingVertical_.Get();
    if (swing != nullptr)
        GetWorld().Instantiate(*swing, &GetObject()).SetActive(true);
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

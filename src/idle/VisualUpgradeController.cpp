/*
 * Compares an upgrade's level with the range and checks again whenever that upgrade's event fires.
 * SetUpgrade changes the stored handle and the subscription together, so the listener follows the
 * current upgrade.
 */
#include "idle/VisualUpgradeController.h"

#include "idle/UpgradeController.h"

namespace IdleFramework {

void VisualUpgradeController::SetUpgrade(UpgradeController* upgrade) {
    if (upgrade_ == upgrade)
        return;
    // Must be read before Unsubscribe, which ends the subscription it asks about. A disabled,
    // unsubscribed component only stores the upgrade; OnEnable subscribes later.
    const bool listening = upgradeLink_.IsSubscribed() || IsActiveAndEnabled();
    upgradeLink_.Unsubscribe();
    upgrade_ = upgrade;
    if (listening)
        Listen();
    UpdateState();
}

int VisualUpgradeController::CurrentLevel() const {
    const UpgradeController* upgrade = upgrade_.Get();
    return upgrade != nullptr ? upgrade->CurrentLevel() : 0;
}

void VisualUpgradeController::UpdateState() {
    // With no upgrade the objects keep their last state instead of being judged at level 0.
    if (upgrade_)
        VisualController::UpdateState();
}

void VisualUpgradeController::Listen() {
    UpgradeController* upgrade = upgrade_.Get();
    if (upgrade == nullptr)
        return;
    upgradeLink_.Subscribe(upgrade->onUpgrade, upgrade->GetLifetime(), GetLifetime(),
                           [self = engine::Handle<VisualUpgradeController>(this)](UpgradeController&) {
                               if (VisualUpgradeController* visual = self.Get())
                                   visual->UpdateState();
                           });
}

}  // namespace IdleFramework

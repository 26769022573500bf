#pragma once

#include "engine/core/Handle.h"
#include "idle/EventSubscription.h"
#include "idle/UpgradeController.h"
#include "idle/UpgradeEvent.h"
#include "idle/VisualController.h"

namespace IdleFramework {

// Shows objects by an upgrade's current level, refreshed by every purchase of it. Does nothing while no
// upgrade is set.
class VisualUpgradeController : public VisualController {
public:
    UpgradeController* Upgrade() const { return upgrade_.Get(); }
    // Moves the purchase listener from the old upgrade to the new one; the same upgrade changes nothing.
    void SetUpgrade(UpgradeController* upgrade);

    int CurrentLevel() const override;
    void UpdateState() override;

protected:
    void OnEnable() override { Listen(); }
    void OnDisable() override { upgradeLink_.Unsubscribe(); }

private:
    void Listen();

    engine::Handle<UpgradeController> upgrade_;
    EventSubscription<UpgradeController&> upgradeLink_;
};

}  // namespace IdleFramework

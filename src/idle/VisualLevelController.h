#pragma once

#include "idle/EventSubscription.h"
#include "idle/VisualController.h"

namespace IdleFramework {

// Shows objects by the player's level. It refreshes when a level is reached (onLevelUp, still the old
// level then) and whenever the idle manager announces a change, which includes the confirmed level-up,
// so the objects follow the level that is actually in effect.
class VisualLevelController : public VisualController {
public:
    int CurrentLevel() const override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    EventSubscription<> levelUpLink_;
    EventSubscription<> invalidateLink_;
};

}  // namespace IdleFramework

#pragma once

#include "game/HapticsManager.h"
#include "idle/IHapticFeedback.h"

namespace crownfield {

// The economy's haptic pulse played by the game's haptics manager (so the player's choice holds).
class HapticFeedback final : public IdleFramework::IHapticFeedback {
public:
    void DefaultFeedback() override { HapticsManager::DefaultFeedback(); }
};

}  // namespace crownfield

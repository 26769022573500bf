#pragma once

namespace IdleFramework {

// The device's haptic pulse as the economy asks for it (each flying currency icon plays one). The
// haptics and the player's choice to allow them sit above the economy; the game registers one of these
// on each interface manager, and without one nothing vibrates.
class IHapticFeedback {
public:
    virtual ~IHapticFeedback() = default;

    // One medium impact, when the player allows haptics.
    virtual void DefaultFeedback() = 0;
};

}  // namespace IdleFramework

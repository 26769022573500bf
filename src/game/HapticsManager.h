#pragma once

#include <memory>

#include "game/HapticsBackend.h"
#include "game/ImpactFeedbackType.h"
#include "game/Singleton.h"

namespace crownfield {

// The one place that makes the device vibrate, and the player's choice to allow it, kept in the settings
// store under "haptics_enabled" (1 on, 0 off, absent: on). Every request is dropped while haptics are off.
class HapticsManager : public Singleton<HapticsManager> {
public:
    static constexpr const char* HAPTICS_ENABLED_KEY = "haptics_enabled";

    bool HapticsEnabled() const { return hapticsEnabled_; }
    // Stores the choice when it changes.
    void SetHapticsEnabled(bool enabled);

    // Each plays one medium impact pulse through the registered manager when haptics are on.
    static void ButtonFeedback() { PlayPulse(); }
    static void DefaultFeedback() { PlayPulse(); }
    static void DamageFeedback() { PlayPulse(); }
    static void ImpactFeedback(ImpactFeedbackType /*type*/) { PlayPulse(); }

    // The device's motor; the desktop's logging back end unless a frontend sets another.
    static void SetBackend(std::shared_ptr<HapticsBackend> backend);
    static HapticsBackend& Backend();

protected:
    void Awake() override;

private:
    static void PlayPulse();

    bool hapticsEnabled_ = true;
    static inline std::shared_ptr<HapticsBackend> backend_;
};

}  // namespace crownfield

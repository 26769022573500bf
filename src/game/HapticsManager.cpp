/*
 * Plays haptic pulses through a shared back end if the player allows them. The choice is read from
 * the settings store in Awake and written back when it changes.
 */
#include "game/HapticsManager.h"

#include "engine/core/World.h"
#include "engine/platform/SettingsStore.h"

namespace crownfield {

void HapticsManager::Awake() {
    const engine::SettingsStore* store = GetWorld().GetServices().Find<engine::SettingsStore>();
    hapticsEnabled_ = store == nullptr || store->GetInt(HAPTICS_ENABLED_KEY, 1) == 1;
}

void HapticsManager::SetHapticsEnabled(bool enabled) {
    if (enabled == hapticsEnabled_)
        return;
    // Changed before the store is looked up, so the choice holds for this session even without a
    // store.
    hapticsEnabled_ = enabled;
    if (engine::SettingsStore* store = GetWorld().GetServices().Find<engine::SettingsStore>())
        store->SetInt(HAPTICS_ENABLED_KEY, enabled ? 1 : 0);
}

void HapticsManager::SetBackend(std::shared_ptr<HapticsBackend> backend) {
    backend_ = std::move(backend);
}

HapticsBackend& HapticsManager::Backend() {
    // Also covers a back end that was set to null: the next pulse falls back to logging.
    if (!backend_)
        backend_ = std::make_shared<LoggingHapticsBackend>();
    return *backend_;
}

void HapticsManager::PlayPulse() {
    const HapticsManager* manager = Instance();
    if (manager != nullptr && manager->hapticsEnabled_)
        Backend().MediumImpact();
}

}  // namespace crownfield

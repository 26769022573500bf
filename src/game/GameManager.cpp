/*
 * Registers one game manager per world, hands out the starting currencies and passes impact
 * feedback on to the cameras and the haptics. Awake does the one-time work: it turns away a
 * duplicate, registers itself, decides through IsFirstLaunch whether to grant, and looks up the
 * impulse source that ImpactFeedback uses later. The first-launch decision combines a flag in the
 * settings store with the presence of a save record.
 */
#include "game/GameManager.h"

#include <optional>
#include <string>

#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "engine/platform/SettingsStore.h"
#include "game/HapticFeedback.h"
#include "game/HapticsManager.h"
#include "idle/IdleManager.h"
#include "save/RecordStorage.h"
#include "save/SaveImplementation.h"

namespace crownfield {

namespace {

// Whether the game's save manager has a record stored (an unreadable one counts as none: the game
// starts from the scene's state then).
bool SavedRecordExists(const engine::World& world) {
    const IdleFramework::IdleManager* idle = engine::SingleInstance<IdleFramework::IdleManager>::In(world);
    // The search through the world runs only without an idle manager; an idle manager that has no
    // save manager means no record.
    const SaveImplementation* save =
        idle != nullptr ? idle->SaveManager() : world.FindObjectOfType<SaveImplementation>(true);
    if (save == nullptr)
        return false;
    const std::optional<std::string> text = RecordStorage::ReadText(save->GetSaveLocation(), save->SaveKey());
    return text.has_value() && !text->empty();
}

}  // namespace

void GameManager::Awake() {
    // A duplicate leaves before registering and granting, so it can neither replace the first
    // manager nor reset the currencies.
    if (GameManager* registered = engine::SingleInstance<GameManager>::In(GetWorld());
        registered != nullptr && registered != this) {
        engine::Log::Warning("[GameManager] a second game manager on '" + GetObject().GetName() +
                             "' removes itself; the first one stays");
        GetWorld().Destroy(GetObject());
        return;
    }
    engine::SingleInstance<GameManager>::Register(GetWorld(), *this);
    if (IsFirstLaunch())
        GrantStartingCurrencies();
    impulseSource_ = GetObject().GetComponent<engine::render::ImpulseSource>();
}

void GameManager::OnDestroy() {
    engine::SingleInstance<GameManager>::Clear(GetWorld(), *this);
}

bool GameManager::IsFirstLaunch() const {
    const engine::SettingsStore* store = GetWorld().GetServices().Find<engine::SettingsStore>();
    // A missing store or flag counts as 1. With the flag at 0, a stored record makes this a later
    // launch, and no record makes it a first one; with the flag at 1 the record is not even looked
    // up.
    const bool flagged = store == nullptr || store->GetInt(ONBOARDING_KEY, 1) == 1;
    return flagged || !SavedRecordExists(GetWorld());
}

void GameManager::GrantStartingCurrencies() {
    for (const IdleFramework::Amount& amount : startingCurrencies_) {
        // The amount is set, not added, so a repeated grant of 100 still leaves 100.
        if (IdleFramework::CurrencyController* currency = amount.Currency())
            currency->SetAmount(amount.amount);
    }
    if (engine::SettingsStore* store = GetWorld().GetServices().Find<engine::SettingsStore>())
        store->SetInt(ONBOARDING_KEY, 0);
}

void GameManager::SetInterfaceManager(IdleFramework::InterfaceManager* manager) {
    interfaceManager_ = manager;
    if (manager != nullptr)
        manager->SetHapticFeedback(std::make_shared<HapticFeedback>());
}

engine::Vector3 GameManager::MainResourceDeliveryPosition() const {
    const engine::SceneObject* position = mainResourceDeliveryPosition_.Get();
    return position != nullptr ? position->GetTransform().GetPosition() : engine::Vector3{};
}

void GameManager::ImpactFeedback(ImpactFeedbackType type, const engine::SceneObject& target) {
    // Only the shake depends on the source; the haptic pulse below is requested either way.
    if (const engine::render::ImpulseSource* source = impulseSource_.Get()) {
        engine::render::CameraRig::Impulse(GetWorld(), target.GetTransform().GetPosition(), source->strength,
                                           source->duration, source->radius);
    }
    HapticsManager::ImpactFeedback(type);
}

}  // namespace crownfield

/*
 * Keeps the popup's two buy buttons and its heading in step with one storage. SetStorage swaps the
 * storage and fills everything at once; after that only the buttons are wired again every frame,
 * while icon and title wait for the next different storage.
 */
#include "resources/logistics/StoragePopup.h"

#include "engine/core/World.h"
#include "engine/ui/IconLibrary.h"
#include "idle/UpgradeModifierController.h"

namespace crownfield {

namespace {

// Upgrade and modifier are set as a pair, so a null upgrade clears both and the button keeps no
// modifier of an earlier storage.
void Wire(WorkerUpgradeButton* button, IdleFramework::UpgradeController* upgrade) {
    if (button == nullptr)
        return;
    button->SetUpgrade(upgrade);
    button->SetModifier(upgrade != nullptr ? upgrade->MainModifier() : nullptr);
}

}  // namespace

void StoragePopup::SetStorage(StorageController* storage) {
    if (storage_.Get() == storage)
        return;
    storage_ = storage;
    Refresh();
    ShowCurrency();
}

// When the storage is gone or was set to null, this returns early and the buttons keep their last
// upgrades.
void StoragePopup::Refresh() {
    const StorageController* storage = storage_.Get();
    if (storage == nullptr)
        return;
    Wire(workerQuantityUpgradeButton_.Get(), storage->WorkerQuantityUpgrade());
    Wire(workerSpeedUpgradeButton_.Get(), storage->WorkerSpeedUpgrade());
}

void StoragePopup::ShowCurrency() {
    const StorageController* storage = storage_.Get();
    if (storage == nullptr || !storage->Currency())
        return;
    const auto* icons = GetWorld().GetServices().Find<engine::ui::IconLibrary>();
    if (engine::ui::Image* icon = currencyIcon_.Get(); icon != nullptr && icons != nullptr)
        icon->SetSprite(icons->Find(storage->Currency()->Icon()));
    if (engine::ui::Text* title = titleLabel_.Get())
        title->SetText(storage->Currency()->Title() + " Storage");
}

}  // namespace crownfield

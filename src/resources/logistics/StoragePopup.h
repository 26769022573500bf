#pragma once

#include "engine/core/Handle.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "resources/logistics/StorageController.h"
#include "resources/logistics/WorkerUpgradeButton.h"
#include "ui/PopupController.h"

namespace crownfield {

// The panel that opens while the hero stands at a storage, offering that storage's two worker upgrades:
// more workers and faster workers. The storage hands itself over when a stay begins and shows and hides
// the panel; the panel gives its buttons the storage's upgrades and their main modifiers whenever the
// storage changes and every frame, so a button always buys for the storage shown. Until a storage hands
// itself over the buttons keep whatever they had.
class StoragePopup : public PopupController<StoragePopup> {
public:
    StorageController* Storage() const { return storage_.Get(); }
    // A different storage is shown at once; the one already shown changes nothing.
    void SetStorage(StorageController* storage);

    WorkerUpgradeButton* WorkerQuantityUpgradeButton() const { return workerQuantityUpgradeButton_.Get(); }
    void SetWorkerQuantityUpgradeButton(WorkerUpgradeButton* button) {
        workerQuantityUpgradeButton_ = button;
    }
    WorkerUpgradeButton* WorkerSpeedUpgradeButton() const { return workerSpeedUpgradeButton_.Get(); }
    void SetWorkerSpeedUpgradeButton(WorkerUpgradeButton* button) { workerSpeedUpgradeButton_ = button; }
    // The stored resource's icon and name over the buttons (optional).
    void SetCurrencyIcon(engine::ui::Image* icon) { currencyIcon_ = icon; }
    void SetTitleLabel(engine::ui::Text* label) { titleLabel_ = label; }

    // Gives the buttons the shown storage's upgrades; nothing without a storage.
    void Refresh();

protected:
    void Update() override { Refresh(); }

private:
    void ShowCurrency();

    engine::Handle<StorageController> storage_;
    engine::Handle<WorkerUpgradeButton> workerQuantityUpgradeButton_;
    engine::Handle<WorkerUpgradeButton> workerSpeedUpgradeButton_;
    engine::Handle<engine::ui::Image> currencyIcon_;
    engine::Handle<engine::ui::Text> titleLabel_;
};

}  // namespace crownfield

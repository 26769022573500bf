/*
 * Builds two pieces of screen interface: the storage popup with its worker and speed cards, and a
 * separate capacity card beside it. Each Read returns a step that creates the objects when it is
 * run with a build context. The popup is built without a storage, since a storage hands itself
 * over when the hero visits. A capacity card belongs to one storage, named in its entry, and
 * receives its upgrade, modifier and storage through a link callback.
 */
#include "resources/logistics/StorageDialogBuilder.h"

#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "idle/UpgradeModifierController.h"
#include "resources/logistics/ShownWithStoragePopup.h"
#include "resources/logistics/StorageBuilder.h"
#include "resources/logistics/StorageCapacityUpgradeButton.h"
#include "resources/logistics/StorageController.h"
#include "resources/logistics/StoragePopup.h"
#include "resources/logistics/UpgradeCard.h"
#include "resources/logistics/WorkerUpgradeButton.h"
#include "ui/InterfaceParts.h"

namespace crownfield {

namespace {

// The panel is centred on the screen's bottom edge, so its right side lies 240 from the middle;
// the capacity card's position starts from that half width.
constexpr engine::Vector2 kPanelSize{480.0f, 250.0f};
constexpr float kBottomMargin = 16.0f;
// The capacity card stands right of the panel, level with it.
constexpr engine::Vector2 kCapacityCardPosition{kPanelSize.x * 0.5f + UpgradeCard::SIZE.x * 0.5f + 16.0f,
                                                kBottomMargin + 16.0f};

// Without a parent, each call makes a "Dialogs" object of its own, so two steps do not share one.
engine::SceneObject& Holder(LevelBuildContext& context) {
    engine::SceneObject* parent = context.GetParent();
    return parent != nullptr ? *parent : context.CreateObject("Dialogs");
}

// Only the button, labels and value type are wired here. No upgrade is set, because the popup is
// not tied to a storage when it is built.
WorkerUpgradeButton& AddWorkerButton(const UpgradeCard& card, IdleFramework::ValueType shown) {
    auto& button = card.buy->GetObject().AddComponent<WorkerUpgradeButton>();
    button.SetButton(card.buy);
    button.valueType = shown;
    button.SetPriceLabel(card.price);
    button.SetLevelLabel(card.level);
    button.SetValueLabel(card.value);
    button.SetIncreaseLabel(card.increase);
    return button;
}

StoragePopup& BuildPopup(engine::SceneObject& holder) {
    using namespace InterfaceParts;
    engine::ui::Image& panel =
        Panel(holder, "Storage Dialog", {{0.5f, 0.0f}, kPanelSize, {0.0f, kBottomMargin}}, kDialogColor);
    engine::SceneObject& root = panel.GetObject();
    auto& popup = root.AddComponent<StoragePopup>();
    popup.SetOverlay(&root.AddComponent<engine::ui::CanvasGroup>());
    popup.SetCurrencyIcon(&Icon(root, "Icon", "wood", {{0.5f, 1.0f}, {40, 40}, {-110.0f, -10.0f}}));
    engine::ui::Text& title =
        Label(root, "Title", "Storage", {{0.5f, 1.0f}, {260, 40}, {30.0f, -10.0f}}, 30.0f);
    title.SetColor(kAccentColor);
    popup.SetTitleLabel(&title);
    // The two cards mirror each other, 112 to the left and right of the panel's centre line.
    const UpgradeCard workers =
        UpgradeCard::Build(root, "Workers", "Workers", {0.5f, 0.0f}, {-112.0f, 14.0f});
    const UpgradeCard speed = UpgradeCard::Build(root, "Speed", "Speed", {0.5f, 0.0f}, {112.0f, 14.0f});
    popup.SetWorkerQuantityUpgradeButton(&AddWorkerButton(workers, IdleFramework::ValueType::Value));
    popup.SetWorkerSpeedUpgradeButton(&AddWorkerButton(speed, IdleFramework::ValueType::Percent));
    return popup;
}

StorageCapacityUpgradeButton& BuildCapacityCard(engine::SceneObject& holder) {
    const UpgradeCard card =
        UpgradeCard::Build(holder, "Storage Capacity", "Capacity", {0.5f, 0.0f}, kCapacityCardPosition);
    auto& shown = card.root->AddComponent<ShownWithStoragePopup>();
    auto& group = card.root->AddComponent<engine::ui::CanvasGroup>();
    // The card starts transparent and lets pointer input through, so it neither shows nor catches
    // clicks before its storage's popup opens.
    group.SetAlpha(0.0f);
    group.SetBlocksRaycasts(false);
    shown.SetGroup(&group);
    // This component sits on the buy button's object while ShownWithStoragePopup sits on the
    // card's root; the link callback relies on that when it searches upwards.
    auto& button = card.buy->GetObject().AddComponent<StorageCapacityUpgradeButton>();
    button.SetButton(card.buy);
    button.SetPriceLabel(card.price);
    button.SetLevelLabel(card.level);
    button.SetValueLabel(card.value);
    button.SetPercentLabel(card.increase);
    return button;
}

}  // namespace

BuildStep StorageDialogBuilder::Read(LevelNode& /*entry*/) const {
    return [](LevelBuildContext& context) -> engine::SceneObject* {
        return &BuildPopup(Holder(context)).GetObject();
    };
}

BuildStep StorageCapacityButtonBuilder::Read(LevelNode& entry) const {
    const LevelReference storage = entry.RequireReference("storage", StorageBuilder::kIdSpace);
    // The reference is copied into the step, which therefore does not depend on the entry when it
    // runs.
    return [storage](LevelBuildContext& context) -> engine::SceneObject* {
        StorageCapacityUpgradeButton& button = BuildCapacityCard(Holder(context));
        // The link callback may run after the button is gone, so it gets a handle and tests it
        // before use.
        const engine::Handle<StorageCapacityUpgradeButton> handle(button);
        context.Link(storage, [handle](engine::SceneObject& zone) {
            StorageCapacityUpgradeButton* linked = handle.Get();
            StorageController* target = zone.GetComponent<StorageController>();
            if (linked == nullptr || target == nullptr)
                return;
            IdleFramework::UpgradeController* capacity = target->CapacityUpgrade();
            linked->SetUpgrade(capacity);
            // A storage without a capacity upgrade passes null for both. Refresh then returns
            // early and a click buys nothing, so the card keeps the texts it was built with.
            linked->SetModifier(capacity != nullptr ? capacity->MainModifier() : nullptr);
            if (auto* shown = linked->GetObject().GetComponentInParent<ShownWithStoragePopup>())
                shown->SetStorage(target);
        });
        return &button.GetObject();
    };
}

}  // namespace crownfield

/*
 * Offers at most one upgrade purchase at a time as a tap intent, and notes when an upgrade is
 * first seen bought. Propose works only while the dialog is shown and not fading, and picks among
 * the buttons found in the world. Observe runs apart from it and reads the upgrades' levels, so it
 * does not depend on who bought them.
 */
#include "autoplay/UpgradePlanner.h"

#include <string>

#include "engine/core/SingleInstance.h"
#include "engine/core/World.h"
#include "player/PlayerUpgradeButton.h"
#include "ui/LevelUpPopup.h"

namespace crownfield {

void UpgradePlanner::Propose(const PlayView& view, std::vector<Intent>& intents) {
    const LevelUpPopup* dialog = engine::SingleInstance<LevelUpPopup>::In(view.World());
    if (dialog == nullptr || !dialog->IsShown() || dialog->IsFading())
        return;
    const PlayerUpgradeButton* cheapest = nullptr;
    for (const PlayerUpgradeButton* upgrade : view.World().FindObjectsOfType<PlayerUpgradeButton>()) {
        const engine::ui::Button* button = upgrade->GetButton();
        const IdleFramework::UpgradeController* bought = upgrade->Upgrade();
        // The null tests come first because the later conditions use both pointers. A price of 50
        // needs 100 in hand, which leaves 50 after buying.
        if (button == nullptr || bought == nullptr || !button->IsInteractable() || !bought->CanUpgrade() ||
            view.Money() < 2.0f * bought->CurrentPrice() || !view.TapPoint(*button))
            continue;
        // On equal prices the upgrade found first is kept.
        if (cheapest == nullptr || bought->CurrentPrice() < cheapest->Upgrade()->CurrentPrice())
            cheapest = upgrade;
    }
    if (cheapest == nullptr)
        return;
    Intent intent;
    intent.kind = IntentKind::Tap;
    intent.cost = kTapCost;
    intent.button = cheapest->GetButton();
    intent.target = &cheapest->GetObject();
    intent.label = "buy the upgrade " + cheapest->Upgrade()->Id();
    intents.push_back(std::move(intent));
}

void UpgradePlanner::Observe(const PlayView& view, MilestoneLog& milestones) {
    if (bought_)
        return;
    for (const PlayerUpgradeButton* upgrade : view.World().FindObjectsOfType<PlayerUpgradeButton>(true)) {
        if (upgrade->Upgrade() != nullptr && upgrade->Upgrade()->CurrentLevel() > 0) {
            // Ends the search for good, so the milestone is reached once from here.
            bought_ = true;
            milestones.Reach("first upgrade", view.GameTime());
            return;
        }
    }
}

}  // namespace crownfield

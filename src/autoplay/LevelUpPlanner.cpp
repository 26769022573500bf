/*
 * Carries a waiting level through its two taps and notes the levels reached. While the idle
 * manager reports the level as locked, Propose offers the dialog's button if the dialog is shown,
 * otherwise the heads-up button that opens it. Observe follows the level number separately, from
 * one call to the next.
 */
#include "autoplay/LevelUpPlanner.h"

#include <string>

#include "engine/core/SingleInstance.h"
#include "game/GameManager.h"
#include "idle/InterfaceManager.h"
#include "ui/LevelUpPopup.h"

namespace crownfield {

namespace {

void ProposeTap(const PlayView& view, engine::ui::Button* button, const char* label,
                std::vector<Intent>& intents) {
    // A button without a tap point in the view is not proposed.
    if (button == nullptr || !view.TapPoint(*button))
        return;
    Intent intent;
    intent.kind = IntentKind::Tap;
    intent.button = button;
    intent.target = &button->GetObject();
    intent.label = label;
    intents.push_back(std::move(intent));
}

}  // namespace

void LevelUpPlanner::Propose(const PlayView& view, std::vector<Intent>& intents) {
    if (view.Idle() == nullptr || !view.Idle()->IsLevelLocked())
        return;
    const LevelUpPopup* dialog = engine::SingleInstance<LevelUpPopup>::In(view.World());
    if (dialog != nullptr && dialog->IsShown()) {
        // A person reads the dialog before tapping: once it has faded in.
        if (!dialog->IsFading())
            ProposeTap(view, dialog->GetCloseButton(), "confirm the level", intents);
        // Leaves even when the dialog is still fading and nothing was proposed, so the heads-up
        // button is not tapped while the dialog is up.
        return;
    }
    const GameManager* game = engine::SingleInstance<GameManager>::In(view.World());
    const IdleFramework::InterfaceManager* hud = game != nullptr ? game->InterfaceManager() : nullptr;
    if (hud != nullptr)
        ProposeTap(view, hud->GetLevelUpButton(), "open the level-up dialog", intents);
}

int LevelUpPlanner::Remaining(const PlayView& view) const {
    return view.Idle() != nullptr && view.Idle()->IsLevelLocked() ? 1 : 0;
}

void LevelUpPlanner::Observe(const PlayView& view, MilestoneLog& milestones) {
    if (view.Idle() == nullptr || view.Idle()->CurrentLevel() == IdleFramework::IdleManager::NOT_LOADED)
        return;
    const int level = view.Idle()->CurrentLevel();
    // The first loaded level only sets the baseline and brings no milestone.
    if (lastLevel_ >= 0 && level > lastLevel_) {
        // Several levels may pass between two calls, and each gets its own milestone. Names run
        // one above the stored number: going from 1 to 3 notes "level 3" and "level 4".
        for (int reached = lastLevel_ + 1; reached <= level; ++reached)
            milestones.Reach("level " + std::to_string(reached + 1), view.GameTime());
    }
    lastLevel_ = level;
}

}  // namespace crownfield

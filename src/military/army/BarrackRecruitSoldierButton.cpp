/*
 * Asks the dialog for its barrack at each use instead of keeping one, so a newly set barrack
 * counts from the next frame; without a dialog or barrack the button is disabled and nothing is
 * recruited.
 */
#include "military/army/BarrackRecruitSoldierButton.h"

namespace crownfield {

bool BarrackRecruitSoldierButton::CanExecute() const {
    const BarrackPopup* popup = controller_.Get();
    const BarrackController* barrack = popup != nullptr ? popup->Barrack() : nullptr;
    return barrack != nullptr && barrack->CanRecruit();
}

void BarrackRecruitSoldierButton::Execute() {
    ButtonAction::Execute();
    const BarrackPopup* popup = controller_.Get();
    if (BarrackController* barrack = popup != nullptr ? popup->Barrack() : nullptr)
        barrack->Recruit();
}

void BarrackRecruitSoldierButton::Update() {
    if (engine::ui::Button* button = GetButton())
        button->SetInteractable(CanExecute());
}

}  // namespace crownfield

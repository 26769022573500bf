/*
 * Fills the price row and the soldier count just before the dialog shows and again on each shown
 * frame; without a barrack both keep their last values.
 */
#include "military/army/BarrackPopup.h"

#include <string>

namespace crownfield {

void BarrackPopup::Update() {
    if (IsShown())
        Refresh();
}

void BarrackPopup::Refresh() {
    const BarrackController* barrack = barrack_.Get();
    if (barrack == nullptr)
        return;
    if (TradeItemController* row = tradeItem_.Get())
        row->SetValues(barrack->cost, barrack->amount);
    if (engine::ui::Text* label = countLabel_.Get())
        label->SetText(std::to_string(barrack->NumSoldiers()) + "/" +
                       std::to_string(barrack->CurrentMaxSoldiers()));
}

}  // namespace crownfield

#pragma once

#include "engine/core/Handle.h"
#include "engine/ui/Text.h"
#include "military/army/BarrackController.h"
#include "resources/TradeItemController.h"
#include "ui/PopupController.h"

namespace crownfield {

// The dialog of one barrack, with a button that recruits a soldier at once (as standing in the zone
// would, once its timer ran). While shown it keeps its price row and soldier count up to date. Which
// barrack it shows is the level's setting; a button of the heads-up display opens it.
class BarrackPopup : public PopupController<BarrackPopup> {
public:
    BarrackController* Barrack() const { return barrack_.Get(); }
    void SetBarrack(BarrackController* barrack) { barrack_ = barrack; }
    void SetTradeItem(TradeItemController* row) { tradeItem_ = row; }
    engine::ui::Text* CountLabel() const { return countLabel_.Get(); }
    void SetCountLabel(engine::ui::Text* label) { countLabel_ = label; }

protected:
    void OnWillShow() override { Refresh(); }
    void Update() override;

private:
    void Refresh();

    engine::Handle<BarrackController> barrack_;
    engine::Handle<TradeItemController> tradeItem_;
    engine::Handle<engine::ui::Text> countLabel_;
};

}  // namespace crownfield

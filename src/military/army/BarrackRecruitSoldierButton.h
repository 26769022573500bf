#pragma once

#include "engine/core/Handle.h"
#include "military/army/BarrackPopup.h"
#include "ui/ButtonAction.h"

namespace crownfield {

// The recruit button of a barrack's dialog: a click recruits at the dialog's barrack. Every frame the
// button takes clicks exactly when the dialog has a barrack that can recruit now.
class BarrackRecruitSoldierButton : public ButtonAction {
public:
    BarrackPopup* Controller() const { return controller_.Get(); }
    void SetController(BarrackPopup* popup) { controller_ = popup; }

    void Execute() override;
    bool CanExecute() const;

protected:
    void Update() override;

private:
    engine::Handle<BarrackPopup> controller_;
};

}  // namespace crownfield

#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "idle/Amount.h"

namespace crownfield {

// One line of a construction site's price display: the currency's icon and what is still owed in it.
// It shows the very entry of the zone's price, so it follows the payments without being told; the label
// is rewritten only when the owed amount changes.
class BuildCurrencyItemController : public engine::Component {
public:
    const std::shared_ptr<IdleFramework::Amount>& Amount() const { return amount_; }
    // The same entry again changes nothing; another one is shown from the next frame, with its icon.
    void SetAmount(std::shared_ptr<IdleFramework::Amount> amount);
    // Writes the owed amount, short-formatted, to the label.
    void UpdateState();
    // The amount the label shows; -1 before the first write.
    float CurrentAmount() const { return currentAmount_; }

    engine::ui::Image* Icon() const { return icon_.Get(); }
    void SetIcon(engine::ui::Image* icon) { icon_ = icon; }
    engine::ui::Text* Label() const { return label_.Get(); }
    void SetLabel(engine::ui::Text* label) { label_ = label; }

protected:
    void Update() override;

private:
    void ShowIcon();

    std::shared_ptr<IdleFramework::Amount> amount_;
    engine::Handle<engine::ui::Image> icon_;
    engine::Handle<engine::ui::Text> label_;
    float currentAmount_ = -1.0f;
};

}  // namespace crownfield

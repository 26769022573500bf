#pragma once

#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "idle/Amount.h"

namespace crownfield {

// One currency of a trade row: its icon and the quantity in the short number format, and the plus sign
// that joins it to the next entry.
class TradeItemCurrencyController : public engine::Component {
public:
    // The amount shown; nothing before one is set.
    const std::optional<IdleFramework::Amount>& GetAmount() const { return amount_; }
    // Shows the amount's currency icon and quantity; the same amount again changes nothing, and none
    // leaves the entry as it is.
    void SetAmount(const std::optional<IdleFramework::Amount>& amount);
    bool ShowPlusIcon() const { return showPlusIcon_; }
    void SetShowPlusIcon(bool show);
    // The plus sign shows exactly when ShowPlusIcon.
    void UpdateState();

    void SetIcon(engine::ui::Image* icon) { icon_ = icon; }
    engine::ui::Text* Label() const { return label_.Get(); }
    void SetLabel(engine::ui::Text* label) { label_ = label; }
    engine::SceneObject* Plus() const { return plus_.Get(); }
    void SetPlus(engine::SceneObject* plus) { plus_ = plus; }

private:
    void Show(const IdleFramework::Amount& amount);

    engine::Handle<engine::ui::Image> icon_;
    engine::Handle<engine::ui::Text> label_;
    engine::Handle<engine::SceneObject> plus_;
    std::optional<IdleFramework::Amount> amount_;
    bool showPlusIcon_ = true;
};

}  // namespace crownfield

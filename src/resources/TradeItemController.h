#pragma once

#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "idle/Amount.h"
#include "resources/TradeItemCurrencyController.h"

namespace crownfield {

// An exchange drawn as a row of currencies: what is paid, one entry each joined by plus signs, and
// what is received. Each SetValues rebuilds the paid entries from the template; the received entry
// stays and takes its new amount.
class TradeItemController : public engine::Component {
public:
    // `from` (none: no paid entries) in order, every entry but the last followed by a plus sign; `to`
    // (none: the received entry keeps what it shows).
    void SetValues(const std::optional<std::vector<IdleFramework::Amount>>& from,
                   const std::optional<IdleFramework::Amount>& to);

    engine::SceneObject* FromContainer() const { return fromContainer_.Get(); }
    void SetFromContainer(engine::SceneObject* container) { fromContainer_ = container; }
    // A switched-off entry kept outside the container; each paid amount gets a copy of it.
    void SetCurrencyTemplate(TradeItemCurrencyController* entry) { currencyTemplate_ = entry; }
    TradeItemCurrencyController* ToCurrency() const { return toCurrency_.Get(); }
    void SetToCurrency(TradeItemCurrencyController* entry) { toCurrency_ = entry; }

protected:
    void Awake() override { SetValues(std::nullopt, std::nullopt); }

private:
    engine::Handle<engine::SceneObject> fromContainer_;
    engine::Handle<TradeItemCurrencyController> currencyTemplate_;
    engine::Handle<TradeItemCurrencyController> toCurrency_;
};

}  // namespace crownfield

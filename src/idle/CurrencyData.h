#pragma once

#include "idle/BaseData.h"

namespace IdleFramework {

class CurrencyController;

// A currency's identity and the last amount its live currency pushed: the interface, and the zones that
// cap a payment step, read amounts from here.
class CurrencyData : public BaseData<CurrencyController> {
public:
    using BaseData<CurrencyController>::BaseData;
    using BaseData<CurrencyController>::Validate;

    float Amount() const { return amount_; }

    // Whether the heads-up bar has an element for the currency (a count the player never spends, such
    // as the unlocked tiles, has none). Read when the bar is built.
    bool ShownInBar() const { return shownInBar_; }
    void SetShownInBar(bool shown) { shownInBar_ = shown; }

    void Validate(const CurrencyController& controller) override;

private:
    float amount_ = 0.0f;
    bool shownInBar_ = true;
};

}  // namespace IdleFramework

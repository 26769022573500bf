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

    void Validate(const CurrencyController& controller) override;

private:
    float amount_ = 0.0f;
};

}  // namespace IdleFramework

#pragma once

#include "idle/BaseData.h"

namespace IdleFramework {

class UpgradeController;

// An upgrade's identity and a mirror of its computed state, for the interface.
class UpgradeData : public BaseData<UpgradeController> {
public:
    using BaseData<UpgradeController>::BaseData;
    using BaseData<UpgradeController>::Validate;

    int CurrentLevel() const { return currentLevel_; }
    int CurrentRelativeLevel() const { return currentRelativeLevel_; }
    float CurrentBasePrice() const { return currentBasePrice_; }
    float CurrentPrice() const { return currentPrice_; }

    void Validate(const UpgradeController& upgrade) override;

private:
    int currentLevel_ = 0;
    int currentRelativeLevel_ = 0;
    float currentBasePrice_ = 0.0f;
    float currentPrice_ = 0.0f;
};

}  // namespace IdleFramework

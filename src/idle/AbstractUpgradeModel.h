#pragma once

namespace IdleFramework {

class UpgradeController;

// An optional pricing model (a data asset): an upgrade that has one takes its prices from it.
class AbstractUpgradeModel {
public:
    virtual ~AbstractUpgradeModel() = default;

    virtual float GetPriceAtLevel(const UpgradeController& upgrade, int level) const = 0;
};

}  // namespace IdleFramework

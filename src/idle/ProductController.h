#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Handle.h"
#include "idle/BaseProductMethod.h"
#include "idle/CurrencyController.h"
#include "idle/EventSubscription.h"
#include "idle/IdleEntityController.h"
#include "idle/IncreaseMethod.h"
#include "idle/ModifierController.h"

namespace IdleFramework {

// Something sold for money with an XP value (MakeSale), such as the level-up reward. Its price starts
// from its own base price or its base product's, and then passes through its price modifiers in order.
// It recomputes when a price modifier or the base product changes; nothing of it is saved.
class ProductController : public IdleEntityController {
public:
    std::string_view EntityType() const override { return "Product"; }

    // The currency set, or else the idle manager's main currency.
    CurrencyController* Currency() const;
    void SetCurrency(CurrencyController* currency) { currency_ = currency; }

    ProductController* BaseProduct() const { return baseProduct_.Get(); }
    void SetBaseProduct(ProductController* product);
    BaseProductMethod GetBaseProductPriceMethod() const { return baseProductPriceMethod_; }
    void SetBaseProductPriceMethod(BaseProductMethod method) { SetProperty(baseProductPriceMethod_, method); }
    IncreaseMethod GetBaseProductIncreaseMethod() const { return baseProductIncreaseMethod_; }
    void SetBaseProductIncreaseMethod(IncreaseMethod method) {
        SetProperty(baseProductIncreaseMethod_, method);
    }
    float BaseProductIncrease() const { return baseProductIncrease_; }
    void SetBaseProductIncrease(float increase) { SetProperty(baseProductIncrease_, increase); }

    float BasePrice() const { return basePrice_; }
    void SetBasePrice(float price) { SetProperty(basePrice_, price); }
    float CurrentXp() const { return xp_; }
    void SetXp(float xp) { xp_ = xp; }

    float CurrentPrice() const { return currentPrice_; }
    float CurrentBasePrice() const { return currentBasePrice_; }

    // The price modifiers in application order. Adding or removing one does not recompute at once; the
    // product follows each modifier's changes from then on.
    std::vector<ModifierController*> PriceModifiers() const;
    void AddPriceModifier(ModifierController& modifier);
    void RemovePriceModifier(ModifierController& modifier);
    void ClearPriceModifiers();

    void Validate() override;

protected:
    void Awake() override;

private:
    struct PriceModifier {
        engine::Handle<ModifierController> modifier;
        EventSubscription<> link;
    };

    float StartingPrice() const;

    engine::Handle<CurrencyController> currency_;
    engine::Handle<ProductController> baseProduct_;
    BaseProductMethod baseProductPriceMethod_ = BaseProductMethod::BasePrice;
    IncreaseMethod baseProductIncreaseMethod_ = IncreaseMethod::Value;
    float baseProductIncrease_ = 0.0f;
    float basePrice_ = 0.0f;
    std::vector<PriceModifier> priceModifiers_;
    float xp_ = 0.0f;
    float currentPrice_ = 0.0f;
    float currentBasePrice_ = 0.0f;
    EventSubscription<> baseProductLink_;
};

}  // namespace IdleFramework

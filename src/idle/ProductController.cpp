/*
 * Keeps two derived prices for a product: the starting price, taken from its own base price or a
 * base product, and the final price after the modifiers. Links to the base product and to each
 * modifier drive the recomputation, and Validate rebuilds both prices from the settings, so no
 * earlier result feeds into the next. Each modifier entry pairs a handle with its own link, and
 * the two are added and removed together.
 */
#include "idle/ProductController.h"

#include <algorithm>

#include "idle/IdleManager.h"

namespace IdleFramework {

void ProductController::Awake() {
    IdleEntityController::Awake();
    DependOn(baseProductLink_, baseProduct_.Get());
    for (PriceModifier& entry : priceModifiers_)
        DependOn(entry.link, entry.modifier.Get());
}

CurrencyController* ProductController::Currency() const {
    if (CurrencyController* own = currency_.Get())
        return own;
    IdleManager* manager = IdleManager::Instance();
    return manager != nullptr ? manager->MainCurrency() : nullptr;
}

void ProductController::SetBaseProduct(ProductController* product) {
    if (baseProduct_ == product)
        return;
    baseProduct_ = product;
    DependOn(baseProductLink_, product);
    SetDirty();
}

std::vector<ModifierController*> ProductController::PriceModifiers() const {
    std::vector<ModifierController*> modifiers;
    for (const PriceModifier& entry : priceModifiers_) {
        if (ModifierController* modifier = entry.modifier.Get())
            modifiers.push_back(modifier);
    }
    return modifiers;
}

void ProductController::AddPriceModifier(ModifierController& modifier) {
    priceModifiers_.push_back({engine::Handle<ModifierController>(&modifier), {}});
    DependOn(priceModifiers_.back().link, &modifier);
}

void ProductController::RemovePriceModifier(ModifierController& modifier) {
    // Takes out the first matching entry only; a modifier added twice stays applied once.
    auto found = std::find_if(priceModifiers_.begin(), priceModifiers_.end(),
                              [&](const PriceModifier& entry) { return entry.modifier.Get() == &modifier; });
    if (found == priceModifiers_.end())
        return;
    found->link.Unsubscribe();
    priceModifiers_.erase(found);
}

void ProductController::ClearPriceModifiers() {
    for (PriceModifier& entry : priceModifiers_)
        entry.link.Unsubscribe();
    priceModifiers_.clear();
}

// Without a base product the increase is ignored. Percent multiplies by the increase itself: a
// base at 200 with 1.5 gives 300, and with 0.5 it gives 100, not a 50 % rise.
float ProductController::StartingPrice() const {
    const ProductController* base = baseProduct_.Get();
    if (base == nullptr)
        return basePrice_;
    float price = basePrice_;
    if (baseProductPriceMethod_ == BaseProductMethod::CurrentPrice)
        price = base->CurrentPrice();
    else if (baseProductPriceMethod_ == BaseProductMethod::BasePrice)
        price = base->BasePrice();
    if (baseProductIncreaseMethod_ == IncreaseMethod::Percent)
        price *= baseProductIncrease_;
    else if (baseProductIncreaseMethod_ == IncreaseMethod::Value)
        price += baseProductIncrease_;
    return price;
}

void ProductController::Validate() {
    float price = StartingPrice();
    currentBasePrice_ = price;
    // Order counts: from 10, ×2 then +5 gives 25, but +5 then ×2 gives 30. Entries whose modifier
    // is gone are skipped.
    for (const PriceModifier& entry : priceModifiers_) {
        if (const ModifierController* modifier = entry.modifier.Get())
            price = modifier->Apply(price);
    }
    currentPrice_ = price;
    IdleEntityController::Validate();
}

}  // namespace IdleFramework

/*
 * Tests how values grow with the level and how product prices are built from them. A growth curve
 * yields a number for a level, a modifier adds or multiplies such a number onto a value, and a
 * product runs its base price through its modifiers in list order. The base price may itself come
 * from another product. Changes to a modifier or a base product are pushed on to the products that
 * follow them, so prices are read right after a write, without stepping a frame.
 */
#include <gtest/gtest.h>

#include <vector>

#include "EconomyScene.h"
#include "idle/GrowthCurve.h"
#include "idle/LevelModifierController.h"
#include "idle/ProductController.h"
#include "idle/StaticModifierController.h"

namespace IdleFramework {
namespace {

using testing::EconomyScene;

// Value adds base + increase * level, so 1 + 0.1 * 5 = 1.5, which a cap of 1.2 cuts to 1.2.
// Percent uses the increase as a factor per level, so 2 * 1.5 * 1.5 = 4.5. A cap of -1 means none,
// and a method outside the enum yields 0.
TEST(GrowthCurve, GrowsLinearlyOrGeometricallyUpToItsCap) {
    struct Case {
        IncreaseMethod method;
        float base;
        float increase;
        float cap;
        int level;
        float expected;
    };
    const std::vector<Case> cases = {
        {IncreaseMethod::Value, 1.0f, 0.1f, -1.0f, 0, 1.0f},
        {IncreaseMethod::Value, 1.0f, 0.1f, -1.0f, 5, 1.5f},
        {IncreaseMethod::Value, 1.0f, 0.1f, 1.2f, 5, 1.2f},
        {IncreaseMethod::Value, 10.0f, 5.0f, -1.0f, 3, 25.0f},
        {IncreaseMethod::Percent, 2.0f, 1.5f, -1.0f, 2, 4.5f},
        {IncreaseMethod::Percent, 2.0f, 1.5f, -1.0f, 0, 2.0f},
        {IncreaseMethod::Percent, 8.0f, 0.5f, -1.0f, 2, 2.0f},  // a factor below 1 shrinks
        {IncreaseMethod::Percent, 2.0f, 1.5f, 0.0f, 2, 0.0f},   // a cap of 0 is a cap
        {static_cast<IncreaseMethod>(7), 2.0f, 1.5f, -1.0f, 2, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "method " << static_cast<int>(c.method) << ", base " << c.base << ", increase "
                     << c.increase << ", cap " << c.cap << ", level " << c.level);
        const GrowthCurve curve{c.base, c.method, c.increase, c.cap};
        EXPECT_FLOAT_EQ(curve.Evaluate(c.level), c.expected);
    }
}

TEST(Modifier, ApplyAddsOrMultiplies) {
    EconomyScene scene;
    auto& add = scene.Add<StaticModifierController>("Add");
    add.SetType(ModifierType::Add);
    add.SetModifier(3.0f);
    auto& multiply = scene.Add<StaticModifierController>("Multiply");
    // No type is set here, so this also pins Multiply as the default: 10 * 3 = 30.
    multiply.SetModifier(3.0f);
    auto& level = scene.Add<LevelModifierController>("Level");
    level.SetType(ModifierType::Add);
    level.SetBaseModifier(3.0f);
    scene.Start();

    EXPECT_FLOAT_EQ(add.Apply(10.0f), 13.0f);
    EXPECT_FLOAT_EQ(multiply.Apply(10.0f), 30.0f);
    EXPECT_FLOAT_EQ(level.Apply(10.0f), 13.0f);
}

// LevelUp needs a locked level, hence the XP gain before it. At level 1 the modifier is 1 + 0.5 =
// 1.5, and it is already up to date when LevelUp returns.
TEST(Modifier, ALevelModifierFollowsThePlayersLevelWhenTheManagerAnnouncesIt) {
    EconomyScene scene;
    auto& level = scene.Add<LevelModifierController>("Level");
    level.SetBaseModifier(1.0f);
    level.SetModifierIncrease(0.5f);
    scene.Start();
    EXPECT_FLOAT_EQ(level.CurrentModifier(), 1.0f);

    scene.manager->AddXp(1.0f);  // no XP curve: any gain locks the level
    scene.manager->LevelUp();
    EXPECT_FLOAT_EQ(level.CurrentModifier(), 1.5f);
}

struct PriceStep {
    ModifierType type;
    float value;
};

class Pricing : public ::testing::Test {
protected:
    // Gives the product one modifier object per step, in the order of `steps`, which is the order
    // they are applied in. The tests call it before scene.Start and read prices after it.
    ProductController& Product(float basePrice, const std::vector<PriceStep>& steps) {
        auto& product = scene.Add<ProductController>("Product");
        product.SetBasePrice(basePrice);
        for (const PriceStep& step : steps) {
            auto& modifier = scene.Add<StaticModifierController>("Modifier");
            modifier.SetType(step.type);
            modifier.SetModifier(step.value);
            product.AddPriceModifier(modifier);
        }
        return product;
    }

    EconomyScene scene;
};

// Order matters once types are mixed: (5 + 10) * 2 = 30, but 5 * 2 + 10 = 20. CurrentBasePrice
// stays 50 for the tripled product because it is taken before the modifiers.
TEST_F(Pricing, ModifiersApplyInListOrderAfterTheBasePrice) {
    ProductController& tripled = Product(50.0f, {{ModifierType::Multiply, 3.0f}});
    ProductController& addThenDouble =
        Product(5.0f, {{ModifierType::Add, 10.0f}, {ModifierType::Multiply, 2.0f}});
    ProductController& doubleThenAdd =
        Product(5.0f, {{ModifierType::Multiply, 2.0f}, {ModifierType::Add, 10.0f}});
    scene.Start();

    EXPECT_FLOAT_EQ(tripled.CurrentPrice(), 150.0f);
    EXPECT_FLOAT_EQ(tripled.CurrentBasePrice(), 50.0f);
    EXPECT_FLOAT_EQ(addThenDouble.CurrentPrice(), 30.0f);
    EXPECT_FLOAT_EQ(doubleThenAdd.CurrentPrice(), 20.0f);
}

// The base product has base price 100 and current price 200. Percent multiplies, so 200 * 0.5 =
// 100, while Value adds, so 200 + 5 = 205 or 100 + 5 = 105. An unknown increase method leaves the
// 100 as it is. An unknown price method falls back to the product's own 7, yet the increase still
// applies and gives 12.
TEST_F(Pricing, StartsFromTheBaseProductsPrice) {
    struct Case {
        BaseProductMethod priceMethod;
        IncreaseMethod increaseMethod;
        float increase;
        float expectedBase;
    };
    ProductController& base = Product(100.0f, {{ModifierType::Multiply, 2.0f}});  // current price 200
    const std::vector<Case> cases = {
        {BaseProductMethod::CurrentPrice, IncreaseMethod::Percent, 0.5f, 100.0f},
        {BaseProductMethod::CurrentPrice, IncreaseMethod::Value, 5.0f, 205.0f},
        {BaseProductMethod::BasePrice, IncreaseMethod::Value, 5.0f, 105.0f},
        {BaseProductMethod::BasePrice, static_cast<IncreaseMethod>(9), 5.0f, 100.0f},
        {static_cast<BaseProductMethod>(0), IncreaseMethod::Value, 5.0f, 12.0f},  // keeps its own 7
    };
    // Filled in the order of `cases`, so the same index finds a product and its expectation after
    // Start.
    std::vector<ProductController*> products;
    for (const Case& c : cases) {
        ProductController& product = Product(7.0f, {{ModifierType::Multiply, 1.0f}});
        product.SetBaseProduct(&base);
        product.SetBaseProductPriceMethod(c.priceMethod);
        product.SetBaseProductIncreaseMethod(c.increaseMethod);
        product.SetBaseProductIncrease(c.increase);
        products.push_back(&product);
    }
    scene.Start();

    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_FLOAT_EQ(products[i]->CurrentBasePrice(), cases[i].expectedBase);
    }
}

// The product starts at 10 * 2 = 20. Writing the modifier gives 10 * 3 = 30, and writing the base
// product's price gives 20 * 3 = 60, each visible on the next line.
TEST_F(Pricing, AChangeOfAModifierOrBaseProductRecomputesBeforeTheWriteReturns) {
    ProductController& base = Product(10.0f, {});
    ProductController& product = Product(1.0f, {{ModifierType::Multiply, 2.0f}});
    product.SetBaseProduct(&base);
    product.SetBaseProductPriceMethod(BaseProductMethod::CurrentPrice);
    scene.Start();
    ASSERT_FLOAT_EQ(product.CurrentPrice(), 20.0f);

    // The cast is valid because the Product helper adds nothing but static modifiers.
    static_cast<StaticModifierController*>(product.PriceModifiers().front())->SetModifier(3.0f);
    EXPECT_FLOAT_EQ(product.CurrentPrice(), 30.0f);
    base.SetBasePrice(20.0f);
    EXPECT_FLOAT_EQ(product.CurrentPrice(), 60.0f);
}

// Adding or removing a modifier changes the list but not the price, which stays as last computed
// until something triggers a new computation. Callers that need the new price at once have to call
// Validate.
TEST_F(Pricing, AddedModifiersAreFollowedAndRemovedOnesForgotten) {
    ProductController& product = Product(10.0f, {});
    auto& doubler = scene.Add<StaticModifierController>("Doubler");
    doubler.SetModifier(2.0f);
    scene.Start();

    product.AddPriceModifier(doubler);
    EXPECT_FLOAT_EQ(product.CurrentPrice(), 10.0f) << "adding does not recompute at once";
    // Writing the modifier is what triggers the computation: 10 * 4 = 40.
    doubler.SetModifier(4.0f);
    EXPECT_FLOAT_EQ(product.CurrentPrice(), 40.0f);

    product.RemovePriceModifier(doubler);
    // Were the product still following this modifier, the write would recompute it without the
    // modifier and give 10. The old 40 shows that it no longer listens, and Validate then brings
    // the price to 10.
    doubler.SetModifier(5.0f);
    EXPECT_FLOAT_EQ(product.CurrentPrice(), 40.0f) << "a removed modifier no longer recomputes the product";
    product.Validate();
    EXPECT_FLOAT_EQ(product.CurrentPrice(), 10.0f);

    product.AddPriceModifier(doubler);
    product.ClearPriceModifiers();
    doubler.SetModifier(6.0f);
    EXPECT_TRUE(product.PriceModifiers().empty());
    EXPECT_FLOAT_EQ(product.CurrentPrice(), 10.0f);
}

// Neither product nor scene names a currency for the first product; it ends up with the manager's
// main one after Start.
TEST_F(Pricing, AProductWithoutItsOwnCurrencyIsSoldForMoney) {
    ProductController& product = Product(10.0f, {});
    CurrencyController& wood = scene.AddCurrency(std::make_shared<CurrencyData>("wood", "Wood", ""), 0.0f);
    ProductController& timber = Product(10.0f, {});
    timber.SetCurrency(&wood);
    scene.Start();

    EXPECT_EQ(product.Currency(), scene.money);
    EXPECT_EQ(timber.Currency(), &wood);
}

}  // namespace
}  // namespace IdleFramework

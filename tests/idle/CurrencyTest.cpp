/*
 * Covers currency amounts at three levels: a single controller, an Amount that finds its
 * controller through the manager, and a FromToAmount that trades several payments for one grant.
 * The tests build an EconomyScene, start it so that its currencies are live, and read the balances
 * from the controllers. The exchanges are driven by a table whose cases name currencies by a Pick,
 * which the fixture turns into data assets.
 */
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <ostream>
#include <vector>

#include "EconomyScene.h"
#include "idle/Amount.h"
#include "idle/FromToAmount.h"

namespace IdleFramework {
namespace {

using testing::EconomyScene;

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInfinity = std::numeric_limits<float>::infinity();

TEST(Currency, StartsAtItsSceneAmountOrAtZeroWhenLeftUnset) {
    struct Case {
        float placed;
        float expected;
    };
    // UNSET_AMOUNT is a marker and not a balance, so it must never show up as an amount.
    for (const Case& c : {Case{CurrencyController::UNSET_AMOUNT, 0.0f}, Case{5.0f, 5.0f}, Case{0.0f, 0.0f}}) {
        SCOPED_TRACE(c.placed);
        EconomyScene scene(c.placed);
        scene.Start();
        EXPECT_FLOAT_EQ(scene.money->Amount(), c.expected);
        EXPECT_FLOAT_EQ(scene.moneyData->Amount(), c.expected) << "the asset mirrors the starting amount";
    }
}

TEST(Currency, TryRemoveAmountTakesOnlyWhatIsHeld) {
    struct Case {
        float removed;
        bool removes;
        float left;
    };
    // A removal succeeds from 0 up to and including the 10 held. A negative one is refused because
    // taking -5 would add 5, and NaN or an infinity because the balance would no longer be finite.
    const std::vector<Case> cases = {
        {10.0f, true, 0.0f},   {4.0f, true, 6.0f},   {0.0f, true, 10.0f},       {11.0f, false, 10.0f},
        {-5.0f, false, 10.0f}, {kNaN, false, 10.0f}, {kInfinity, false, 10.0f}, {-kInfinity, false, 10.0f},
    };
    EconomyScene scene(10.0f);
    scene.Start();
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "removing " << c.removed);
        // Refilled for each case, or a successful removal would carry over into the next one.
        scene.money->SetAmount(10.0f);
        EXPECT_EQ(scene.money->TryRemoveAmount(c.removed), c.removes);
        EXPECT_FLOAT_EQ(scene.money->Amount(), c.left);
    }
}

TEST(Currency, AddAmountMayGoBelowZero) {
    EconomyScene scene(3.0f);
    scene.Start();
    // Unlike TryRemoveAmount, this has no floor, so a caller that must not overdraw has to use the
    // other method.
    scene.money->AddAmount(-5.0f);
    EXPECT_FLOAT_EQ(scene.money->Amount(), -2.0f);
}

TEST(Currency, LoadingAnEntryWithoutItsKeyKeepsTheAmountButRecomputesAndMarks) {
    EconomyScene scene(7.0f);
    scene.Start();
    // The flag is cleared and the listener added only after Start, so what they record comes from
    // the load alone.
    scene.moneyEntity->SetDirty(false);
    int raises = 0;
    scene.money->onInvalidate.AddListener([&] { ++raises; });

    crownfield::SavedEntityData entry;
    scene.money->LoadSavedState(entry);

    EXPECT_FLOAT_EQ(scene.money->Amount(), 7.0f);
    EXPECT_EQ(raises, 1);
    EXPECT_TRUE(scene.moneyEntity->IsDirty());
}

TEST(Amount, FindsItsLiveCurrencyThroughTheManagerAndGrantsIt) {
    EconomyScene scene(5.0f);
    scene.Start();
    const Amount grant(scene.moneyData, 3.0f);
    // No controller in the scene holds this asset, so the lookup gives null and the grant below
    // must pass without effect.
    const Amount unknown(std::make_shared<CurrencyData>("stone", "Stone", ""), 3.0f);

    EXPECT_EQ(grant.Currency(), scene.money);
    EXPECT_EQ(unknown.Currency(), nullptr);
    grant.AddToCurrency();
    unknown.AddToCurrency();
    EXPECT_FLOAT_EQ(scene.money->Amount(), 8.0f);
}

// Names a currency in the case table, which cannot hold the data assets themselves because they
// are made anew with each fixture.
enum class Pick { Money, Wood, Gems, Unknown };

struct Payment {
    Pick currency;
    float amount;
};

// One exchange with the balances expected after it; a refused exchange must leave all three as
// they began.
struct TransferCase {
    const char* name;
    std::vector<Payment> paid;
    Pick received;
    bool transfers;
    float moneyAfter;  // from 100
    float woodAfter;   // from 30
    float gemsAfter;   // from 0; receives 1
};

// GoogleTest finds this function by argument-dependent lookup and prints a case by its name
// instead of its raw bytes.
void PrintTo(const TransferCase& c, std::ostream* out) {
    *out << c.name;
}

class Transfer : public ::testing::TestWithParam<TransferCase> {
protected:
    void SetUp() override {
        wood = &scene.AddCurrency(std::make_shared<CurrencyData>("wood", "Wood", ""), 30.0f);
        gems = &scene.AddCurrency(std::make_shared<CurrencyData>("gems", "Gems", ""), 0.0f);
        // The starting amount is taken up when the scene starts, so it has to be set before that.
        scene.money->SetStartingAmount(100.0f);
        scene.Start();
    }

    std::shared_ptr<CurrencyData> DataOf(Pick pick) {
        switch (pick) {
            case Pick::Money:
                return scene.moneyData;
            case Pick::Wood:
                return wood->GetCurrencyData();
            case Pick::Gems:
                return gems->GetCurrencyData();
            // Leaves the switch for the asset that no controller was given, so the manager finds
            // no live currency for it.
            case Pick::Unknown:
                break;
        }
        return unknownData;
    }

    FromToAmount Exchange(const TransferCase& c) {
        std::vector<Amount> paid;
        for (const Payment& payment : c.paid)
            paid.emplace_back(DataOf(payment.currency), payment.amount);
        return FromToAmount(std::move(paid), Amount(DataOf(c.received), 1.0f));
    }

    EconomyScene scene;
    CurrencyController* wood = nullptr;
    CurrencyController* gems = nullptr;
    std::shared_ptr<CurrencyData> unknownData = std::make_shared<CurrencyData>("stone", "Stone", "");
};

TEST_P(Transfer, PaysEverythingOrNothing) {
    const TransferCase& c = GetParam();
    const FromToAmount exchange = Exchange(c);

    // Asked before the attempt, so the balances below also show that the check itself moves
    // nothing.
    EXPECT_EQ(exchange.CanTransferAmount(), c.transfers);
    EXPECT_EQ(exchange.TryTransferAmount(), c.transfers);

    EXPECT_FLOAT_EQ(scene.money->Amount(), c.moneyAfter);
    EXPECT_FLOAT_EQ(wood->Amount(), c.woodAfter);
    EXPECT_FLOAT_EQ(gems->Amount(), c.gemsAfter);
}

// Payments in one currency are judged by their sum: 40 and 60 of money just fit the balance of
// 100, while 60 and 60 fit one by one but total 120 and are refused. A zero or negative entry
// refuses the whole exchange, yet an empty list of payments goes through. A receiving currency
// that is not live refuses it as well, so nothing is paid for a grant that cannot arrive.
INSTANTIATE_TEST_SUITE_P(
    Exchanges, Transfer,
    ::testing::Values(
        TransferCase{"NothingToPay", {}, Pick::Gems, true, 100, 30, 1},
        TransferCase{"TwoCurrencies", {{Pick::Money, 40}, {Pick::Wood, 30}}, Pick::Gems, true, 60, 0, 1},
        TransferCase{"TooLittleWood", {{Pick::Money, 40}, {Pick::Wood, 31}}, Pick::Gems, false, 100, 30, 0},
        TransferCase{"ZeroEntry", {{Pick::Money, 40}, {Pick::Wood, 0}}, Pick::Gems, false, 100, 30, 0},
        TransferCase{"NegativeEntry", {{Pick::Money, -40}}, Pick::Gems, false, 100, 30, 0},
        TransferCase{"SameCurrencyTwiceWithinBalance",
                     {{Pick::Money, 40}, {Pick::Money, 60}},
                     Pick::Gems,
                     true,
                     0,
                     30,
                     1},
        TransferCase{"SameCurrencyTwiceBeyondBalance",
                     {{Pick::Money, 60}, {Pick::Money, 60}},
                     Pick::Gems,
                     false,
                     100,
                     30,
                     0},
        TransferCase{"PaidCurrencyNotLive", {{Pick::Unknown, 1}}, Pick::Gems, false, 100, 30, 0},
        TransferCase{"ReceivingCurrencyNotLive", {{Pick::Money, 40}}, Pick::Unknown, false, 100, 30, 0}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace IdleFramework

/*
 * Builds levels from JSON text and checks the currencies they produce, the amounts kept between
 * runs and the errors for bad entries. EconomyLevel wraps the varying fields into a whole level,
 * and Launch plays one run of the game on it. Two launches in a row on the same data folder make a
 * restart, with the record file as the state they share. The error cases only load a level and
 * compare the messages.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "content/KindRegistry.h"
#include "content/LevelTestSupport.h"
#include "engine/platform/ScopedDataFolder.h"
#include "engine/runtime/Engine.h"
#include "idle/CurrencyController.h"
#include "idle/IdleKinds.h"
#include "idle/IdleManager.h"
#include "save/SavedEntityImplementation.h"
#include "support/FrameStepping.h"

namespace IdleFramework {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// The registry starts empty and gets the idle kinds alone, so these levels do not depend on kinds
// from the rest of the game.
crownfield::KindRegistry EconomyKindOnly() {
    crownfield::KindRegistry kinds;
    RegisterKinds(kinds);
    return kinds;
}

// A level holding only the economy entry, with `fields` added to it.
std::string EconomyLevel(const std::string& fields) {
    // The fields follow a comma, so they must hold at least one JSON member; an empty string would
    // leave a trailing comma behind.
    return R"({"economy": {"kind": "economy", "id": "economy", )" + fields + "}}";
}

// Wood with its own icon, a currency whose title and icon differ from its id, and a count kept out of
// the bar.
const std::string kThreeCurrencies = EconomyLevel(R"("currencies": [
    {"id": "wood", "icon": "wood"},
    {"id": "gold_bars", "title": "Gold", "icon": "coin"},
    {"id": "tiles", "icon": "tile", "bar": false}])");

// One launch of the game on a level: built in its own engine on the test's data folder, loaded before
// the first frame, and saved when it ends.
class Launch {
public:
    // The folder is served before the level is built, so that loading and saving use the test's
    // own files. The manager is fetched after the first frame, once it is running. Its instance is
    // static, so two launches should not overlap, and the restart tests end the first in a block
    // of its own.
    Launch(engine::testing::ScopedDataFolder& data, const std::string& level) {
        data.Serve(engine.GetWorld());
        crownfield::testing::BuildLevel(engine, kinds, level);
        support::StepFrames(engine, 1);
        idle = IdleManager::Instance();
    }

    // Throws instead of handing on a null pointer, so a wrong id fails the test with its name and
    // does not crash it.
    CurrencyController& Currency(std::string_view id) const {
        CurrencyController* currency = idle->GetCurrency(id);
        if (currency == nullptr)
            throw std::runtime_error("no currency " + std::string(id));
        return *currency;
    }
    std::vector<std::string> CurrencyIds() const {
        std::vector<std::string> ids;
        for (const auto& currency : idle->Currencies())
            ids.emplace_back(currency->Id());
        return ids;
    }

    // Declared before the engine and so destroyed after it, which keeps the registry there for as
    // long as the objects built with it.
    crownfield::KindRegistry kinds = EconomyKindOnly();
    engine::Engine engine;
    IdleManager* idle = nullptr;
};

TEST(EconomyKind, DeclaredCurrenciesFollowMoneyAndAreFoundByTheirIds) {
    engine::testing::ScopedDataFolder data;
    Launch game(data, kThreeCurrencies);
    ASSERT_NE(game.idle, nullptr);
    // Money is not in the level text; the economy adds it by itself, ahead of the declared
    // currencies.
    EXPECT_THAT(game.CurrencyIds(), ElementsAre("money", "wood", "gold_bars", "tiles"));
    EXPECT_EQ(game.idle->MainCurrency()->Id(), "money");

    struct Expected {
        const char* id;
        const char* title;
        const char* icon;
        bool inBar;
    };
    // Wood and tiles give no title, so theirs is the id with a capital first letter. A currency is
    // shown in the bar unless its entry says otherwise, as tiles does.
    for (const Expected& e :
         {Expected{"wood", "Wood", "wood", true}, Expected{"gold_bars", "Gold", "coin", true},
          Expected{"tiles", "Tiles", "tile", false}}) {
        SCOPED_TRACE(e.id);
        const CurrencyController& currency = game.Currency(e.id);
        EXPECT_EQ(currency.Title(), e.title);
        EXPECT_EQ(currency.Icon(), e.icon);
        EXPECT_EQ(currency.GetCurrencyData()->Id(), e.id);
        EXPECT_EQ(currency.GetCurrencyData()->ShownInBar(), e.inBar);
        EXPECT_FLOAT_EQ(currency.Amount(), 0.0f);
        const auto* saved = currency.GetObject().GetComponent<crownfield::SavedEntityImplementation>();
        ASSERT_NE(saved, nullptr);
        // The currency's id behind a fixed prefix keys its entry in the save record, so changing
        // an id in a level cuts the currency off from its saved amount.
        EXPECT_EQ(saved->Id(), "currency:" + std::string(e.id));
        // The lookup by asset has to lead to the same controller as the lookup by id.
        EXPECT_EQ(game.idle->GetCurrency(currency.GetCurrencyData().get()), &currency);
    }
    EXPECT_EQ(game.idle->GetCurrency("Wood"), nullptr) << "ids are exact";
}

TEST(EconomyKind, ARestartKeepsEveryCurrencysAmount) {
    engine::testing::ScopedDataFolder data;
    {
        // The end of this block destroys the launch, which writes the record that is read next.
        Launch first(data, kThreeCurrencies);
        first.Currency("money").SetAmount(42.0f);
        // Amounts are changed through both SetAmount and AddAmount, since either way has to reach
        // the record.
        first.Currency("wood").AddAmount(7.5f);
        first.Currency("gold_bars").SetAmount(12000.0f);
        first.Currency("tiles").AddAmount(3.0f);
    }
    const std::string record = data.ReadFile("save_data.json");
    // The key of the value is made from the id too, as in wood_amount, and a whole amount is
    // written with a decimal, as in 3.0.
    for (const char* key : {"currency:wood", "\"wood_amount\":7.5", "currency:tiles", "\"tiles_amount\":3.0"})
        EXPECT_NE(record.find(key), std::string::npos) << key << " in " << record;

    Launch second(data, kThreeCurrencies);
    EXPECT_FLOAT_EQ(second.Currency("money").Amount(), 42.0f);
    EXPECT_FLOAT_EQ(second.Currency("wood").Amount(), 7.5f);
    EXPECT_FLOAT_EQ(second.Currency("gold_bars").Amount(), 12000.0f);
    EXPECT_FLOAT_EQ(second.Currency("tiles").Amount(), 3.0f);
    EXPECT_FLOAT_EQ(second.Currency("wood").GetCurrencyData()->Amount(), 7.5f) << "pushed to the bar's asset";
}

// A saved amount follows its currency's id, not its place in the list.
TEST(EconomyKind, ReorderingTheCurrenciesKeepsEachAmountWithItsCurrency) {
    engine::testing::ScopedDataFolder data;
    {
        Launch first(data, EconomyLevel(R"("currencies": [{"id": "wood"}, {"id": "food"}])"));
        first.Currency("wood").SetAmount(5.0f);
        first.Currency("food").SetAmount(9.0f);
    }
    // Wood moves from first place to last and iron takes its place. A record kept by position
    // would give iron the 5 saved for wood; instead iron has no entry and starts at zero.
    Launch second(data, EconomyLevel(R"("currencies": [{"id": "iron"}, {"id": "food"}, {"id": "wood"}])"));
    EXPECT_THAT(second.CurrencyIds(), ElementsAre("money", "iron", "food", "wood"));
    EXPECT_FLOAT_EQ(second.Currency("wood").Amount(), 5.0f);
    EXPECT_FLOAT_EQ(second.Currency("food").Amount(), 9.0f);
    EXPECT_FLOAT_EQ(second.Currency("iron").Amount(), 0.0f);
}

// Holds no state of its own: each case brings a level text and the full list of errors expected
// from it.
class EconomyKindErrors : public ::testing::TestWithParam<crownfield::testing::LevelErrorCase> {};

TEST_P(EconomyKindErrors, ReportExactlyTheseErrors) {
    // The lists must match in length and order, so an extra follow-up error fails a case just as a
    // missing one does.
    EXPECT_THAT(crownfield::testing::LoadErrors(EconomyKindOnly(), GetParam().level),
                ElementsAreArray(GetParam().expected));
}

// Aliases count as known names and come right behind their icon, as coin does after money. A new
// currency icon changes the message, so this text has to grow with it.
const std::string kKnownIcons =
    "known: money, coin, wood, food, iron, stone, soldiers, swords, crown, kingdoms, xp, star, tile, house";

// A message's path points at the offending field, but stops at the entry when the id is missing. A
// duplicate is reported at the later entry, here index 2, and names the first one at index 0. Gems
// gives no icon, so its id is tried as one and the message says so, while the misspelt wod gets
// the plain message. An empty id must not bring a second error about the icon it would stand for.
INSTANTIATE_TEST_SUITE_P(
    Currencies, EconomyKindErrors,
    ::testing::Values(
        crownfield::testing::LevelErrorCase{
            "DuplicateId",
            EconomyLevel(R"("currencies": [{"id": "wood"}, {"id": "food"}, {"id": "wood", "icon": "iron"}])"),
            {"economy.currencies[2].id: duplicate currency id 'wood' (first at economy.currencies[0].id)"}},
        crownfield::testing::LevelErrorCase{"EmptyIdIsReportedOnce",
                                            EconomyLevel(R"("currencies": [{"id": ""}])"),
                                            {"economy.currencies[0].id: expected a non-empty id"}},
        crownfield::testing::LevelErrorCase{
            "MissingId",
            EconomyLevel(R"("currencies": [{"icon": "wood"}])"),
            {"economy.currencies[0]: missing field 'id' (a saved object needs one: it keys the object's "
             "entry in the save record)"}},
        crownfield::testing::LevelErrorCase{
            "MoneyIsNeverListed",
            EconomyLevel(R"("currencies": [{"id": "money", "icon": "coin"}])"),
            {"economy.currencies[0].id: 'money' is the main currency of every economy and is not listed "
             "(its icon is the economy's 'moneyIcon')"}},
        crownfield::testing::LevelErrorCase{
            "UnknownIcon",
            EconomyLevel(R"("currencies": [{"id": "wood", "icon": "wod"}])"),
            {"economy.currencies[0].icon: unknown currency icon 'wod'; " + kKnownIcons}},
        crownfield::testing::LevelErrorCase{
            "IdThatIsNoIconNeedsAnIcon",
            EconomyLevel(R"("currencies": [{"id": "gems"}])"),
            {"economy.currencies[0].icon: unknown currency icon 'gems' (none given: the id stands for it); " +
             kKnownIcons}},
        crownfield::testing::LevelErrorCase{
            "UnknownMoneyIcon",
            EconomyLevel(R"("moneyIcon": "gold")"),
            {"economy.moneyIcon: unknown currency icon 'gold'; " + kKnownIcons}}),
    crownfield::testing::LevelErrorCaseName);

}  // namespace
}  // namespace IdleFramework

/*
 * Checks how a stored save value reads back as a type other than its own. The first tests put
 * tables through ConvertSaveValue, where an empty optional means that no conversion exists. The
 * later ones go through SavedEntityData, whose GetValue turns a missing key or a failed conversion
 * into the caller's default, and logs a warning in the failed case. The tests share no state, as
 * the entry tests build a fresh entry.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "engine/platform/LogCapture.h"
#include "save/SaveValueConversion.h"
#include "save/SavedEntityData.h"

namespace crownfield {
namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

template <class T>
struct ConversionCase {
    SaveValue stored;
    std::optional<T> expected;  // nothing: the conversion cannot be made
};

TEST(SaveValueConversion, ToInt) {
    // The range check applies to the rounded number, not to the stored one: 2147483647.4 rounds
    // down to the largest int and fits, while 2147483647.5 is a tie that goes to the even
    // 2147483648 and does not. Text must hold a whole number; spaces around it and a plus sign are
    // accepted.
    const ConversionCase<int> cases[] = {
        {std::int32_t{7}, 7},
        {2.5f, 2},  // ties to even
        {3.5f, 4},
        {-2.5, -2},
        {-3.5, -4},
        {2.4999, 2},
        {12.0, 12},
        {std::int64_t{2147483647}, 2147483647},
        {std::int64_t{-2147483648LL}, -2147483647 - 1},
        {std::int64_t{2147483648LL}, std::nullopt},
        {2147483647.4, 2147483647},
        {2147483647.5, std::nullopt},
        {-2147483648.5, -2147483647 - 1},  // rounds to the even -2147483648, which fits
        {-2147483649.0, std::nullopt},
        {kNaN, std::nullopt},
        {std::numeric_limits<float>::infinity(), std::nullopt},
        {true, 1},
        {std::string(" 42 "), 42},
        {std::string("+5"), 5},
        {std::string("12.5"), std::nullopt},
        {std::string("abc"), std::nullopt},
        {std::string(""), std::nullopt},
        {SaveValue{}, std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ConvertSaveValue<int>(c.stored), c.expected) << "stored " << SaveValueKindName(c.stored);
    }
}

TEST(SaveValueConversion, ToFloat) {
    // 16777217 is 2^24 + 1, which a float cannot hold, so it becomes its even neighbour 16777216.
    // Unlike the int conversion, a number that is too large still converts and gives infinity.
    const ConversionCase<float> cases[] = {
        {std::int32_t{7}, 7.0f},
        {std::int64_t{16777217}, 16777216.0f},  // ordinary narrowing
        {0.1, 0.1f},
        {1e300, std::numeric_limits<float>::infinity()},
        {false, 0.0f},
        {std::string("2.5"), 2.5f},
        {std::string("-Infinity"), -std::numeric_limits<float>::infinity()},
        {std::string("1,5"), std::nullopt},
        {SaveValue{}, std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ConvertSaveValue<float>(c.stored), c.expected) << "stored " << SaveValueKindName(c.stored);
    }
    // NaN is unequal even to itself, so a table row compared with EXPECT_EQ would fail on the
    // right result.
    const auto nan = ConvertSaveValue<float>(std::string("NaN"));
    ASSERT_TRUE(nan.has_value());
    EXPECT_TRUE(std::isnan(*nan));
}

TEST(SaveValueConversion, ToBool) {
    // Any number other than zero is true: 0.25 would be false if it were rounded to an int first.
    // Text converts from the words only, so "1" gives nothing although the int conversion reads
    // digits.
    const ConversionCase<bool> cases[] = {
        {std::int64_t{0}, false},
        {std::int64_t{-3}, true},
        {0.0, false},
        {0.25f, true},
        {std::string("True"), true},
        {std::string(" false "), false},
        {std::string("1"), std::nullopt},
        {SaveValue{}, std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ConvertSaveValue<bool>(c.stored), c.expected) << "stored " << SaveValueKindName(c.stored);
    }
}

TEST(SavedEntityData, SetValueReplacesInPlaceAndKeepsOtherKeys) {
    SavedEntityData entry;
    entry.SetValue("a", 1);
    entry.SetValue("b", 2.0f);
    entry.SetValue("a", 5);
    entry.SetValue("a", true);  // a key may change its kind

    // Four writes leave two entries, and "a" is still in front after two replacements.
    ASSERT_EQ(entry.data.Size(), 2u);
    EXPECT_EQ(entry.data.begin()->key, "a");
    EXPECT_TRUE(entry.GetValue("a", false));
    EXPECT_EQ(entry.GetValue("b", 0.0f), 2.0f);
}

TEST(SavedEntityData, MissingKeysGiveTheDefault) {
    SavedEntityData entry;
    EXPECT_EQ(entry.GetValue("level", 3), 3);
    EXPECT_TRUE(entry.GetValue("unlocked", true));
    EXPECT_EQ(entry.GetValue("name", "none"), "none");
    EXPECT_FALSE(entry.HasKey("level"));
}

TEST(SavedEntityData, ValuesReadAsAnotherKindAreConverted) {
    SavedEntityData entry;
    entry.SetValue("amount", 12.0f);
    entry.SetValue("paid", 2.5f);
    entry.SetValue("level", 7);
    EXPECT_EQ(entry.GetValue("amount", 0), 12);
    EXPECT_EQ(entry.GetValue("paid", 0), 2);
    EXPECT_EQ(entry.GetValue("level", 0.0f), 7.0f);
    EXPECT_TRUE(entry.GetValue("level", false));
}

TEST(SavedEntityData, AValueThatCannotBeConvertedGivesTheDefaultWithALogLine) {
    SavedEntityData entry;
    // 2^40 is beyond the int range, so the read below falls back to 4 instead of a truncated
    // number.
    entry.SetValue("level", std::int64_t{1} << 40);
    entry.SetValue("name", "castle");
    // The key exists here but holds an empty value, which is logged, unlike a key that is absent.
    entry.data.Set("nothing", SaveValue{});

    engine::LogCapture log;
    EXPECT_EQ(entry.GetValue("level", 4), 4);
    EXPECT_EQ(entry.GetValue("name", 1.5f), 1.5f);
    EXPECT_EQ(entry.GetValue("nothing", 9), 9);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "\"level\" (long) cannot be read as int"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "\"name\" (string) cannot be read as float"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "\"nothing\" (empty) cannot be read as int"));
}

}  // namespace
}  // namespace crownfield

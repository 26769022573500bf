#include <gtest/gtest.h>

#include <string>

#include "idle/FormatCoins.h"

namespace IdleFramework {
namespace {

struct CoinCase {
    float number;
    const char* shown;
};

void ExpectAll(std::initializer_list<CoinCase> cases) {
    for (const CoinCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << "number " << std::to_string(c.number));
        EXPECT_EQ(FormatCoins(c.number), c.shown);
    }
}

TEST(FormatCoins, ShowsTheExamplesOfTheShortForm) {
    ExpectAll({
        {0.0f, "0"},
        {0.5f, ".5"},
        {12.5f, "12.5"},
        {950.0f, "950"},
        {9999.0f, "9999"},
        {10000.0f, "10K"},
        {12340.0f, "12.34K"},
        {999999.0f, "1000K"},
        {1234567.0f, "1.23M"},
        {1999999.0f, "1.99M"},
        {2340000.0f, "2.34M"},
        {2345000000.0f, "2.34B"},
        {4567000000000.0f, "4.56T"},
    });
}

TEST(FormatCoins, BelowTenThousandShowsTheNumberWithAtMostTwoDecimals) {
    ExpectAll({
        {1234.567f, "1234.57"},
        {0.125f, ".13"},  // half away from zero
        {3.10f, "3.1"},
        {7.0f, "7"},
        {0.004f, "0"},
        {-5.0f, "-5"},
        {-0.5f, "-.5"},
        {-12345.678f, "-12345.68"},  // negative numbers are never shortened
        {9999.996f, "10000"},
    });
}

TEST(FormatCoins, ThousandsAreRoundedNotCut) {
    ExpectAll({
        {123456.0f, "123.46K"},
        {10005.0f, "10.01K"},
        {999990.0f, "999.99K"},
    });
}

// From a million on, half of the last shown digit is taken off first: the second decimal is cut, and
// the value right at a bound shows as that bound.
TEST(FormatCoins, FromAMillionOnTheSecondDecimalIsCut) {
    ExpectAll({
        {1000000.0f, "1M"},
        {1009999.0f, "1M"},
        {1010000.0f, "1.01M"},
        {9999999.0f, "9.99M"},
        {10000000.0f, "10M"},
        {12345678.0f, "12.34M"},
        {99990000.0f, "99.99M"},
        {100000000.0f, "100M"},
        {123456789.0f, "123.45M"},
        {999000000.0f, "999M"},
        {1000000000.0f, "1B"},
        {12345678901.0f, "12.34B"},
        {123456789012.0f, "123.45B"},
        {1000000000000.0f, "1T"},
        {1000000000000000.0f, "1Qa"},
        {123450000000000000.0f, "123.45Qa"},
        {34000000000000000000.0f, "34Qi"},
        // The float nearest 1e18 lies below it, so its second decimal is cut.
        {1000000000000000000.0f, ".99Qi"},
    });
}

TEST(FormatCoins, WritesTheDecimalSeparatorSet) {
    EXPECT_EQ(CoinFormat::DecimalSeparator(), ".");
    CoinFormat::SetDecimalSeparator(",");
    const std::string thousands = FormatCoins(12340.0f);
    const std::string half = FormatCoins(0.5f);
    CoinFormat::SetDecimalSeparator(".");
    EXPECT_EQ(thousands, "12,34K");
    EXPECT_EQ(half, ",5");
}

}  // namespace
}  // namespace IdleFramework

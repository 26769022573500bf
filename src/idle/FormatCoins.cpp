#include "idle/FormatCoins.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace IdleFramework {
namespace {

constexpr int kDecimals = 2;
// A float carries about seven significant decimal digits; the shown digits are rounded from those.
constexpr int kSignificantDigits = 7;

std::string& Separator() {
    static std::string separator = ".";
    return separator;
}

// Below `below` (a float bound): (number − offset) / divisor, then the suffix. From a million on, half of
// the last digit shown (0.005 of the unit) is taken off first, which turns the rounding of the second
// decimal into a cut: 1 999 999 shows as 1.99M, never as 2M, and 100 000 000 as 100M.
struct Range {
    float below;
    float offset;
    float divisor;
    const char* suffix;
};

constexpr Range kRanges[] = {
    {1e4f, 0.0f, 1.0f, ""},
    {1e6f, 0.0f, 1e3f, "K"},
    {1e9f, 5e3f, 1e6f, "M"},
    {1e12f, 5e6f, 1e9f, "B"},
    {1e15f, 5e9f, 1e12f, "T"},
    {1e18f, 5e12f, 1e15f, "Qa"},
    {std::numeric_limits<float>::infinity(), 5e15f, 1e18f, "Qi"},
};

// A decimal number as a digit string with the point after `wholeDigits` of them (at least one).
struct DecimalDigits {
    std::string digits;
    int wholeDigits = 1;
};

DecimalDigits SignificantDigits(float magnitude) {
    char text[32];
    std::snprintf(text, sizeof text, "%.*e", kSignificantDigits - 1, static_cast<double>(magnitude));
    // text is "d.dddddde±XX": the digits, then the power of ten of the first one.
    DecimalDigits number{std::string(1, text[0]), std::atoi(text + kSignificantDigits + 2) + 1};
    number.digits.append(text + 2, kSignificantDigits - 1);
    if (number.wholeDigits <= 0) {
        number.digits.insert(0, static_cast<size_t>(1 - number.wholeDigits), '0');
        number.wholeDigits = 1;
    }
    return number;
}

// Adds one to the last digit; a carry out of the first digit adds a whole digit.
void Increment(DecimalDigits& number) {
    for (auto it = number.digits.rbegin(); it != number.digits.rend(); ++it) {
        if (*it != '9') {
            ++*it;
            return;
        }
        *it = '0';
    }
    number.digits.insert(number.digits.begin(), '1');
    ++number.wholeDigits;
}

// Keeps `decimals` digits after the point, rounding half away from zero.
void Round(DecimalDigits& number, int decimals) {
    const auto kept = static_cast<size_t>(number.wholeDigits + decimals);
    if (number.digits.size() <= kept)
        number.digits.resize(kept + 1, '0');
    const bool roundUp = number.digits[kept] >= '5';
    number.digits.resize(kept);
    if (roundUp)
        Increment(number);
}

// Without leading or trailing zeros, without a bare point, "0" for nothing at all.
std::string Compose(const DecimalDigits& number, bool negative) {
    std::string whole = number.digits.substr(0, static_cast<size_t>(number.wholeDigits));
    std::string fraction = number.digits.substr(static_cast<size_t>(number.wholeDigits));
    whole.erase(0, whole.find_first_not_of('0'));
    fraction.erase(fraction.find_last_not_of('0') + 1);
    if (whole.empty() && fraction.empty())
        return "0";
    std::string text = negative ? "-" : "";
    text += whole;
    if (!fraction.empty())
        text += Separator() + fraction;
    return text;
}

// The value with at most two decimals, rounded half away from zero from its significant digits.
std::string FormatTwoDecimals(float value) {
    DecimalDigits number = SignificantDigits(std::fabs(value));
    Round(number, kDecimals);
    return Compose(number, value < 0.0f);
}

}  // namespace

std::string FormatCoins(float number) {
    if (number == 0.0f)
        return "0";
    if (std::isnan(number))
        return "NaN";
    if (std::isinf(number))
        return number > 0.0f ? "Infinity" : "-Infinity";
    for (const Range& range : kRanges) {
        if (number < range.below)
            return FormatTwoDecimals((number - range.offset) / range.divisor) + range.suffix;
    }
    return FormatTwoDecimals(number);
}

const std::string& CoinFormat::DecimalSeparator() {
    return Separator();
}

void CoinFormat::SetDecimalSeparator(std::string_view separator) {
    Separator() = std::string(separator);
}

}  // namespace IdleFramework

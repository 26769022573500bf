#pragma once

#include <string>
#include <string_view>

namespace IdleFramework {

// The short form of an amount for every label: "950", ".5", "12.34K", "1.23M", "4.56T".
// At most two decimals, rounded half away from zero, without trailing zeros, without a digit before the
// point when the whole part is 0, without thousands separators; then the suffix of its range (K, M, B,
// T, Qa, Qi). Computed in single precision, like every amount.
std::string FormatCoins(float number);

// The decimal separator FormatCoins writes; "." until the game sets the player's own.
class CoinFormat {
public:
    static const std::string& DecimalSeparator();
    static void SetDecimalSeparator(std::string_view separator);
};

}  // namespace IdleFramework

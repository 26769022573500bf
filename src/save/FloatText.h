#pragma once

#include <cstddef>
#include <string>

namespace crownfield {

// The number text of the save format: the shortest decimal text that reads back to the same value,
// in plain notation while the decimal point sits between 3 places left of the first digit and
// `max(digit count, 7)` places right of it (15 for doubles), otherwise in exponent form with at least two
// exponent digits ("3E+09", "1.2345679E+08", "1E-05"); ".0" is added when the text has neither a point nor
// an exponent (12 -> "12.0"). Finite values only: the caller writes NaN and the infinities itself.
void AppendFloatText(std::string& out, float value);
void AppendDoubleText(std::string& out, double value);

// The same text written at `out`, which has room for the longest one; returns the end of the text.
inline constexpr size_t kLongestFloatText = 16;
inline constexpr size_t kLongestDoubleText = 26;
char* WriteFloatText(char* out, float value);
char* WriteDoubleText(char* out, double value);

std::string FloatText(float value);
std::string DoubleText(double value);

}  // namespace crownfield

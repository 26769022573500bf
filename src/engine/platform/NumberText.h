#pragma once

#include <charconv>

namespace engine {

// Decimal text of floating-point numbers, the same bytes on every build the game runs on (the
// browser's C++ library has no floating-point std::to_chars or std::from_chars).
//
// ReadNumber follows std::from_chars in its general format: an optional minus sign, digits with an
// optional point and exponent, or "inf", "infinity" and "nan" in any case; no leading plus sign or
// spaces. It stops at the first character that does not belong to the number; a text with no number
// at its start gives std::errc::invalid_argument and leaves `value` alone, and a number too large for
// the type gives std::errc::result_out_of_range.
std::from_chars_result ReadNumber(const char* first, const char* last, float& value);
std::from_chars_result ReadNumber(const char* first, const char* last, double& value);

// The shortest decimal digits that read back to the same finite value: |value| = d1.d2...dn x 10^exponent,
// with no trailing zeros in the digits (zero is the digit 0 with exponent 0).
struct ShortestDecimal {
    bool negative = false;  // the sign bit, so -0 is negative
    char digits[17] = {};   // `count` of them, not terminated
    int count = 0;
    int exponent = 0;
};
ShortestDecimal FindShortestDecimal(float value);
ShortestDecimal FindShortestDecimal(double value);

// The shortest decimal digits that read back to the same value, in exponent form as
// std::to_chars(first, last, value, std::chars_format::scientific) writes them: "-1.2345679e+08",
// "1e+00", "5e-324", "inf", "-nan". std::errc::value_too_large when the text does not fit.
std::to_chars_result WriteScientific(char* first, char* last, float value);
std::to_chars_result WriteScientific(char* first, char* last, double value);

// The same digits in the shorter of plain and exponent form (plain on a tie), as
// std::to_chars(first, last, value) writes them: "12", "0.1", "3e+09", "1.2345679e+08", "123456790".
std::to_chars_result WriteShortest(char* first, char* last, float value);
std::to_chars_result WriteShortest(char* first, char* last, double value);

}  // namespace engine

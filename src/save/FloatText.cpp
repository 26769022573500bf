#include "save/FloatText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <system_error>

#include "engine/platform/NumberText.h"

namespace crownfield {
namespace {

constexpr int kFloatPlainDigits = 7;
constexpr int kDoublePlainDigits = 15;
// Plain notation goes down to 0.0001; smaller values use the exponent form.
constexpr int kSmallestPlainScale = -3;

// A byte at a time: the texts are a few characters, shorter than a call to memcpy would be worth.
char* Copy(char* out, std::string_view text) {
    for (char c : text)
        *out++ = c;
    return out;
}

char* Repeat(char* out, char c, int count) {
    for (int i = 0; i < count; ++i)
        *out++ = c;
    return out;
}

// value = d1.d2...dn x 10^exponent.
char* WriteExponentForm(char* out, const engine::ShortestDecimal& number) {
    const std::string_view digits(number.digits, static_cast<size_t>(number.count));
    *out++ = digits.front();
    if (digits.size() > 1) {
        *out++ = '.';
        out = Copy(out, digits.substr(1));
    }
    *out++ = 'E';
    *out++ = number.exponent < 0 ? '-' : '+';
    const int magnitude = std::abs(number.exponent);
    if (magnitude < 10)
        *out++ = '0';
    return std::to_chars(out, out + 8, magnitude).ptr;
}

// `scale` is the place of the decimal point: value = 0.d1d2...dn x 10^scale.
char* WritePlainForm(char* out, std::string_view digits, int scale) {
    const int digitCount = static_cast<int>(digits.size());
    if (scale <= 0) {
        out = Copy(out, "0.");
        out = Repeat(out, '0', -scale);
        return Copy(out, digits);
    }
    if (scale >= digitCount) {
        out = Copy(out, digits);
        out = Repeat(out, '0', scale - digitCount);
        return Copy(out, ".0");
    }
    out = Copy(out, digits.substr(0, static_cast<size_t>(scale)));
    *out++ = '.';
    return Copy(out, digits.substr(static_cast<size_t>(scale)));
}

template <class Number>
char* WriteNumberText(char* out, Number value, int plainDigits) {
    const engine::ShortestDecimal number = engine::FindShortestDecimal(value);
    if (number.negative)
        *out++ = '-';
    const int scale = number.exponent + 1;
    const int largestPlainScale = std::max(number.count, plainDigits);
    if (scale > largestPlainScale || scale < kSmallestPlainScale)
        return WriteExponentForm(out, number);
    return WritePlainForm(out, std::string_view(number.digits, static_cast<size_t>(number.count)), scale);
}

// Whole floats below ten million are exact integers whose shortest digits are their own, and the plain
// form gives them back with ".0": the common case (amounts, counts) skips the general formatting.
bool IsSmallWholeFloat(float value) {
    constexpr float kLargestWhole = 1e7f;
    // Inside the range the float converts to an int exactly; the comparison is false for NaN.
    return std::abs(value) < kLargestWhole && value == static_cast<float>(static_cast<int32_t>(value));
}

char* WriteWholeFloatText(char* out, float value) {
    if (std::signbit(value))
        *out++ = '-';
    out = std::to_chars(out, out + 8, static_cast<int32_t>(std::abs(value))).ptr;
    return Copy(out, ".0");
}

}  // namespace

char* WriteFloatText(char* out, float value) {
    if (IsSmallWholeFloat(value))
        return WriteWholeFloatText(out, value);
    return WriteNumberText(out, value, kFloatPlainDigits);
}

char* WriteDoubleText(char* out, double value) {
    return WriteNumberText(out, value, kDoublePlainDigits);
}

void AppendFloatText(std::string& out, float value) {
    char text[kLongestFloatText];
    out.append(text, WriteFloatText(text, value));
}

void AppendDoubleText(std::string& out, double value) {
    char text[kLongestDoubleText];
    out.append(text, WriteDoubleText(text, value));
}

std::string FloatText(float value) {
    std::string text;
    AppendFloatText(text, value);
    return text;
}

std::string DoubleText(double value) {
    std::string text;
    AppendDoubleText(text, value);
    return text;
}

}  // namespace crownfield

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

// A shortest round-trip text split into its digits and the position of the decimal point:
// value = 0.<digits> x 10^scale.
struct DecimalDigits {
    bool negative = false;
    std::string_view digits;
    int scale = 0;
};

// `scientific` is the shortest text in exponent form, e.g. "-1.2345679e+08", read in one pass.
DecimalDigits SplitScientific(std::string_view scientific, char* digitBuffer) {
    DecimalDigits result;
    size_t at = 0;
    if (scientific[at] == '-') {
        result.negative = true;
        ++at;
    }
    size_t count = 0;
    for (; at < scientific.size() && scientific[at] != 'e'; ++at) {
        if (scientific[at] != '.')
            digitBuffer[count++] = scientific[at];
    }
    result.digits = std::string_view(digitBuffer, count);
    ++at;  // the 'e'
    const bool negativeExponent = at < scientific.size() && scientific[at] == '-';
    if (at < scientific.size() && (scientific[at] == '-' || scientific[at] == '+'))
        ++at;
    int exponent = 0;
    for (; at < scientific.size(); ++at)
        exponent = exponent * 10 + (scientific[at] - '0');
    result.scale = (negativeExponent ? -exponent : exponent) + 1;
    return result;
}

char* Copy(char* out, std::string_view text) {
    std::memcpy(out, text.data(), text.size());
    return out + text.size();
}

char* Repeat(char* out, char c, int count) {
    for (int i = 0; i < count; ++i)
        *out++ = c;
    return out;
}

char* WriteExponentForm(char* out, const DecimalDigits& number) {
    *out++ = number.digits.front();
    if (number.digits.size() > 1) {
        *out++ = '.';
        out = Copy(out, number.digits.substr(1));
    }
    const int exponent = number.scale - 1;
    *out++ = 'E';
    *out++ = exponent < 0 ? '-' : '+';
    const int magnitude = std::abs(exponent);
    if (magnitude < 10)
        *out++ = '0';
    return std::to_chars(out, out + 8, magnitude).ptr;
}

char* WritePlainForm(char* out, const DecimalDigits& number) {
    const int digitCount = static_cast<int>(number.digits.size());
    if (number.scale <= 0) {
        out = Copy(out, "0.");
        out = Repeat(out, '0', -number.scale);
        return Copy(out, number.digits);
    }
    if (number.scale >= digitCount) {
        out = Copy(out, number.digits);
        out = Repeat(out, '0', number.scale - digitCount);
        return Copy(out, ".0");
    }
    out = Copy(out, number.digits.substr(0, static_cast<size_t>(number.scale)));
    *out++ = '.';
    return Copy(out, number.digits.substr(static_cast<size_t>(number.scale)));
}

template <class Number>
char* WriteNumberText(char* out, Number value, int plainDigits) {
    char scientific[64];
    auto [end, error] = engine::WriteScientific(scientific, scientific + sizeof(scientific), value);
    char digitBuffer[64];
    const DecimalDigits number =
        SplitScientific(std::string_view(scientific, static_cast<size_t>(end - scientific)), digitBuffer);
    if (number.negative)
        *out++ = '-';
    const int largestPlainScale = std::max(static_cast<int>(number.digits.size()), plainDigits);
    if (number.scale > largestPlainScale || number.scale < kSmallestPlainScale)
        return WriteExponentForm(out, number);
    return WritePlainForm(out, number);
}

// Whole floats below ten million are exact integers whose shortest digits are their own, and the plain
// form gives them back with ".0": the common case (amounts, counts) skips the general formatting.
bool IsSmallWholeFloat(float value) {
    constexpr float kLargestWhole = 1e7f;
    return std::abs(value) < kLargestWhole && value == std::trunc(value);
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

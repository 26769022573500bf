#include "save/FloatText.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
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

// `scientific` is the shortest text in exponent form, e.g. "-1.2345679e+08".
DecimalDigits SplitScientific(std::string_view scientific, char* digitBuffer) {
    DecimalDigits result;
    if (scientific.front() == '-') {
        result.negative = true;
        scientific.remove_prefix(1);
    }
    const size_t exponentAt = scientific.find('e');
    const std::string_view mantissa = scientific.substr(0, exponentAt);
    int exponent = 0;
    std::string_view exponentText = scientific.substr(exponentAt + 1);
    if (exponentText.front() == '+')
        exponentText.remove_prefix(1);
    std::from_chars(exponentText.data(), exponentText.data() + exponentText.size(), exponent);

    size_t count = 0;
    for (char c : mantissa) {
        if (c != '.')
            digitBuffer[count++] = c;
    }
    result.digits = std::string_view(digitBuffer, count);
    result.scale = exponent + 1;
    return result;
}

void AppendExponentForm(std::string& out, const DecimalDigits& number) {
    out += number.digits.front();
    if (number.digits.size() > 1) {
        out += '.';
        out.append(number.digits.substr(1));
    }
    const int exponent = number.scale - 1;
    out += 'E';
    out += exponent < 0 ? '-' : '+';
    const int magnitude = std::abs(exponent);
    if (magnitude < 10)
        out += '0';
    char buffer[8];
    auto [end, error] = std::to_chars(buffer, buffer + sizeof(buffer), magnitude);
    out.append(buffer, end);
}

void AppendPlainForm(std::string& out, const DecimalDigits& number) {
    const int digitCount = static_cast<int>(number.digits.size());
    if (number.scale <= 0) {
        out += "0.";
        out.append(static_cast<size_t>(-number.scale), '0');
        out.append(number.digits);
    } else if (number.scale >= digitCount) {
        out.append(number.digits);
        out.append(static_cast<size_t>(number.scale - digitCount), '0');
        out += ".0";
    } else {
        out.append(number.digits.substr(0, static_cast<size_t>(number.scale)));
        out += '.';
        out.append(number.digits.substr(static_cast<size_t>(number.scale)));
    }
}

template <class Number>
void AppendNumberText(std::string& out, Number value, int plainDigits) {
    char scientific[64];
    auto [end, error] = engine::WriteScientific(scientific, scientific + sizeof(scientific), value);
    char digitBuffer[64];
    const DecimalDigits number =
        SplitScientific(std::string_view(scientific, static_cast<size_t>(end - scientific)), digitBuffer);
    if (number.negative)
        out += '-';
    const int largestPlainScale = std::max(static_cast<int>(number.digits.size()), plainDigits);
    if (number.scale > largestPlainScale || number.scale < kSmallestPlainScale) {
        AppendExponentForm(out, number);
    } else {
        AppendPlainForm(out, number);
    }
}

}  // namespace

void AppendFloatText(std::string& out, float value) {
    AppendNumberText(out, value, kFloatPlainDigits);
}

void AppendDoubleText(std::string& out, double value) {
    AppendNumberText(out, value, kDoublePlainDigits);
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

#include "engine/platform/NumberText.h"

#include <cmath>
#include <cstdlib>
#include <string>
#include <string_view>
#include <system_error>

// Both header-only here: fast_float reads numbers exactly, fmt finds the shortest digits that read back.
#include <fast_float/fast_float.h>
#define FMT_HEADER_ONLY
#include <fmt/format.h>

namespace engine {

namespace {

template <class Number>
std::from_chars_result Read(const char* first, const char* last, Number& value) {
    Number parsed{};
    const fast_float::from_chars_result result = fast_float::from_chars(first, last, parsed);
    if (result.ec != std::errc())
        return {first, result.ec};
    // A finite text too large for the type reads as an infinity; std::from_chars calls that out of range.
    const char* digits = first != last && *first == '-' ? first + 1 : first;
    const bool spelledInfinite = digits != last && (*digits == 'i' || *digits == 'I');
    if (std::isinf(parsed) && !spelledInfinite)
        return {result.ptr, std::errc::result_out_of_range};
    // So is one too small: a non-zero digit in the significand that reads as zero.
    if (parsed == 0) {
        for (const char* c = digits; c != result.ptr && *c != 'e' && *c != 'E'; ++c) {
            if (*c >= '1' && *c <= '9')
                return {result.ptr, std::errc::result_out_of_range};
        }
    }
    value = parsed;
    return {result.ptr, std::errc()};
}

// fmt's shortest text ("1.2345679e+08", "123456790", "0.0001", "1e-05") split into its significant
// digits and the exponent of the first one.
struct Shortest {
    std::string digits;
    int exponent = 0;
};

Shortest SplitShortest(std::string_view text) {
    Shortest result;
    int exponent = 0;
    if (const size_t e = text.find('e'); e != std::string_view::npos) {
        exponent = std::atoi(std::string(text.substr(e + 1)).c_str());
        text = text.substr(0, e);
    }
    // Digits before the point count up from the point; leading zeros are not significant.
    int beforePoint = 0;
    bool afterPoint = false;
    for (char c : text) {
        if (c == '.') {
            afterPoint = true;
            continue;
        }
        if (result.digits.empty() && c == '0') {
            if (afterPoint)
                --exponent;
            continue;
        }
        result.digits += c;
        if (!afterPoint)
            ++beforePoint;
    }
    while (result.digits.size() > 1 && result.digits.back() == '0')
        result.digits.pop_back();
    if (result.digits.empty())
        return {"0", 0};
    result.exponent = exponent + (beforePoint > 0 ? beforePoint - 1 : -1);
    return result;
}

std::string ScientificForm(const Shortest& shortest) {
    std::string text(1, shortest.digits.front());
    if (shortest.digits.size() > 1) {
        text += '.';
        text.append(shortest.digits, 1);
    }
    text += shortest.exponent < 0 ? "e-" : "e+";
    const int exponent = std::abs(shortest.exponent);
    if (exponent < 10)
        text += '0';
    return text + std::to_string(exponent);
}

std::string PlainForm(const Shortest& shortest) {
    const int digitCount = static_cast<int>(shortest.digits.size());
    if (shortest.exponent < 0)
        return "0." + std::string(static_cast<size_t>(-shortest.exponent - 1), '0') + shortest.digits;
    const int whole = shortest.exponent + 1;
    if (whole >= digitCount)
        return shortest.digits + std::string(static_cast<size_t>(whole - digitCount), '0');
    return shortest.digits.substr(0, static_cast<size_t>(whole)) + "." +
           shortest.digits.substr(static_cast<size_t>(whole));
}

enum class Form { Scientific, Shorter };

template <class Number>
std::to_chars_result Write(char* first, char* last, Number value, Form form) {
    std::string text;
    if (std::signbit(value))
        text += '-';
    if (std::isnan(value)) {
        text += "nan";
    } else if (std::isinf(value)) {
        text += "inf";
    } else {
        const Shortest shortest = SplitShortest(fmt::format("{}", std::fabs(value)));
        std::string scientific = ScientificForm(shortest);
        if (form == Form::Shorter) {
            std::string plain = PlainForm(shortest);
            // A whole number in plain form shows its exact digits, as std::to_chars does (240823472, not
            // the shortest digits padded with zeros, 240823470); both are as long.
            if (plain.size() <= scientific.size() && plain.find('.') == std::string::npos)
                plain = fmt::format("{:.0f}", static_cast<double>(std::fabs(value)));
            text += plain.size() <= scientific.size() ? plain : scientific;
        } else {
            text += scientific;
        }
    }
    if (static_cast<std::ptrdiff_t>(text.size()) > last - first)
        return {last, std::errc::value_too_large};
    return {std::copy(text.begin(), text.end(), first), std::errc()};
}

}  // namespace

std::from_chars_result ReadNumber(const char* first, const char* last, float& value) {
    return Read(first, last, value);
}

std::from_chars_result ReadNumber(const char* first, const char* last, double& value) {
    return Read(first, last, value);
}

std::to_chars_result WriteScientific(char* first, char* last, float value) {
    return Write(first, last, value, Form::Scientific);
}

std::to_chars_result WriteScientific(char* first, char* last, double value) {
    return Write(first, last, value, Form::Scientific);
}

std::to_chars_result WriteShortest(char* first, char* last, float value) {
    return Write(first, last, value, Form::Shorter);
}

std::to_chars_result WriteShortest(char* first, char* last, double value) {
    return Write(first, last, value, Form::Shorter);
}

}  // namespace engine

#include "engine/platform/NumberText.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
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

char* Copy(char* out, const char* text, size_t count) {
    std::memcpy(out, text, count);
    return out + count;
}

char* Repeat(char* out, char c, int count) {
    for (int i = 0; i < count; ++i)
        *out++ = c;
    return out;
}

int DecimalDigitCount(int magnitude) {
    int count = 1;
    for (; magnitude >= 10; magnitude /= 10)
        ++count;
    return count;
}

// "d.ddde+XX": at least two exponent digits.
size_t ScientificLength(const ShortestDecimal& number) {
    const int magnitude = std::abs(number.exponent);
    return static_cast<size_t>(number.count + (number.count > 1 ? 1 : 0) + 2 +
                               std::max(2, DecimalDigitCount(magnitude)));
}

char* WriteScientificForm(char* out, const ShortestDecimal& number) {
    *out++ = number.digits[0];
    if (number.count > 1) {
        *out++ = '.';
        out = Copy(out, number.digits + 1, static_cast<size_t>(number.count - 1));
    }
    *out++ = 'e';
    *out++ = number.exponent < 0 ? '-' : '+';
    const int magnitude = std::abs(number.exponent);
    if (magnitude < 10)
        *out++ = '0';
    return std::to_chars(out, out + 8, magnitude).ptr;
}

// The plain form has no point when the number is whole: "0.00ddd", "ddd00", "dd.ddd".
size_t PlainLength(const ShortestDecimal& number) {
    if (number.exponent < 0)
        return static_cast<size_t>(2 + (-number.exponent - 1) + number.count);
    const int whole = number.exponent + 1;
    return static_cast<size_t>(whole >= number.count ? whole : number.count + 1);
}

char* WritePlainForm(char* out, const ShortestDecimal& number) {
    if (number.exponent < 0) {
        out = Copy(out, "0.", 2);
        out = Repeat(out, '0', -number.exponent - 1);
        return Copy(out, number.digits, static_cast<size_t>(number.count));
    }
    const int whole = number.exponent + 1;
    if (whole >= number.count) {
        out = Copy(out, number.digits, static_cast<size_t>(number.count));
        return Repeat(out, '0', whole - number.count);
    }
    out = Copy(out, number.digits, static_cast<size_t>(whole));
    *out++ = '.';
    return Copy(out, number.digits + whole, static_cast<size_t>(number.count - whole));
}

// The digits come from fmt's shortest-digits routine (Dragonbox), the one its "{}" format writes with,
// without its text: this is the hot part of writing a large save record.
template <class Number>
ShortestDecimal Shortest(Number value) {
    ShortestDecimal result;
    result.negative = std::signbit(value);
    const Number magnitude = std::fabs(value);
    if (magnitude == 0) {
        result.digits[0] = '0';
        result.count = 1;
        return result;
    }
    const auto decimal = fmt::detail::dragonbox::to_decimal(magnitude);
    auto significand = decimal.significand;
    int exponent = decimal.exponent;
    while (significand % 10 == 0) {
        significand /= 10;
        ++exponent;
    }
    result.count = static_cast<int>(
        std::to_chars(result.digits, result.digits + sizeof result.digits, significand).ptr - result.digits);
    result.exponent = exponent + result.count - 1;
    return result;
}

enum class Form { Scientific, Shorter };

// Nothing here allocates: the text goes straight into the caller's room once its length is known.
template <class Number>
std::to_chars_result Write(char* first, char* last, Number value, Form form) {
    char text[48];
    char* out = text;
    if (std::signbit(value))
        *out++ = '-';
    if (std::isnan(value)) {
        out = Copy(out, "nan", 3);
    } else if (std::isinf(value)) {
        out = Copy(out, "inf", 3);
    } else {
        const ShortestDecimal shortest = Shortest(value);
        if (form == Form::Shorter && PlainLength(shortest) <= ScientificLength(shortest)) {
            // A whole number in plain form shows its exact digits, as std::to_chars does (240823472, not
            // the shortest digits padded with zeros, 240823470); both are as long.
            if (shortest.exponent + 1 >= shortest.count) {
                out = fmt::format_to(out, "{:.0f}", static_cast<double>(std::fabs(value)));
            } else {
                out = WritePlainForm(out, shortest);
            }
        } else {
            out = WriteScientificForm(out, shortest);
        }
    }
    const size_t length = static_cast<size_t>(out - text);
    if (static_cast<std::ptrdiff_t>(length) > last - first)
        return {last, std::errc::value_too_large};
    return {Copy(first, text, length), std::errc()};
}

}  // namespace

ShortestDecimal FindShortestDecimal(float value) {
    return Shortest(value);
}

ShortestDecimal FindShortestDecimal(double value) {
    return Shortest(value);
}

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

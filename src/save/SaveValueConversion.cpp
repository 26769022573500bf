/*
 * Converts a stored value to the kind its reader asks for, or gives nothing when no sensible value
 * exists. ConvertSaveValue returns a value of the exact kind as it is and otherwise visits the
 * variant with the converter for the target: ToBool, ToFloating, ToInteger or ToText. Text is
 * parsed as a whole, and numbers bound for an integer are range-checked rather than wrapped. An
 * empty value converts to nothing for every target.
 */
#include "save/SaveValueConversion.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>
#include <string_view>
#include <type_traits>

#include "engine/platform/NumberText.h"
#include "save/FloatText.h"

namespace crownfield {
namespace {

std::string_view TrimSpaces(std::string_view text) {
    // The cast matters: std::isspace is undefined for negative values, which a plain char can hold
    // for non-ASCII bytes.
    const auto isSpace = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!text.empty() && isSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

// from_chars takes no leading '+', the general conversion does.
std::string_view WithoutPlusSign(std::string_view text) {
    // "+5" becomes "5", but "+-5" keeps its plus and so fails to parse instead of being read as
    // -5.
    if (text.size() > 1 && text.front() == '+' && text[1] != '-')
        text.remove_prefix(1);
    return text;
}

// Whole numbers through the standard library; floating-point ones through the game's own reader,
// which reads the same on every build.
template <class Number>
std::from_chars_result FromChars(const char* first, const char* last, Number& number) {
    if constexpr (std::is_floating_point_v<Number>)
        return engine::ReadNumber(first, last, number);
    else
        return std::from_chars(first, last, number);
}

template <class Number>
std::optional<Number> ParseWhole(std::string_view text) {
    text = WithoutPlusSign(TrimSpaces(text));
    if (text.empty())
        return std::nullopt;
    Number number{};
    const auto [end, error] = FromChars(text.data(), text.data() + text.size(), number);
    // The number must use up the whole text: "12abc" gives nothing, and so does "3.5" for an
    // integer, because parsing stops at the point. A value out of range sets the error.
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return number;
}

template <class Integer>
std::optional<Integer> RoundToInteger(double value) {
    if (std::isnan(value))
        return std::nullopt;
    // So 2.5 gives 2 and 3.5 gives 4.
    const double rounded = std::nearbyint(value);  // the default rounding mode: to nearest, ties to even
    constexpr double lowest = static_cast<double>(std::numeric_limits<Integer>::min());  // a power of two
    // The upper bound is -lowest, exclusive, because the largest 64-bit integer has no exact
    // double. For 32 bits, 2147483647.4 rounds to 2147483647 and passes, while 2147483647.5 rounds
    // to 2147483648 and is refused. Infinities fail here too, and the cast below is only defined
    // for values in range.
    if (!(rounded >= lowest && rounded < -lowest))
        return std::nullopt;
    return static_cast<Integer>(rounded);
}

template <class Integer>
std::optional<Integer> NarrowInteger(std::int64_t value) {
    // Compared at 64 bits, before narrowing: 2147483648 gives nothing as a 32-bit integer instead
    // of turning negative. For a 64-bit target the test always passes.
    if (value < std::numeric_limits<Integer>::min() || value > std::numeric_limits<Integer>::max()) {
        return std::nullopt;
    }
    return static_cast<Integer>(value);
}

std::optional<bool> ParseBool(std::string_view text) {
    text = TrimSpaces(text);
    const auto equalsIgnoringCase = [text](std::string_view word) {
        // The four-iterator form also compares lengths, so "tru" does not match. Only the text's
        // side is lowered, so `word` must be lower case.
        return std::equal(text.begin(), text.end(), word.begin(), word.end(),
                          [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
    };
    if (equalsIgnoringCase("true"))
        return true;
    if (equalsIgnoringCase("false"))
        return false;
    return std::nullopt;
}

template <class Floating>
struct ToFloating {
    std::optional<Floating> operator()(std::monostate) const { return std::nullopt; }
    std::optional<Floating> operator()(bool value) const { return value ? Floating(1) : Floating(0); }
    std::optional<Floating> operator()(const std::string& text) const { return ParseWhole<Floating>(text); }
    template <class Number>
    std::optional<Floating> operator()(Number value) const {
        // May lose precision: the integer 16777217 becomes 16777216 as a float.
        return static_cast<Floating>(value);
    }
};

template <class Integer>
struct ToInteger {
    std::optional<Integer> operator()(std::monostate) const { return std::nullopt; }
    std::optional<Integer> operator()(bool value) const { return value ? Integer(1) : Integer(0); }
    std::optional<Integer> operator()(std::int32_t value) const { return NarrowInteger<Integer>(value); }
    std::optional<Integer> operator()(std::int64_t value) const { return NarrowInteger<Integer>(value); }
    // Floats and doubles are rounded, whereas text with a fraction is refused by ParseWhole.
    std::optional<Integer> operator()(float value) const { return RoundToInteger<Integer>(value); }
    std::optional<Integer> operator()(double value) const { return RoundToInteger<Integer>(value); }
    std::optional<Integer> operator()(const std::string& text) const { return ParseWhole<Integer>(text); }
};

struct ToBool {
    std::optional<bool> operator()(std::monostate) const { return std::nullopt; }
    std::optional<bool> operator()(bool value) const { return value; }
    // Only the words count here: the text "1" gives nothing, although the number 1 gives true.
    std::optional<bool> operator()(const std::string& text) const { return ParseBool(text); }
    template <class Number>
    std::optional<bool> operator()(Number value) const {
        // Any nonzero number is true, including 0.5 and NaN.
        return value != 0;
    }
};

struct ToText {
    std::optional<std::string> operator()(std::monostate) const { return std::nullopt; }
    std::optional<std::string> operator()(bool value) const { return value ? "true" : "false"; }
    std::optional<std::string> operator()(const std::string& text) const { return text; }
    std::optional<std::string> operator()(float value) const {
        // Infinities and NaN bypass FloatText and get the standard library's spelling.
        return std::isfinite(value) ? FloatText(value) : std::to_string(value);
    }
    std::optional<std::string> operator()(double value) const {
        return std::isfinite(value) ? DoubleText(value) : std::to_string(value);
    }
    template <class Integer>
    std::optional<std::string> operator()(Integer value) const {
        return std::to_string(value);
    }
};

}  // namespace

template <SaveValueType T>
std::optional<T> ConvertSaveValue(const SaveValue& value) {
    // Besides saving work, this keeps the value untouched: a string asked for as a string is not
    // trimmed, and a NaN float stays NaN.
    if (const T* exact = std::get_if<T>(&value))
        return *exact;
    if constexpr (std::same_as<T, bool>) {
        return std::visit(ToBool{}, value);
    } else if constexpr (std::same_as<T, float> || std::same_as<T, double>) {
        return std::visit(ToFloating<T>{}, value);
    } else if constexpr (std::same_as<T, std::string>) {
        return std::visit(ToText{}, value);
    } else {
        // Only the 32-bit and 64-bit integers are left for this branch.
        return std::visit(ToInteger<T>{}, value);
    }
}

// The template's body is visible only in this file, so other files link against these
// instantiations. A kind added to SaveValueType needs its own line here.
template std::optional<bool> ConvertSaveValue<bool>(const SaveValue&);
template std::optional<std::int32_t> ConvertSaveValue<std::int32_t>(const SaveValue&);
template std::optional<float> ConvertSaveValue<float>(const SaveValue&);
template std::optional<std::int64_t> ConvertSaveValue<std::int64_t>(const SaveValue&);
template std::optional<double> ConvertSaveValue<double>(const SaveValue&);
template std::optional<std::string> ConvertSaveValue<std::string>(const SaveValue&);

}  // namespace crownfield

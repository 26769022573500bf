/*
 * Parses conditions such as "Speed > 0.1" and tests float values against them. The parser passes
 * one view through the Take helpers, each of which cuts what it recognised off the front and
 * otherwise leaves the view alone. The result still names its parameter; the table reader turns
 * that into an index.
 */
#include "engine/animation/FloatCondition.h"

#include <cctype>
#include <charconv>
#include <cmath>

#include "engine/platform/NumberText.h"

namespace engine::animation {

namespace {

bool IsNameStart(char c) {
    return std::isalpha(static_cast<unsigned char>(c)) != 0 || c == '_';
}

bool IsNamePart(char c) {
    return IsNameStart(c) || std::isdigit(static_cast<unsigned char>(c)) != 0;
}

// Only the space character counts: a tab before the operator stays in place, and the condition is
// refused.
void SkipSpaces(std::string_view& text) {
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
}

std::optional<std::string> TakeName(std::string_view& text) {
    if (text.empty() || !IsNameStart(text.front()))
        return std::nullopt;
    // The first character has passed the stricter test, so digits are allowed from here on:
    // "Speed2>1" gives "Speed2".
    std::size_t length = 1;
    while (length < text.size() && IsNamePart(text[length]))
        ++length;
    std::string name(text.substr(0, length));
    text.remove_prefix(length);
    return name;
}

std::optional<Comparison> TakeComparison(std::string_view& text) {
    struct Operator {
        std::string_view symbol;
        Comparison comparison;
    };
    // Two-character operators first, so ">=" is not read as ">" followed by "=".
    static constexpr Operator kOperators[] = {{">=", Comparison::GreaterOrEqual},
                                              {"<=", Comparison::LessOrEqual},
                                              {">", Comparison::Greater},
                                              {"<", Comparison::Less}};
    for (const Operator& op : kOperators) {
        if (text.starts_with(op.symbol)) {
            text.remove_prefix(op.symbol.size());
            return op.comparison;
        }
    }
    return std::nullopt;
}

std::optional<float> TakeNumber(std::string_view& text) {
    float value = 0.0f;
    auto [end, error] = ReadNumber(text.data(), text.data() + text.size(), value);
    // NaN is refused because each of the four comparisons with it would be false.
    if (error != std::errc() || !std::isfinite(value))
        return std::nullopt;
    text.remove_prefix(static_cast<std::size_t>(end - text.data()));
    return value;
}

}  // namespace

bool FloatCondition::IsMetBy(float value) const {
    switch (comparison) {
        case Comparison::Greater:
            return value > threshold;
        case Comparison::GreaterOrEqual:
            return value >= threshold;
        case Comparison::Less:
            return value < threshold;
        case Comparison::LessOrEqual:
            return value <= threshold;
    }
    // Reached only if `comparison` holds none of the values above.
    return false;
}

std::optional<WrittenCondition> ParseFloatCondition(std::string_view text) {
    SkipSpaces(text);
    std::optional<std::string> name = TakeName(text);
    SkipSpaces(text);
    std::optional<Comparison> comparison = TakeComparison(text);
    SkipSpaces(text);
    std::optional<float> threshold = TakeNumber(text);
    SkipSpaces(text);
    // A failed step leaves an empty optional and the later ones still run, so one check here
    // covers them. Leftover text fails too, as the "x" in "Speed > 0.1 x".
    if (!name || !comparison || !threshold || !text.empty())
        return std::nullopt;
    return WrittenCondition{std::move(*name), *comparison, *threshold};
}

}  // namespace engine::animation

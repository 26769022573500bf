#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace engine::animation {

enum class Comparison { Greater, GreaterOrEqual, Less, LessOrEqual };

// A test of one float parameter against a threshold, such as "Speed > 0.1".
struct FloatCondition {
    std::size_t parameter = 0;  // index into the controller's parameters
    Comparison comparison = Comparison::Greater;
    float threshold = 0.0f;

    bool IsMetBy(float value) const;
};

// A condition as written in a table, before its parameter name is looked up.
struct WrittenCondition {
    std::string parameter;
    Comparison comparison = Comparison::Greater;
    float threshold = 0.0f;
};

// Reads "<name> <op> <number>" with op one of >, >=, <, <=; nullopt when the text has another shape.
std::optional<WrittenCondition> ParseFloatCondition(std::string_view text);

}  // namespace engine::animation

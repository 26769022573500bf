#pragma once

#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

namespace crownfield {

// One value of a saved entry. The game writes only floats, ints and bools; a loaded record holds what the
// JSON text had (64-bit integers, doubles, strings, null) until the owner writes the key again.
using SaveValue = std::variant<std::monostate, bool, std::int32_t, float, std::int64_t, double, std::string>;

// The kinds a value can be stored as and read as.
template <class T>
concept SaveValueType = std::same_as<T, bool> || std::same_as<T, std::int32_t> || std::same_as<T, float> ||
    std::same_as<T, std::int64_t> || std::same_as<T, double> || std::same_as<T, std::string>;

// "float", "int", ... for log lines.
std::string_view SaveValueKindName(const SaveValue& value);

template <SaveValueType T>
constexpr std::string_view SaveValueTypeName() {
    if constexpr (std::same_as<T, bool>) {
        return "bool";
    } else if constexpr (std::same_as<T, std::int32_t>) {
        return "int";
    } else if constexpr (std::same_as<T, float>) {
        return "float";
    } else if constexpr (std::same_as<T, std::int64_t>) {
        return "long";
    } else if constexpr (std::same_as<T, double>) {
        return "double";
    } else {
        return "string";
    }
}

}  // namespace crownfield

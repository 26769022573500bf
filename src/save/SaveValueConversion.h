#pragma once

#include <optional>

#include "save/SaveValue.h"

namespace crownfield {

// Converts a stored value to the kind a reader asks for, the way a loaded record needs it:
// - any number to float or double by ordinary narrowing, and bool to 1 or 0;
// - a float or double to an integer by rounding to nearest with ties to even (2.5 -> 2, 3.5 -> 4),
//   a 64-bit integer to int when it fits;
// - a number to bool as "not zero";
// - a text to a number or bool by parsing it (surrounding spaces allowed; "NaN" and "Infinity" are numbers).
// Returns nothing when the conversion cannot be made: out of range, not a number, or an empty value.
template <SaveValueType T>
std::optional<T> ConvertSaveValue(const SaveValue& value);

extern template std::optional<bool> ConvertSaveValue<bool>(const SaveValue&);
extern template std::optional<std::int32_t> ConvertSaveValue<std::int32_t>(const SaveValue&);
extern template std::optional<float> ConvertSaveValue<float>(const SaveValue&);
extern template std::optional<std::int64_t> ConvertSaveValue<std::int64_t>(const SaveValue&);
extern template std::optional<double> ConvertSaveValue<double>(const SaveValue&);
extern template std::optional<std::string> ConvertSaveValue<std::string>(const SaveValue&);

}  // namespace crownfield

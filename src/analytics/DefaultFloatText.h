#pragma once

#include <string>

namespace crownfield {

// A float as the analytics names and log lines show it: the shortest text that reads back to the same
// value, "360.0167" or "90", in exponent form for very large or small values ("1E+09"); "NaN", "Infinity" and
// "-Infinity" for the rest.
std::string DefaultFloatText(float value);

}  // namespace crownfield

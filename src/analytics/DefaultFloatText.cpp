#include "analytics/DefaultFloatText.h"

#include <cmath>

#include "save/FloatText.h"

namespace crownfield {

std::string DefaultFloatText(float value) {
    if (std::isnan(value))
        return "NaN";
    if (std::isinf(value))
        return value > 0.0f ? "Infinity" : "-Infinity";
    // The save format's text, without the ".0" it gives whole numbers (the shortest text of a value never
    // ends in ".0" by itself).
    std::string text = FloatText(value);
    if (text.ends_with(".0"))
        text.resize(text.size() - 2);
    return text;
}

}  // namespace crownfield

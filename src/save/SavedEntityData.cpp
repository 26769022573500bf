/*
 * Builds the warnings for stored values that cannot be read as asked or lie outside their range,
 * and reports each one to LoadLosses. GetValue and GetValueWithin call these helpers when they
 * fall back or clamp; the value they return is chosen there, not here.
 */
#include "save/SavedEntityData.h"

#include <cmath>

#include "engine/platform/Log.h"
#include "save/FloatText.h"
#include "save/LoadLosses.h"

namespace crownfield {

void SavedEntityData::LogUnconvertible(std::string_view key, const SaveValue& stored,
                                       std::string_view wanted) {
    std::string line = "[SavedEntityData] the value of \"";
    line += key;
    line += "\" (";
    line += SaveValueKindName(stored);
    line += ") cannot be read as ";
    line += wanted;
    line += "; using the default";
    engine::Log::Warning(line);
    LoadLosses::Report();
}

void SavedEntityData::LogOutOfRange(std::string_view key, const std::string& value,
                                    const std::string& problem, const std::string& used) {
    std::string line = "[SavedEntityData] the value of \"";
    line += key;
    line += "\" (";
    line += value;
    line += ") is ";
    line += problem;
    line += "; using ";
    line += used;
    engine::Log::Warning(line);
    LoadLosses::Report();
}

std::string SavedEntityData::NumberText(float value) {
    // NaN and the infinities go to the double overload, which spells them out, so FloatText
    // receives finite values only and a finite float is not widened to double first.
    return std::isfinite(value) ? FloatText(value) : NumberText(static_cast<double>(value));
}

std::string SavedEntityData::NumberText(double value) {
    if (std::isnan(value))
        return "NaN";
    if (std::isinf(value))
        return value > 0 ? "Infinity" : "-Infinity";
    return DoubleText(value);
}

}  // namespace crownfield

#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

#include "save/OrderedMap.h"
#include "save/SaveValue.h"
#include "save/SaveValueConversion.h"

namespace crownfield {

// The saved state of one scene object: its listeners' keys and values, in the order first written.
// Shared by reference between the record and the object bound to it; never copied.
class SavedEntityData {
public:
    SavedEntityData() = default;
    SavedEntityData(SavedEntityData&&) noexcept = default;
    SavedEntityData& operator=(SavedEntityData&&) noexcept = default;

    // Replaces the value under `key`, or adds it; other keys stay.
    template <SaveValueType T>
    void SetValue(std::string_view key, T value) {
        data.Set(key, SaveValue(std::move(value)));
    }
    void SetValue(std::string_view key, const char* text) { SetValue(key, std::string(text)); }

    // The value under `key` as a T: `fallback` when the key is missing; the value itself when it is a T;
    // otherwise converted (see ConvertSaveValue). A value that cannot be converted is logged (and counted
    // as a loss of the load under way) and gives `fallback`, so one odd key never stops a load.
    template <SaveValueType T>
    T GetValue(std::string_view key, T fallback) const {
        const SaveValue* stored = data.Find(key);
        if (stored == nullptr)
            return fallback;
        if (const T* exact = std::get_if<T>(stored))
            return *exact;
        if (std::optional<T> converted = ConvertSaveValue<T>(*stored))
            return *converted;
        LogUnconvertible(key, *stored, SaveValueTypeName<T>());
        return fallback;
    }
    std::string GetValue(std::string_view key, const char* fallback) const {
        return GetValue(key, std::string(fallback));
    }

    // The value as GetValue gives it, within [lowest, highest]: a stored value outside is clamped to the
    // nearer end, a NaN gives `fallback`; either is logged. `fallback` itself is not checked. Unconvertible
    // and clamped values count as losses of the load under way (see LoadLosses), which then keeps the record
    // as loaded aside.
    template <SaveValueType T>
    requires std::is_arithmetic_v<T> T GetValueWithin(std::string_view key, T fallback, T lowest, T highest)
    const {
        const SaveValue* stored = data.Find(key);
        if (stored == nullptr)
            return fallback;  // a missing key is no loss: the owner keeps its own value
        T value = fallback;
        if (const T* exact = std::get_if<T>(stored)) {
            value = *exact;
        } else if (std::optional<T> converted = ConvertSaveValue<T>(*stored)) {
            value = *converted;
        } else {
            LogUnconvertible(key, *stored, SaveValueTypeName<T>());
            return fallback;
        }
        if constexpr (std::is_floating_point_v<T>) {
            if (value != value) {
                LogOutOfRange(key, NumberText(value), "not a number", NumberText(fallback));
                return fallback;
            }
        }
        if (value < lowest) {
            LogOutOfRange(key, NumberText(value), "below " + NumberText(lowest), NumberText(lowest));
            return lowest;
        }
        if (value > highest) {
            LogOutOfRange(key, NumberText(value), "above " + NumberText(highest), NumberText(highest));
            return highest;
        }
        return value;
    }

    bool HasKey(std::string_view key) const { return data.Contains(key); }

    OrderedMap<SaveValue> data;

private:
    static void LogUnconvertible(std::string_view key, const SaveValue& stored, std::string_view wanted);
    static void LogOutOfRange(std::string_view key, const std::string& value, const std::string& problem,
                              const std::string& used);
    static std::string NumberText(double value);
    static std::string NumberText(float value);
    static std::string NumberText(std::int64_t value) { return std::to_string(value); }
    static std::string NumberText(std::int32_t value) { return std::to_string(value); }
    static std::string NumberText(bool value) { return value ? "true" : "false"; }
};

}  // namespace crownfield

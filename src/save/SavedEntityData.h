#pragma once

#include <string>
#include <string_view>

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
    // otherwise converted (see ConvertSaveValue). A value that cannot be converted is logged and gives
    // `fallback`, so one odd key never stops a load.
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

    bool HasKey(std::string_view key) const { return data.Contains(key); }

    OrderedMap<SaveValue> data;

private:
    static void LogUnconvertible(std::string_view key, const SaveValue& stored, std::string_view wanted);
};

}  // namespace crownfield

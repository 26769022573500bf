#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

// The player's settings: int, float and string values under string keys, kept in one JSON file
// ("settings.json") in the folder given at construction. Loads at construction; Flush() writes the file
// atomically when something changed, and the destructor flushes.
//
// A key holds one type at a time: setting it with another type replaces the old value, and getting
// it as another type returns the fallback, as if it were missing.
//
// A damaged file (not JSON, or not shaped like a settings file) is renamed aside to
// "settings.json.damaged-<timestamp>", logged, and the store starts empty. Entries of the wrong shape
// or type are logged and dropped; the others load, and the next flush writes the file without them.
//
// Strings are expected to be UTF-8; invalid bytes are written as U+FFFD. Main thread only. The game host
// owns the game's store and registers it in its world's services, where game code finds it.
class SettingsStore {
public:
    static constexpr const char* kFileName = "settings.json";
    static constexpr int kFormatVersion = 1;
    using Value = std::variant<int, float, std::string>;

    explicit SettingsStore(std::filesystem::path folder);
    ~SettingsStore();
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    void SetInt(std::string_view key, int value);
    int GetInt(std::string_view key, int fallback = 0) const;
    // Infinities and NaN cannot be written to the file, so they are refused with a warning.
    void SetFloat(std::string_view key, float value);
    float GetFloat(std::string_view key, float fallback = 0.0f) const;
    void SetString(std::string_view key, std::string_view value);
    std::string GetString(std::string_view key, std::string_view fallback = {}) const;

    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Writes the file if anything changed since the last load or write. False when the write failed
    // (logged); the changes stay pending and the next flush tries again.
    bool Flush();
    bool HasUnsavedChanges() const { return dirty_; }
    const std::filesystem::path& FilePath() const { return file_; }

private:
    void Set(std::string_view key, Value value);
    template <typename T>
    const T* Find(std::string_view key) const;

    void Load();
    void KeepDamagedFileAside(std::string_view reason);
    std::string Serialize() const;

    std::filesystem::path file_;
    std::map<std::string, Value, std::less<>> entries_;
    bool dirty_ = false;
};

}  // namespace engine

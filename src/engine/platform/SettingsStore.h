#pragma once

#include <cstddef>
#include <filesystem>
#include <map>
#include <optional>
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
// Reading is bounded: a file larger than kMaxFileBytes or nested deeper than kMaxDepth is damaged. A
// damaged file (unreadable, not JSON, or not shaped like a settings file) is renamed aside to
// "settings.json.damaged-<timestamp>", logged with that name, and the store starts empty. Entries of the
// wrong shape or type are logged and dropped and the others load; since the next flush writes the file
// without them, a copy of the file as loaded is kept aside first, under the same kind of name.
//
// A flush that fails is logged once; the values stay in memory and later flushes try again, each
// failure in a row doubling the number of flushes skipped before the next try (up to kMaxFlushBackoff),
// so a folder that stays unwritable costs neither a log line nor a write attempt per frame.
//
// Strings are expected to be UTF-8; invalid bytes are written as U+FFFD. Main thread only. The game host
// owns the game's store and registers it in its world's services, where game code finds it.
class SettingsStore {
public:
    static constexpr const char* kFileName = "settings.json";
    static constexpr int kFormatVersion = 1;
    // A settings file is a few hundred bytes; the save record kept in it (a settings-store save) grows
    // to a few megabytes.
    static constexpr std::size_t kMaxFileBytes = 64u * 1024u * 1024u;
    static constexpr int kMaxDepth = 16;
    static constexpr int kMaxFlushBackoff = 512;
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

    // Writes the file if anything changed since the last load or write. False when the write failed or
    // was skipped while backing off after failures; the changes stay pending.
    bool Flush();
    bool HasUnsavedChanges() const { return dirty_; }
    const std::filesystem::path& FilePath() const { return file_; }

private:
    void Set(std::string_view key, Value value);
    template <typename T>
    const T* Find(std::string_view key) const;

    void Load();
    // The file's text, or nothing when there is none or it is damaged (then kept aside).
    std::optional<std::string> ReadBoundedText();
    void KeepDamagedFileAside(std::string_view reason);
    void KeepCopyOfDamagedFile(std::string_view text, int droppedEntries);
    bool TryWrite();
    std::string Serialize() const;

    std::filesystem::path file_;
    std::map<std::string, Value, std::less<>> entries_;
    bool dirty_ = false;
    int failedWrites_ = 0;  // in a row
    int flushesToSkip_ = 0;
};

}  // namespace engine

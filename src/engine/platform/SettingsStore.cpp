/*
 * Keeps typed settings in memory and mirrors them to one JSON file. The constructor loads the
 * file; after that, getters read only the map, and setters and deletions change the map and raise
 * dirty_ when something really changed. Flush() writes the whole map when dirty_ is set, backing
 * off after failures, and the destructor makes one last try. A file that cannot be used as a whole
 * is renamed aside, while one with some bad entries is copied first and then rewritten without
 * them.
 */
#include "engine/platform/SettingsStore.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <system_error>
#include <type_traits>
#include <utility>

#include "engine/platform/AtomicFile.h"
#include "engine/platform/Log.h"

namespace engine {

namespace {

using Json = nlohmann::json;

// These names are part of the file format: ToJson() writes them and ParseEntry() matches them, so
// changing one makes existing entries of that type be dropped as unknown.
constexpr const char* kIntType = "int";
constexpr const char* kFloatType = "float";
constexpr const char* kStringType = "string";

// A value as a log line can hold it: small scalars as written, anything else by its kind. Never dumps a
// whole structure, which could be huge.
std::string Excerpt(const Json& value) {
    constexpr std::size_t kLongest = 40;
    if (value.is_structured()) {
        // "an" fits both structured kinds, "object" and "array".
        return std::string("an ") + value.type_name();
    }
    std::string text = value.dump(-1, ' ', false, Json::error_handler_t::replace);
    if (text.size() > kLongest) {
        text.resize(kLongest);
        text += "...";
    }
    return text;
}

// On failure, `reason` says why in words that fit "the settings file is damaged (<reason>)".
const Json* EntriesOf(const Json& document, std::string& reason) {
    if (!document.is_object()) {
        reason = "it is not a JSON object";
        return nullptr;
    }
    const auto version = document.find("version");
    if (version == document.end() || !version->is_number_integer()) {
        reason = "it has no format version";
        return nullptr;
    }
    if (*version != SettingsStore::kFormatVersion) {
        reason = "its format version " + Excerpt(*version) + " is not one this game reads";
        return nullptr;
    }
    const auto entries = document.find("entries");
    if (entries == document.end() || !entries->is_object()) {
        reason = "it has no \"entries\" object";
        return nullptr;
    }
    // Points into `document`, which must outlive the result.
    return &*entries;
}

// The parser stores non-negative integers as unsigned, and is_number_integer() is true for those
// as well, so the unsigned case has to come first: read as int64, 18446744073709551615 would turn
// into -1 and pass the range check. A number with a fraction or exponent, even 3.0, is refused.
std::optional<int> IntFrom(const Json& value) {
    if (value.is_number_unsigned()) {
        const auto number = value.get<std::uint64_t>();
        return number <= static_cast<std::uint64_t>(std::numeric_limits<int>::max())
                   ? std::optional<int>(static_cast<int>(number))
                   : std::nullopt;
    }
    if (value.is_number_integer()) {
        const auto number = value.get<std::int64_t>();
        return number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max()
                   ? std::optional<int>(static_cast<int>(number))
                   : std::nullopt;
    }
    return std::nullopt;
}

// Checks the range as a double, because converting a value beyond float's range is undefined: 1e39
// is refused. Whole numbers are accepted, so a value written as 1 loads as 1.0f.
std::optional<float> FloatFrom(const Json& value) {
    if (!value.is_number()) {
        return std::nullopt;
    }
    const auto number = value.get<double>();
    if (!std::isfinite(number) || std::fabs(number) > std::numeric_limits<float>::max()) {
        return std::nullopt;
    }
    return static_cast<float>(number);
}

using Value = SettingsStore::Value;

// On failure, `problem` says what is wrong with the entry.
std::optional<Value> ParseEntry(const Json& entry, std::string& problem) {
    if (!entry.is_object() || !entry.contains("type") || !entry.at("type").is_string() ||
        !entry.contains("value")) {
        problem = "it is not an object with a \"type\" and a \"value\"";
        return std::nullopt;
    }
    const Json& value = entry.at("value");
    const std::string& typeName = entry.at("type").get_ref<const std::string&>();
    std::optional<Value> parsed;
    if (typeName == kIntType) {
        if (auto number = IntFrom(value)) {
            parsed = *number;
        }
    } else if (typeName == kFloatType) {
        if (auto number = FloatFrom(value)) {
            parsed = *number;
        }
    } else if (typeName == kStringType) {
        if (value.is_string()) {
            parsed = value.get<std::string>();
        }
    } else {
        problem = "its type " + Excerpt(entry.at("type")) + " is unknown";
        return std::nullopt;
    }
    // The type is known here, so an empty result means the value has the wrong kind or is out of
    // range, such as 3000000000 for an int.
    if (!parsed) {
        problem = "its value " + Excerpt(value) + " is not a valid " + typeName;
    }
    return parsed;
}

Json ToJson(const Value& value) {
    return std::visit(
        [](const auto& held) {
            using Held = std::decay_t<decltype(held)>;
            const char* type = std::is_same_v<Held, int>     ? kIntType
                               : std::is_same_v<Held, float> ? kFloatType
                                                             : kStringType;
            // A float widens to the double the JSON library stores, so 0.1f appears in the file as
            // 0.10000000149011612 and narrows back to exactly the same float.
            return Json{{"type", type}, {"value", held}};
        },
        value);
}

// Has no spaces or colons, so it can go into a file name: "20260301-133000". Two calls within a
// second give the same text.
std::string Timestamp() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    localtime_r(&now, &local);
    char buffer[32];
    const std::size_t length = std::strftime(buffer, sizeof buffer, "%Y%m%d-%H%M%S", &local);
    return std::string(buffer, length);
}

// The document, or a discarded value when the text is not JSON or nests deeper than kMaxDepth (then
// `tooDeep` is set). The parser keeps its own stack on the heap, so no input can exhaust the stack here.
Json ParseBounded(const std::string& text, bool& tooDeep) {
    tooDeep = false;
    const Json::parser_callback_t limitDepth = [&tooDeep](int depth, Json::parse_event_t event, Json&) {
        const bool opens =
            event == Json::parse_event_t::object_start || event == Json::parse_event_t::array_start;
        // The outermost container opens at depth 0, so kMaxDepth nested levels pass and the next
        // one is refused. Returning false only discards that container and parsing goes on, which
        // is why the flag is needed to tell the caller.
        if (opens && depth >= SettingsStore::kMaxDepth) {
            tooDeep = true;
            return false;
        }
        return true;
    };
    return Json::parse(text, limitDepth, /*allow_exceptions=*/false);
}

// "<file>.damaged-<timestamp>", with a counter added when that name is taken.
std::filesystem::path UnusedDamagedFileName(const std::filesystem::path& file) {
    std::filesystem::path base = file;
    base += ".damaged-" + Timestamp();
    std::filesystem::path candidate = base;
    std::error_code error;
    // The second name tried ends in "-2", the third in "-3". If exists() itself fails it returns
    // false, so the loop ends with the current candidate instead of throwing.
    for (int counter = 2; std::filesystem::exists(candidate, error); ++counter) {
        std::string name = base.string();
        name += '-';
        name += std::to_string(counter);
        candidate = name;
    }
    return candidate;
}

}  // namespace

SettingsStore::SettingsStore(std::filesystem::path folder) : file_(std::move(folder) / kFileName) {
    Load();
}

SettingsStore::~SettingsStore() {
    flushesToSkip_ = 0;  // the last chance: no back-off
    // Flush() also returns true when there was nothing to write, so a clean store closes silently.
    if (!Flush()) {
        Log::Error("Settings file " + file_.string() +
                   " could not be written before closing; the changes since its last write are lost");
    }
}

void SettingsStore::SetInt(std::string_view key, int value) {
    Set(key, value);
}

// Find() gives null both for a missing key and for one holding another type, so either yields the
// fallback; a stored float is not converted.
int SettingsStore::GetInt(std::string_view key, int fallback) const {
    const int* value = Find<int>(key);
    return value ? *value : fallback;
}

void SettingsStore::SetFloat(std::string_view key, float value) {
    // JSON has no text for NaN or infinity: the library would write null, and the next load would
    // drop the entry. The key's earlier value stays.
    if (!std::isfinite(value)) {
        Log::Warning("Settings: refused a non-finite value for \"" + std::string(key) + "\"");
        return;
    }
    Set(key, value);
}

float SettingsStore::GetFloat(std::string_view key, float fallback) const {
    const float* value = Find<float>(key);
    return value ? *value : fallback;
}

void SettingsStore::SetString(std::string_view key, std::string_view value) {
    Set(key, std::string(value));
}

std::string SettingsStore::GetString(std::string_view key, std::string_view fallback) const {
    const std::string* value = Find<std::string>(key);
    return value ? *value : std::string(fallback);
}

// True whatever type the key holds, so a getter for another type can still return its fallback.
bool SettingsStore::HasKey(std::string_view key) const {
    return entries_.find(key) != entries_.end();
}

void SettingsStore::DeleteKey(std::string_view key) {
    const auto entry = entries_.find(key);
    if (entry != entries_.end()) {
        entries_.erase(entry);
        dirty_ = true;
    }
}

void SettingsStore::DeleteAll() {
    if (!entries_.empty()) {
        entries_.clear();
        dirty_ = true;
    }
}

bool SettingsStore::Flush() {
    if (!dirty_) {
        return true;
    }
    // The back-off counts calls, not time: with 3 to skip, the next three calls return false
    // without touching the disk and the fourth tries again.
    if (flushesToSkip_ > 0) {
        --flushesToSkip_;
        return false;
    }
    return TryWrite();
}

bool SettingsStore::TryWrite() {
    const FileOutcome written = TryWriteFileAtomically(file_, Serialize());
    if (written) {
        if (failedWrites_ > 0) {
            Log::Info("Settings file " + file_.string() + " written again after " +
                      std::to_string(failedWrites_) + " failed tries");
        }
        failedWrites_ = 0;
        dirty_ = false;
        return true;
    }
    // Only the first failure in a row is logged; the success that ends the row reports how many
    // there were.
    if (failedWrites_ == 0) {
        Log::Error("Settings: " + written.error +
                   "; the settings stay in memory and the game keeps trying to write them");
    }
    ++failedWrites_;
    // 0, 1, 3, 7, ... flushes skipped after the 1st, 2nd, 3rd, 4th, ... failure in a row.
    const int doublings = std::min(failedWrites_ - 1, 30);
    // Limiting the shift to 30 keeps 1 << doublings within int however long the failures last, and
    // kMaxFlushBackoff bounds the wait so that tries never stop.
    flushesToSkip_ = std::min((1 << doublings) - 1, kMaxFlushBackoff);
    return false;
}

void SettingsStore::Set(std::string_view key, Value value) {
    const auto entry = entries_.find(key);
    if (entry == entries_.end()) {
        // A value of another type compares unequal even when the number is the same, so storing
        // 1.0f over 1 replaces it and marks the store dirty. Storing an equal value leaves dirty_
        // alone and costs no write.
        entries_.emplace(std::string(key), std::move(value));
    } else if (entry->second != value) {
        entry->second = std::move(value);
    } else {
        return;
    }
    dirty_ = true;
}

// The pointer leads into entries_ and is good only until that entry is changed or erased, so the
// getters copy from it at once.
template <typename T>
const T* SettingsStore::Find(std::string_view key) const {
    const auto entry = entries_.find(key);
    return entry == entries_.end() ? nullptr : std::get_if<T>(&entry->second);
}

void SettingsStore::Load() {
    const std::optional<std::string> text = ReadBoundedText();
    if (!text) {
        return;
    }
    bool tooDeep = false;
    const Json document = ParseBounded(*text, tooDeep);
    // Tested before anything else, because a document with its deep part discarded can still look
    // valid and would lose data unnoticed.
    if (tooDeep) {
        KeepDamagedFileAside("it nests deeper than " + std::to_string(kMaxDepth) + " levels");
        return;
    }
    if (document.is_discarded()) {
        KeepDamagedFileAside("it is not valid JSON");
        return;
    }
    std::string reason;
    const Json* entries = EntriesOf(document, reason);
    // Up to here a fault rejects the whole file; below, each entry stands alone and a bad one does
    // not cost the others.
    if (entries == nullptr) {
        KeepDamagedFileAside(reason);
        return;
    }
    int dropped = 0;
    for (const auto& [key, entry] : entries->items()) {
        std::string problem;
        if (auto value = ParseEntry(entry, problem)) {
            entries_.emplace(key, std::move(*value));
        } else {
            Log::Warning("Settings file " + file_.string() + ": dropped \"" + key + "\" because " + problem);
            ++dropped;
        }
    }
    if (dropped > 0) {
        KeepCopyOfDamagedFile(*text, dropped);
        // Makes the next Flush() rewrite the file without the bad entries; otherwise every start
        // would report them again and keep another copy.
        dirty_ = true;
    }
}

std::optional<std::string> SettingsStore::ReadBoundedText() {
    BoundedReadResult read = ReadWholeFileUpTo(file_, kMaxFileBytes);
    switch (read.status) {
        case BoundedRead::Read:
            return std::move(read.contents);
        // No file is normal on a first start, so nothing is logged.
        case BoundedRead::Missing:
            return std::nullopt;
        case BoundedRead::TooLarge:
            KeepDamagedFileAside("it is larger than " + std::to_string(kMaxFileBytes) + " bytes");
            return std::nullopt;
        case BoundedRead::Unreadable:
            KeepDamagedFileAside("it cannot be read: " + read.error);
            return std::nullopt;
    }
    return std::nullopt;
}

// Copies instead of renaming, because the good entries are in use and the file stays in place
// until a write replaces it.
void SettingsStore::KeepCopyOfDamagedFile(std::string_view text, int droppedEntries) {
    const std::filesystem::path aside = UnusedDamagedFileName(file_);
    const std::string damaged = "Settings file " + file_.string() + " had " + std::to_string(droppedEntries) +
                                " damaged entr" + (droppedEntries == 1 ? "y" : "ies") + " (listed above)";
    if (const FileOutcome kept = TryWriteFileAtomically(aside, text); kept) {
        Log::Error(damaged + "; kept a copy as " + aside.string() + " before it is rewritten without them");
    } else {
        Log::Error(damaged + " and no copy could be kept (" + kept.error + ")");
    }
}

void SettingsStore::KeepDamagedFileAside(std::string_view reason) {
    const std::filesystem::path aside = UnusedDamagedFileName(file_);
    const std::string damaged =
        "Settings file " + file_.string() + " is damaged (" + std::string(reason) + ")";
    // dirty_ is not set here, so no new file appears until a setting changes. If the rename fails,
    // the damaged file stays where it is and a later write may replace it.
    if (const FileOutcome renamed = RenameFile(file_, aside); renamed) {
        Log::Error(damaged + "; kept it aside as " + aside.string() + "; starting with empty settings");
    } else {
        Log::Error(damaged + " and could not be kept aside as " + aside.string() + " (" + renamed.error +
                   "); starting with empty settings");
    }
}

std::string SettingsStore::Serialize() const {
    // Starts as an explicit object because a default Json is null: an empty store would write
    // "entries": null, which EntriesOf() rejects as damaged.
    Json entries = Json::object();
    for (const auto& [key, value] : entries_) {
        entries[key] = ToJson(value);
    }
    const Json document = {{"version", kFormatVersion}, {"entries", std::move(entries)}};
    // A stored string may hold invalid UTF-8, on which dump() throws by default, and a throw
    // during the destructor's flush would end the program. The replace handler writes U+FFFD for
    // the bad bytes instead.
    return document.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

}  // namespace engine

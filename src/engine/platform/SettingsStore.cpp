#include "engine/platform/SettingsStore.h"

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

constexpr const char* kIntType = "int";
constexpr const char* kFloatType = "float";
constexpr const char* kStringType = "string";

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
        reason = "its format version " + version->dump() + " is not one this game reads";
        return nullptr;
    }
    const auto entries = document.find("entries");
    if (entries == document.end() || !entries->is_object()) {
        reason = "it has no \"entries\" object";
        return nullptr;
    }
    return &*entries;
}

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
        problem = "its type \"" + typeName + "\" is unknown";
        return std::nullopt;
    }
    if (!parsed) {
        problem = "its value " + value.dump() + " is not a valid " + typeName;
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
            return Json{{"type", type}, {"value", held}};
        },
        value);
}

std::string Timestamp() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    localtime_r(&now, &local);
    char buffer[32];
    const std::size_t length = std::strftime(buffer, sizeof buffer, "%Y%m%d-%H%M%S", &local);
    return std::string(buffer, length);
}

// "<file>.damaged-<timestamp>", with a counter added when that name is taken.
std::filesystem::path UnusedDamagedFileName(const std::filesystem::path& file) {
    std::filesystem::path base = file;
    base += ".damaged-" + Timestamp();
    std::filesystem::path candidate = base;
    std::error_code error;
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
    Flush();
}

void SettingsStore::SetInt(std::string_view key, int value) {
    Set(key, value);
}

int SettingsStore::GetInt(std::string_view key, int fallback) const {
    const int* value = Find<int>(key);
    return value ? *value : fallback;
}

void SettingsStore::SetFloat(std::string_view key, float value) {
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
    if (!WriteFileAtomically(file_, Serialize())) {
        return false;
    }
    dirty_ = false;
    return true;
}

void SettingsStore::Set(std::string_view key, Value value) {
    const auto entry = entries_.find(key);
    if (entry == entries_.end()) {
        entries_.emplace(std::string(key), std::move(value));
    } else if (entry->second != value) {
        entry->second = std::move(value);
    } else {
        return;
    }
    dirty_ = true;
}

template <typename T>
const T* SettingsStore::Find(std::string_view key) const {
    const auto entry = entries_.find(key);
    return entry == entries_.end() ? nullptr : std::get_if<T>(&entry->second);
}

void SettingsStore::Load() {
    std::error_code error;
    if (!std::filesystem::exists(file_, error)) {
        return;
    }
    const std::optional<std::string> text = ReadWholeFile(file_);
    if (!text) {
        Log::Error("Settings file " + file_.string() + " cannot be read; starting with empty settings");
        return;
    }
    const Json document = Json::parse(*text, nullptr, /*allow_exceptions=*/false);
    if (document.is_discarded()) {
        KeepDamagedFileAside("it is not valid JSON");
        return;
    }
    std::string reason;
    const Json* entries = EntriesOf(document, reason);
    if (entries == nullptr) {
        KeepDamagedFileAside(reason);
        return;
    }
    for (const auto& [key, entry] : entries->items()) {
        std::string problem;
        if (auto value = ParseEntry(entry, problem)) {
            entries_.emplace(key, std::move(*value));
        } else {
            Log::Warning("Settings file " + file_.string() + ": dropped \"" + key + "\" because " + problem);
            dirty_ = true;
        }
    }
}

void SettingsStore::KeepDamagedFileAside(std::string_view reason) {
    const std::filesystem::path aside = UnusedDamagedFileName(file_);
    const std::string damaged =
        "Settings file " + file_.string() + " is damaged (" + std::string(reason) + ")";
    std::error_code error;
    std::filesystem::rename(file_, aside, error);
    if (error) {
        Log::Error(damaged + " and could not be kept aside as " + aside.string() + " (" + error.message() +
                   "); starting with empty settings");
    } else {
        Log::Error(damaged + "; kept it aside as " + aside.string() + "; starting with empty settings");
    }
}

std::string SettingsStore::Serialize() const {
    Json entries = Json::object();
    for (const auto& [key, value] : entries_) {
        entries[key] = ToJson(value);
    }
    const Json document = {{"version", kFormatVersion}, {"entries", std::move(entries)}};
    return document.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

}  // namespace engine

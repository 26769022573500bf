#include "save/RecordStorage.h"

#include <chrono>
#include <ctime>
#include <filesystem>
#include <system_error>

#include "engine/core/ActiveWorld.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/Log.h"
#include "engine/platform/SettingsStore.h"
#include "save/FileUtils.h"

namespace crownfield {
namespace {

constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";
constexpr int kMaxSameSecondCopies = 1000;

engine::SettingsStore* CurrentStore(std::string_view recordName) {
    engine::SettingsStore* store = engine::ActiveWorld::Find<engine::SettingsStore>();
    if (store == nullptr) {
        engine::Log::Error("[RecordStorage] no settings store for the record " + std::string(recordName));
    }
    return store;
}

std::string LocalTimestamp() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof(text), "%Y%m%d-%H%M%S", &local);
    return text;
}

// "<stem>.unreadable-<time>", with "-1", "-2", ... added while that name is taken.
std::string FreeUnreadableName(const std::string& stem) {
    const std::string base = stem + ".unreadable-" + LocalTimestamp();
    std::string name = base;
    for (int copy = 1; FileUtils::FileExists(name) && copy < kMaxSameSecondCopies; ++copy) {
        name = base + "-" + std::to_string(copy);
    }
    return name;
}

std::string MoveFileAside(const std::string& fileName, std::string_view text) {
    const std::string keptName = FreeUnreadableName(fileName);
    const std::filesystem::path kept = FileUtils::GetLocalFilePath(keptName);
    std::error_code error;
    std::filesystem::rename(FileUtils::GetLocalFilePath(fileName), kept, error);
    if (!error)
        return kept.string();
    // The file may be gone already; a copy of what was read still keeps the player's progress.
    if (!text.empty() && FileUtils::SaveToFile(keptName, text, false))
        return kept.string();
    engine::Log::Error("[RecordStorage] could not keep " + fileName + " aside: " + error.message());
    return {};
}

}  // namespace

std::string RecordStorage::FileNameFor(std::string_view recordName) {
    return std::string(recordName) + ".json";
}

std::optional<std::string> RecordStorage::ReadText(SaveLocation location, std::string_view recordName) {
    switch (location) {
        case SaveLocation::KeyValueStore: {
            engine::SettingsStore* store = CurrentStore(recordName);
            return store != nullptr ? store->GetString(recordName) : std::string();
        }
        case SaveLocation::PersistentFile: {
            const std::string fileName = FileNameFor(recordName);
            if (!FileUtils::FileExists(fileName))
                return std::string();
            std::optional<std::string> text = engine::ReadWholeFile(FileUtils::GetLocalFilePath(fileName));
            if (text && text->starts_with(kUtf8ByteOrderMark))
                text->erase(0, kUtf8ByteOrderMark.size());
            return text;
        }
    }
    return std::string();
}

bool RecordStorage::WriteText(SaveLocation location, std::string_view recordName, std::string_view text) {
    switch (location) {
        case SaveLocation::KeyValueStore: {
            engine::SettingsStore* store = CurrentStore(recordName);
            if (store == nullptr)
                return false;
            store->SetString(recordName, text);
            return store->Flush();
        }
        case SaveLocation::PersistentFile:
            return FileUtils::SaveToFile(FileNameFor(recordName), text, false);
    }
    return false;
}

std::string RecordStorage::KeepUnreadable(SaveLocation location, std::string_view recordName,
                                          std::string_view text) {
    switch (location) {
        case SaveLocation::KeyValueStore: {
            const std::string keptName = FreeUnreadableName(std::string(recordName));
            if (FileUtils::SaveToFile(keptName, text, false))
                return FileUtils::GetLocalFilePath(keptName).string();
            engine::Log::Error("[RecordStorage] could not keep the unreadable record " +
                               std::string(recordName));
            return {};
        }
        case SaveLocation::PersistentFile:
            return MoveFileAside(FileNameFor(recordName), text);
    }
    return {};
}

}  // namespace crownfield

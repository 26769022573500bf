/*
 * Stores record texts under their names, either as values in the running game's settings store or
 * as files in the data folder, and sets aside texts that could not be read whole. Each public
 * method branches on the location, and the helpers above them do the work. For files, a write
 * turns the current record into the backup before replacing it. Reads tell a missing record (empty
 * text) from one that cannot be read (no value), and callers must keep the two apart. No state is
 * held between calls.
 */
#include "save/RecordStorage.h"

#include <chrono>
#include <ctime>
#include <filesystem>

#include "engine/core/ActiveWorld.h"
#include "engine/platform/Log.h"
#include "engine/platform/SettingsStore.h"
#include "save/FileUtils.h"

namespace crownfield {
namespace {

// Some text editors put these three bytes at the start of a UTF-8 file. ReadFileText cuts them
// off, so a file holding nothing else reads as empty, like a missing one.
constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";
// Keeps the search for a free name finite: the suffixes tried run from "-1" to "-999".
constexpr int kMaxSameSecondCopies = 1000;

// Looked up afresh on each call, because the store belongs to whichever world is active at that
// moment. Callers must handle null; the log line is already written here.
engine::SettingsStore* CurrentStore(std::string_view recordName) {
    engine::SettingsStore* store = engine::ActiveWorld::Find<engine::SettingsStore>();
    if (store == nullptr) {
        engine::Log::Error("[RecordStorage] no settings store for the record " + std::string(recordName));
    }
    return store;
}

// Eight digits, a hyphen and six digits: 15 characters and the terminator, well within the buffer.
// Names made within the same second are equal, which is why FreeKeptName adds suffixes.
// localtime_r fills the caller's struct instead of a shared one.
std::string LocalTimestamp() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof(text), "%Y%m%d-%H%M%S", &local);
    return text;
}

// "<stem>.<tag>-<time>", with "-1", "-2", ... added while that name is taken.
std::string FreeKeptName(const std::string& stem, std::string_view tag) {
    const std::string base = stem + "." + std::string(tag) + "-" + LocalTimestamp();
    std::string name = base;
    for (int copy = 1; FileUtils::FileExists(name) && copy < kMaxSameSecondCopies; ++copy) {
        name = base + "-" + std::to_string(copy);
    }
    return name;
}

// Renaming comes first because it keeps the file's exact bytes and frees its name for the next
// save. If that fails, the text already read is written under the same kept name; empty text is
// not worth a copy and goes straight to the error.
std::string MoveFileAside(const std::string& fileName, std::string_view text) {
    const std::string keptName = FreeKeptName(fileName, "unreadable");
    const std::filesystem::path kept = FileUtils::GetLocalFilePath(keptName);
    const engine::FileOutcome renamed = engine::RenameFile(FileUtils::GetLocalFilePath(fileName), kept);
    if (renamed)
        return kept.string();
    // The file may be gone already; a copy of what was read still keeps the player's progress.
    if (!text.empty() && FileUtils::SaveToFile(keptName, text, false))
        return kept.string();
    engine::Log::Error("[RecordStorage] could not keep " + fileName + " aside: " + renamed.error);
    return {};
}

// Unlike MoveFileAside, leaves the original where it is.
std::string WriteCopy(const std::string& keptName, std::string_view text, std::string_view what) {
    if (FileUtils::SaveToFile(keptName, text, false))
        return FileUtils::GetLocalFilePath(keptName).string();
    engine::Log::Error("[RecordStorage] could not keep a copy of " + std::string(what));
    return {};
}

std::optional<std::string> ReadFileText(const std::string& fileName) {
    if (!FileUtils::FileExists(fileName))
        return std::string();
    std::optional<std::string> text = engine::ReadWholeFile(FileUtils::GetLocalFilePath(fileName));
    if (text && text->starts_with(kUtf8ByteOrderMark))
        text->erase(0, kUtf8ByteOrderMark.size());
    return text;
}

// With A stored, writing B makes A the backup, and then writing C makes B the backup and C the
// record. On the first save there is nothing to link, and backupProblem stays empty.
RecordWrite WriteFile(std::string_view recordName, std::string_view text) {
    const std::string fileName = RecordStorage::FileNameFor(recordName);
    const std::filesystem::path path = FileUtils::GetLocalFilePath(fileName);
    if (path.empty())
        return {engine::FileOutcome::Failed("no data folder for " + fileName), {}};
    RecordWrite write;
    if (FileUtils::FileExists(fileName)) {
        const std::filesystem::path backup =
            FileUtils::GetLocalFilePath(RecordStorage::BackupFileNameFor(recordName));
        // The link shares the old file's contents, so it must be made before the write, and the
        // write must replace the file rather than change it in place, or the backup would change
        // with it. A failed link is only noted: saving the new progress matters more than the
        // backup.
        if (engine::FileOutcome linked = engine::LinkFileAtomically(path, backup); !linked)
            write.backupProblem = std::move(linked.error);
    }
    write.record = engine::TryWriteFileAtomically(path, text);
    return write;
}

}  // namespace

std::string RecordStorage::FileNameFor(std::string_view recordName) {
    return std::string(recordName) + ".json";
}

std::string RecordStorage::BackupFileNameFor(std::string_view recordName) {
    return std::string(recordName) + ".backup.json";
}

// A missing settings store reads as empty text, just like a record that was never saved; only the
// log line tells them apart.
std::optional<std::string> RecordStorage::ReadText(SaveLocation location, std::string_view recordName) {
    switch (location) {
        case SaveLocation::KeyValueStore: {
            engine::SettingsStore* store = CurrentStore(recordName);
            return store != nullptr ? store->GetString(recordName) : std::string();
        }
        case SaveLocation::PersistentFile:
            return ReadFileText(FileNameFor(recordName));
    }
    return std::string();
}

std::optional<std::string> RecordStorage::ReadBackupText(SaveLocation location, std::string_view recordName) {
    if (location != SaveLocation::PersistentFile)
        return std::string();
    return ReadFileText(BackupFileNameFor(recordName));
}

RecordWrite RecordStorage::WriteText(SaveLocation location, std::string_view recordName,
                                     std::string_view text) {
    switch (location) {
        case SaveLocation::KeyValueStore: {
            engine::SettingsStore* store = CurrentStore(recordName);
            if (store == nullptr)
                return {engine::FileOutcome::Failed("no settings store"), {}};
            store->SetString(recordName, text);
            // Setting the value is not enough to call the record stored; the result of the flush
            // decides.
            if (store->Flush())
                return {};
            return {engine::FileOutcome::Failed("the settings store " + store->FilePath().string() +
                                                " cannot be written (its log line says why)"),
                    {}};
        }
        case SaveLocation::PersistentFile:
            return WriteFile(recordName, text);
    }
    return {engine::FileOutcome::Failed("unknown save location"), {}};
}

bool RecordStorage::DeleteRecord(SaveLocation location, std::string_view recordName) {
    switch (location) {
        case SaveLocation::KeyValueStore: {
            engine::SettingsStore* store = CurrentStore(recordName);
            if (store == nullptr)
                return false;
            store->DeleteKey(recordName);
            return store->Flush();
        }
        case SaveLocation::PersistentFile: {
            bool deleted = true;
            // The backup goes first, so an interruption between the two deletions cannot leave an
            // old backup without its record. A failure does not end the loop: the other file is
            // still tried. Files that don't exist count as deleted, so resetting twice succeeds.
            for (const std::string& fileName : {BackupFileNameFor(recordName), FileNameFor(recordName)}) {
                if (FileUtils::FileExists(fileName) && !FileUtils::DeleteFile(fileName))
                    deleted = false;
            }
            return deleted;
        }
    }
    return false;
}

// A settings value is copied and stays in the store, while a file is moved away. Once it is moved,
// the next WriteFile finds no record to link, so the unreadable text does not replace a good
// backup.
std::string RecordStorage::KeepUnreadable(SaveLocation location, std::string_view recordName,
                                          std::string_view text) {
    switch (location) {
        case SaveLocation::KeyValueStore:
            return WriteCopy(FreeKeptName(std::string(recordName), "unreadable"), text,
                             "the unreadable record " + std::string(recordName));
        case SaveLocation::PersistentFile:
            return MoveFileAside(FileNameFor(recordName), text);
    }
    return {};
}

// Takes no location, since only records in files have a backup.
std::string RecordStorage::KeepUnreadableBackup(std::string_view recordName, std::string_view text) {
    return MoveFileAside(BackupFileNameFor(recordName), text);
}

// Copies in both cases, because the record was readable and stays in use. The stem follows the
// location: a record "slot" gives "slot.json.damaged-<time>" for a file and "slot.damaged-<time>"
// for a settings value.
std::string RecordStorage::KeepDamagedCopy(SaveLocation location, std::string_view recordName,
                                           std::string_view text) {
    const std::string stem =
        location == SaveLocation::PersistentFile ? FileNameFor(recordName) : std::string(recordName);
    return WriteCopy(FreeKeptName(stem, "damaged"), text, "the damaged record " + std::string(recordName));
}

}  // namespace crownfield

#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/platform/AtomicFile.h"
#include "save/SaveLocation.h"

namespace crownfield {

// How storing a record went: the record's own write, and whether its backup could be made first.
struct RecordWrite {
    engine::FileOutcome record;
    std::string backupProblem;  // empty when the backup was made or there was nothing to back up

    explicit operator bool() const { return record.ok; }
};

// Reads and writes the text of a save record by its name, in the settings store or in the data folder of
// the running game (see engine::ActiveWorld). Nothing here logs a failed write: the save manager decides
// how often one is worth a line.
//
// A record in a file has a backup generation beside it, "<name>.backup.json": each write first makes the
// record it replaces the backup (a hard link, so no copy is written), then replaces the record through
// the atomic path. The backup is therefore the last record that was written or loaded whole, one save
// period older than the record. A record in the settings store has no backup: the store keeps its own
// damaged file aside.
class RecordStorage {
public:
    static std::string FileNameFor(std::string_view recordName);
    static std::string BackupFileNameFor(std::string_view recordName);

    // The stored text, empty when there is none; nothing when it exists but cannot be read.
    static std::optional<std::string> ReadText(SaveLocation location, std::string_view recordName);
    // The backup's text, the same way; always empty for the settings store.
    static std::optional<std::string> ReadBackupText(SaveLocation location, std::string_view recordName);

    // Replaces the stored text completely, the file's backup first.
    static RecordWrite WriteText(SaveLocation location, std::string_view recordName, std::string_view text);

    // Deletes the record and its backup (a reset of the game's progress). False when one that exists
    // could not be deleted (logged).
    static bool DeleteRecord(SaveLocation location, std::string_view recordName);

    // Keeps a record that cannot be read beside the save, so the next save cannot destroy it: the file is
    // renamed to "<name>.json.unreadable-<time>", a settings value is copied to "<name>.unreadable-<time>".
    // Returns the path kept, empty when keeping failed (logged).
    static std::string KeepUnreadable(SaveLocation location, std::string_view recordName,
                                      std::string_view text);
    // The same for an unreadable backup: "<name>.backup.json.unreadable-<time>".
    static std::string KeepUnreadableBackup(std::string_view recordName, std::string_view text);
    // Keeps a copy of a record that was read with losses, as it was loaded, before a save rewrites it
    // without what was lost: "<name>.json.damaged-<time>" (or "<name>.damaged-<time>" for a settings value).
    // Returns the path kept, empty when no copy could be written (logged).
    static std::string KeepDamagedCopy(SaveLocation location, std::string_view recordName,
                                       std::string_view text);
};

}  // namespace crownfield

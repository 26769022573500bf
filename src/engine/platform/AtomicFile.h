#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The steps of the file operations below, each of which a test can make fail.
enum class FileStep { Create, Write, Sync, Close, Rename, Link, Remove };

// Lets tests stop a write at its most dangerous moment, or make the file layer fail as a full disk, a
// broken disk or a read-only folder would.
struct AtomicWriteHooks {
    // Runs once the temporary file is complete and synced, just before it replaces the target.
    // Returning false stops the write there, as if the process had died: the temporary file stays
    // behind, the target is untouched and the write reports failure.
    std::function<bool(const std::filesystem::path& temporaryFile)> beforeRename = {};
    // Runs before each step on `path`; an errno value (ENOSPC, EIO, EROFS, ...) makes the step fail
    // with that error instead of running, 0 lets it run.
    std::function<int(FileStep step, const std::filesystem::path& path)> failStep = {};
    // When above 0, one write call passes on at most this many bytes, as a nearly full disk does.
    std::size_t maxBytesPerWrite = 0;
};

// How a file operation went; `error` names the file, the step and the reason.
struct FileOutcome {
    bool ok = true;
    std::string error;

    explicit operator bool() const { return ok; }
    static FileOutcome Failed(std::string why) { return {false, std::move(why)}; }
};

// Replaces `target` with `contents` so that a crash at any moment leaves either the old file or the
// new one, never a mix: writes "<target name>.tmp" beside it, syncs it, renames it over the target,
// then syncs the folder. Returns false with a log line on failure, leaving an existing target as it
// was. Two writes of the same target must not run at the same time (they share the temporary file).
// Uses the process-wide hooks, which are normally empty.
bool WriteFileAtomically(const std::filesystem::path& target, std::string_view contents);
bool WriteFileAtomically(const std::filesystem::path& target, std::string_view contents,
                         const AtomicWriteHooks& hooks);
// The same without the log line: the caller decides whether and how often a failure is worth one.
FileOutcome TryWriteFileAtomically(const std::filesystem::path& target, std::string_view contents);

// Makes `target` hold what `source` holds now, atomically, without copying: a hard link under the
// temporary name, renamed over the target. Where the file system has no hard links the contents are
// copied through TryWriteFileAtomically. Not logged. `source` must exist.
FileOutcome LinkFileAtomically(const std::filesystem::path& source, const std::filesystem::path& target);

// Renames `from` to `to` (replacing `to`); not logged.
FileOutcome RenameFile(const std::filesystem::path& from, const std::filesystem::path& to);

// The temporary file a write of `target` goes through.
std::filesystem::path TemporaryFileFor(const std::filesystem::path& target);

// Installs process-wide hooks for its lifetime, for tests of code that writes files itself (the save
// system). Not meant to be nested or used while other threads write.
class ScopedAtomicWriteHooks {
public:
    explicit ScopedAtomicWriteHooks(AtomicWriteHooks hooks);
    ~ScopedAtomicWriteHooks();
    ScopedAtomicWriteHooks(const ScopedAtomicWriteHooks&) = delete;
    ScopedAtomicWriteHooks& operator=(const ScopedAtomicWriteHooks&) = delete;

private:
    AtomicWriteHooks previous_;
};

// The whole file, or nothing when it is missing or cannot be read (which, unlike a missing file,
// is logged).
std::optional<std::string> ReadWholeFile(const std::filesystem::path& path);

// What a bounded read found.
enum class BoundedRead { Read, Missing, TooLarge, Unreadable };
struct BoundedReadResult {
    BoundedRead status = BoundedRead::Missing;
    std::string contents;  // only when Read
    std::string error;     // for Unreadable and TooLarge, naming the file
};
// The whole file when it holds at most `maxBytes`; a larger one is not read (TooLarge). Not logged.
BoundedReadResult ReadWholeFileUpTo(const std::filesystem::path& path, std::size_t maxBytes);

}  // namespace engine

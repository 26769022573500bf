#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Lets tests stop a write at its most dangerous moment.
struct AtomicWriteHooks {
    // Runs once the temporary file is complete and synced, just before it replaces the target.
    // Returning false stops the write there, as if the process had died: the temporary file stays
    // behind, the target is untouched and the write reports failure.
    std::function<bool(const std::filesystem::path& temporaryFile)> beforeRename;
};

// Replaces `target` with `contents` so that a crash at any moment leaves either the old file or the
// new one, never a mix: writes "<target name>.tmp" beside it, syncs it, renames it over the target,
// then syncs the folder. Returns false with a log line on failure, leaving an existing target as it
// was. Two writes of the same target must not run at the same time (they share the temporary file).
// Uses the process-wide hooks, which are normally empty.
bool WriteFileAtomically(const std::filesystem::path& target, std::string_view contents);
bool WriteFileAtomically(const std::filesystem::path& target, std::string_view contents,
                         const AtomicWriteHooks& hooks);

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

}  // namespace engine

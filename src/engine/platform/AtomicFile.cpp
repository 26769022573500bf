/*
 * Replaces, links, renames and reads whole files through POSIX calls, so that new contents appear
 * under the target's name only once they are complete. A write fills, syncs and closes a temporary
 * neighbour, renames it over the target and then syncs the folder. The steps named by FileStep ask
 * the hooks for an injected errno first, so errno carries the reason for real and simulated
 * failures alike, and a message has to be built before another system call overwrites it. The
 * process-wide hooks are shared state without a lock.
 */
#include "engine/platform/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <system_error>
#include <utility>

#include "engine/platform/Log.h"

namespace engine {

namespace {

// Built on first use and handed out by reference: ScopedAtomicWriteHooks swaps the object's
// contents, so it must not do so while a file operation is still using them.
AtomicWriteHooks& ProcessHooks() {
    static AtomicWriteHooks hooks;
    return hooks;
}

std::string LastErrorText() {
    return std::error_code(errno, std::generic_category()).message();
}

// An empty failStep counts as 0, so without a test's hook the real call runs.
int InjectedFault(const AtomicWriteHooks& hooks, FileStep step, const std::filesystem::path& path) {
    return hooks.failStep ? hooks.failStep(step, path) : 0;
}

// Owns a POSIX file descriptor; Close() reports what close() said, which matters after writing.
class FileDescriptor {
public:
    explicit FileDescriptor(int descriptor) : descriptor_(descriptor) {}
    // Covers the early returns. The result of close() is dropped here, so a writer that needs it
    // has to call Close() itself.
    ~FileDescriptor() {
        if (IsOpen()) {
            ::close(descriptor_);
        }
    }
    // A copy would close the same descriptor twice, and by then the number could belong to another
    // file.
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    // 0 is a valid descriptor; only negative values mean that open() failed or that Close() has
    // run.
    bool IsOpen() const { return descriptor_ >= 0; }
    int Get() const { return descriptor_; }
    // The member becomes -1 before close() reports, so the destructor does not close again even
    // when close() fails.
    bool Close() { return ::close(std::exchange(descriptor_, -1)) == 0; }

private:
    int descriptor_;
};

// Writes everything, going on after short writes as the system allows; errno tells why it stopped.
bool WriteAll(int descriptor, std::string_view contents, const AtomicWriteHooks& hooks,
              const std::filesystem::path& path) {
    // Empty contents skip the loop: no Write step is announced to the hooks and the temporary file
    // stays empty.
    while (!contents.empty()) {
        // Asked before every write call, not once per file, so with a small maxBytesPerWrite a
        // test can fail a write that is already half done.
        if (const int fault = InjectedFault(hooks, FileStep::Write, path)) {
            errno = fault;
            return false;
        }
        std::size_t chunk = contents.size();
        // With a limit of 4, ten bytes go out as 4, 4 and 2 if the system accepts each chunk
        // whole.
        if (hooks.maxBytesPerWrite > 0)
            chunk = std::min(chunk, hooks.maxBytesPerWrite);
        const ssize_t written = ::write(descriptor, contents.data(), chunk);
        if (written < 0) {
            // A signal arrived before anything was written, so the same bytes are tried again; the
            // hooks are asked again too.
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        contents.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// Reads errno, so call it right after the failing step. A full disk gives, for example, "cannot
// write save.dat: writing the temporary file failed: No space left on device".
FileOutcome StepFailed(const std::filesystem::path& target, std::string_view step) {
    return FileOutcome::Failed("cannot write " + target.string() + ": " + std::string(step) + ": " +
                               LastErrorText());
}

// Runs `call` unless the hooks fail `step` on `path`; either way errno tells why it failed.
template <class Call>
bool RunStep(const AtomicWriteHooks& hooks, FileStep step, const std::filesystem::path& path, Call&& call) {
    if (const int fault = InjectedFault(hooks, step, path)) {
        // Puts the injected value where a real call would have left it, so callers need only one
        // failure path.
        errno = fault;
        return false;
    }
    return call();
}

// Writes and syncs the temporary file; on failure removes it and says why.
FileOutcome WriteTemporaryFile(const std::filesystem::path& temporary, std::string_view contents,
                               const std::filesystem::path& target, const AtomicWriteHooks& hooks) {
    // Stays -1 when the hooks fail the Create step, so the IsOpen() check below catches injected
    // and real failures alike.
    int descriptor = -1;
    RunStep(hooks, FileStep::Create, temporary, [&] {
        descriptor = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        return descriptor >= 0;
    });
    FileDescriptor file(descriptor);
    if (!file.IsOpen()) {
        return StepFailed(target, "cannot create " + temporary.string());
    }
    // The chain stops at the first failing step, which keeps errno belonging to the step named
    // here. Sync comes before close because fsync() needs the open descriptor.
    const char* failedStep = nullptr;
    if (!WriteAll(file.Get(), contents, hooks, temporary)) {
        failedStep = "writing the temporary file failed";
    } else if (!RunStep(hooks, FileStep::Sync, temporary, [&] { return ::fsync(file.Get()) == 0; })) {
        failedStep = "syncing the temporary file failed";
    } else if (!RunStep(hooks, FileStep::Close, temporary, [&] { return file.Close(); })) {
        failedStep = "closing the temporary file failed";
    }
    if (failedStep == nullptr) {
        return {};
    }
    // Built before the unlink, which may overwrite errno.
    FileOutcome failed = StepFailed(target, failedStep);
    ::unlink(temporary.c_str());
    return failed;
}

// A bare name such as "save.dat" has an empty parent, which open() would reject; "." stands for
// the current folder. "saves/slot.dat" gives "saves".
std::filesystem::path FolderOf(const std::filesystem::path& target) {
    const std::filesystem::path folder = target.parent_path();
    return folder.empty() ? std::filesystem::path(".") : folder;
}

// Makes the rename itself survive a power cut.
bool SyncFolder(const std::filesystem::path& folder) {
    FileDescriptor directory(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    return directory.IsOpen() && ::fsync(directory.Get()) == 0 && directory.Close();
}

// Every step of a write, through the temporary file; the caller logs a failure.
FileOutcome WriteThroughTemporaryFile(const std::filesystem::path& target, std::string_view contents,
                                      const AtomicWriteHooks& hooks) {
    const std::filesystem::path temporary = TemporaryFileFor(target);
    // On failure the temporary file is already removed or was never created, so there is nothing
    // to clean up here.
    if (FileOutcome written = WriteTemporaryFile(temporary, contents, target, hooks); !written) {
        return written;
    }
    if (hooks.beforeRename && !hooks.beforeRename(temporary)) {
        // A simulated crash, not a failure of the disk: said at once, as a warning.
        std::string stopped =
            "Write of " + target.string() + " stopped before replacing it; the old file is untouched";
        Log::Warning(stopped);
        return FileOutcome::Failed(std::move(stopped));
    }
    // Both names are in the same folder, so the rename stays within one file system and replaces
    // the target in one step. The hooks see the target's path here, while the earlier steps give
    // them the temporary one.
    if (!RunStep(hooks, FileStep::Rename, target,
                 [&] { return std::rename(temporary.c_str(), target.c_str()) == 0; })) {
        FileOutcome failed = StepFailed(target, "cannot replace it with " + temporary.string());
        ::unlink(temporary.c_str());
        return failed;
    }
    // The new contents are in place; only their survival of a power cut is in doubt, so this is no failure.
    if (!SyncFolder(FolderOf(target))) {
        Log::Warning("Wrote " + target.string() + " but could not sync its folder: " + LastErrorText());
    }
    return {};
}

// A link cannot be made where the file system has no hard links; a copy does the same job there.
bool LinksAreUnsupported(int error) {
    // EXDEV means the two names are on different file systems, and EMLINK that the source has
    // reached its limit of links; a copy works in both cases.
    return error == EPERM || error == EXDEV || error == EMLINK || error == ENOTSUP || error == EOPNOTSUPP;
}

}  // namespace

std::filesystem::path TemporaryFileFor(const std::filesystem::path& target) {
    // Appends to the file name itself: "save.dat" becomes "save.dat.tmp". Replacing the extension
    // instead would make "save.dat" and "save.bak" share one temporary file.
    std::filesystem::path temporary = target;
    temporary += ".tmp";
    return temporary;
}

bool WriteFileAtomically(const std::filesystem::path& target, std::string_view contents) {
    return WriteFileAtomically(target, contents, ProcessHooks());
}

// The only place where a failed write is logged as an error; the shared helper just returns the
// text.
bool WriteFileAtomically(const std::filesystem::path& target, std::string_view contents,
                         const AtomicWriteHooks& hooks) {
    const FileOutcome written = WriteThroughTemporaryFile(target, contents, hooks);
    if (!written) {
        Log::Error(written.error);
    }
    return written.ok;
}

// Failures are only returned, but the warnings raised inside, such as for a folder that could not
// be synced, are still logged.
FileOutcome TryWriteFileAtomically(const std::filesystem::path& target, std::string_view contents) {
    return WriteThroughTemporaryFile(target, contents, ProcessHooks());
}

// Clears the temporary name, links the source under it and renames that over the target. link()
// refuses an existing name, so it cannot replace the target directly.
FileOutcome LinkFileAtomically(const std::filesystem::path& source, const std::filesystem::path& target) {
    const AtomicWriteHooks& hooks = ProcessHooks();
    const std::filesystem::path temporary = TemporaryFileFor(target);
    // A link left behind by a process that died here would make the new link fail.
    if (!RunStep(hooks, FileStep::Remove, temporary, [&] { return ::unlink(temporary.c_str()) == 0; }) &&
        errno != ENOENT) {
        return StepFailed(target, "cannot remove the leftover " + temporary.string());
    }
    if (!RunStep(hooks, FileStep::Link, temporary,
                 [&] { return ::link(source.c_str(), temporary.c_str()) == 0; })) {
        // errno still comes from the Link step, so a hook that returns EXDEV there makes a test
        // take the copying path.
        if (!LinksAreUnsupported(errno)) {
            return StepFailed(target, "cannot link " + source.string());
        }
        // The copy holds the whole source in memory, then goes through the ordinary write with its
        // own sync and rename steps.
        std::optional<std::string> contents = ReadWholeFile(source);
        if (!contents) {
            return FileOutcome::Failed("cannot write " + target.string() + ": cannot read " +
                                       source.string());
        }
        return WriteThroughTemporaryFile(target, *contents, hooks);
    }
    if (!RunStep(hooks, FileStep::Rename, target,
                 [&] { return std::rename(temporary.c_str(), target.c_str()) == 0; })) {
        // As in a write, the message comes before the unlink so that errno still tells about the
        // rename.
        FileOutcome failed = StepFailed(target, "cannot replace it with " + temporary.string());
        ::unlink(temporary.c_str());
        return failed;
    }
    // When the target already was a link to the source, the rename did nothing and the temporary name
    // is still there.
    ::unlink(temporary.c_str());
    SyncFolder(FolderOf(target));
    return {};
}

FileOutcome RenameFile(const std::filesystem::path& from, const std::filesystem::path& to) {
    // The hooks are given `from` here, whereas the renames that finish a write or a link give them
    // the target.
    if (!RunStep(ProcessHooks(), FileStep::Rename, from,
                 [&] { return std::rename(from.c_str(), to.c_str()) == 0; })) {
        return FileOutcome::Failed("cannot rename " + from.string() + " to " + to.string() + ": " +
                                   LastErrorText());
    }
    return {};
}

// The exchange installs the new hooks and keeps the old ones for the destructor to put back.
ScopedAtomicWriteHooks::ScopedAtomicWriteHooks(AtomicWriteHooks hooks)
    : previous_(std::exchange(ProcessHooks(), std::move(hooks))) {}

ScopedAtomicWriteHooks::~ScopedAtomicWriteHooks() {
    ProcessHooks() = std::move(previous_);
}

std::optional<std::string> ReadWholeFile(const std::filesystem::path& path) {
    FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (!file.IsOpen()) {
        // A missing file is an ordinary answer and stays silent; the caller sees the same empty
        // optional for both cases.
        if (errno != ENOENT) {
            Log::Error("Cannot open " + path.string() + ": " + LastErrorText());
        }
        return std::nullopt;
    }
    std::string contents;
    char buffer[64 * 1024];
    while (true) {
        const ssize_t count = ::read(file.Get(), buffer, sizeof buffer);
        if (count == 0) {
            return contents;
        }
        if (count < 0) {
            if (errno == EINTR) {
                continue;
            }
            Log::Error("Cannot read " + path.string() + ": " + LastErrorText());
            return std::nullopt;
        }
        contents.append(buffer, static_cast<std::size_t>(count));
    }
}

// Checks the size twice: fstat() turns away a large file before any reading, and the loop keeps
// the limit on the bytes that really arrive.
BoundedReadResult ReadWholeFileUpTo(const std::filesystem::path& path, std::size_t maxBytes) {
    FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (!file.IsOpen()) {
        if (errno == ENOENT) {
            return {BoundedRead::Missing, {}, {}};
        }
        return {BoundedRead::Unreadable, {}, "cannot open " + path.string() + ": " + LastErrorText()};
    }
    const std::string tooLarge = path.string() + " is larger than " + std::to_string(maxBytes) + " bytes";
    struct stat status {};
    // A failing fstat() is not an error, because the loop below enforces the limit by itself.
    if (::fstat(file.Get(), &status) == 0) {
        // open() accepts a folder for reading and only read() would fail, so it is named here with
        // a clearer reason.
        if (S_ISDIR(status.st_mode)) {
            return {BoundedRead::Unreadable, {}, path.string() + " is a folder"};
        }
        // A file of exactly maxBytes is accepted.
        if (static_cast<std::uintmax_t>(status.st_size) > maxBytes) {
            return {BoundedRead::TooLarge, {}, tooLarge};
        }
    }
    BoundedReadResult result{BoundedRead::Read, {}, {}};
    char buffer[64 * 1024];
    while (true) {
        const ssize_t count = ::read(file.Get(), buffer, sizeof buffer);
        if (count == 0) {
            return result;
        }
        if (count < 0) {
            if (errno == EINTR) {
                continue;
            }
            // Returns a fresh result, so the part already read is not passed on.
            return {BoundedRead::Unreadable, {}, "cannot read " + path.string() + ": " + LastErrorText()};
        }
        // The file may have grown since it was measured.
        if (result.contents.size() + static_cast<std::size_t>(count) > maxBytes) {
            return {BoundedRead::TooLarge, {}, tooLarge};
        }
        result.contents.append(buffer, static_cast<std::size_t>(count));
    }
}

}  // namespace engine

#include "engine/platform/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <system_error>
#include <utility>

#include "engine/platform/Log.h"

namespace engine {

namespace {

AtomicWriteHooks& ProcessHooks() {
    static AtomicWriteHooks hooks;
    return hooks;
}

std::string LastErrorText() {
    return std::error_code(errno, std::generic_category()).message();
}

// Owns a POSIX file descriptor; Close() reports what close() said, which matters after writing.
class FileDescriptor {
public:
    explicit FileDescriptor(int descriptor) : descriptor_(descriptor) {}
    ~FileDescriptor() {
        if (IsOpen()) {
            ::close(descriptor_);
        }
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    bool IsOpen() const { return descriptor_ >= 0; }
    int Get() const { return descriptor_; }
    bool Close() { return ::close(std::exchange(descriptor_, -1)) == 0; }

private:
    int descriptor_;
};

bool WriteAll(int descriptor, std::string_view contents) {
    while (!contents.empty()) {
        const ssize_t written = ::write(descriptor, contents.data(), contents.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        contents.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

void LogWriteFailure(const std::filesystem::path& target, std::string_view step) {
    Log::Error("Cannot write " + target.string() + ": " + std::string(step) + ": " + LastErrorText());
}

// Writes and syncs the temporary file; on failure logs, removes it and returns false.
bool WriteTemporaryFile(const std::filesystem::path& temporary, std::string_view contents,
                        const std::filesystem::path& target) {
    FileDescriptor file(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
    if (!file.IsOpen()) {
        LogWriteFailure(target, "cannot create " + temporary.string());
        return false;
    }
    const char* failedStep = nullptr;
    if (!WriteAll(file.Get(), contents)) {
        failedStep = "writing the temporary file failed";
    } else if (::fsync(file.Get()) != 0) {
        failedStep = "syncing the temporary file failed";
    } else if (!file.Close()) {
        failedStep = "closing the temporary file failed";
    }
    if (failedStep == nullptr) {
        return true;
    }
    LogWriteFailure(target, failedStep);
    ::unlink(temporary.c_str());
    return false;
}

std::filesystem::path FolderOf(const std::filesystem::path& target) {
    const std::filesystem::path folder = target.parent_path();
    return folder.empty() ? std::filesystem::path(".") : folder;
}

// Makes the rename itself survive a power cut.
bool SyncFolder(const std::filesystem::path& folder) {
    FileDescriptor directory(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    return directory.IsOpen() && ::fsync(directory.Get()) == 0 && directory.Close();
}

}  // namespace

std::filesystem::path TemporaryFileFor(const std::filesystem::path& target) {
    std::filesystem::path temporary = target;
    temporary += ".tmp";
    return temporary;
}

bool WriteFileAtomically(const std::filesystem::path& target, std::string_view contents) {
    return WriteFileAtomically(target, contents, ProcessHooks());
}

bool WriteFileAtomically(const std::filesystem::path& target, std::string_view contents,
                         const AtomicWriteHooks& hooks) {
    const std::filesystem::path temporary = TemporaryFileFor(target);
    if (!WriteTemporaryFile(temporary, contents, target)) {
        return false;
    }
    if (hooks.beforeRename && !hooks.beforeRename(temporary)) {
        Log::Warning("Write of " + target.string() +
                     " stopped before replacing it; the old file is untouched");
        return false;
    }
    if (std::rename(temporary.c_str(), target.c_str()) != 0) {
        LogWriteFailure(target, "cannot replace it with " + temporary.string());
        ::unlink(temporary.c_str());
        return false;
    }
    // The new contents are in place; only their survival of a power cut is in doubt, so this is no failure.
    if (!SyncFolder(FolderOf(target))) {
        Log::Warning("Wrote " + target.string() + " but could not sync its folder: " + LastErrorText());
    }
    return true;
}

ScopedAtomicWriteHooks::ScopedAtomicWriteHooks(AtomicWriteHooks hooks)
    : previous_(std::exchange(ProcessHooks(), std::move(hooks))) {}

ScopedAtomicWriteHooks::~ScopedAtomicWriteHooks() {
    ProcessHooks() = std::move(previous_);
}

std::optional<std::string> ReadWholeFile(const std::filesystem::path& path) {
    FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (!file.IsOpen()) {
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

}  // namespace engine

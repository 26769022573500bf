/*
 * Appends text to a file through POSIX calls, opening it on demand. A negative descriptor_ means
 * closed: Append then opens the file, and closes it on a failed write so that the next call starts
 * afresh.
 */
#include "engine/platform/AppendFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace engine {

namespace {

std::string LastErrorText() {
    return std::error_code(errno, std::generic_category()).message();
}

}  // namespace

AppendFile::~AppendFile() {
    Close();
}

bool AppendFile::Open(std::string& reason) {
    descriptor_ = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (descriptor_ < 0) {
        reason = "cannot open it: " + LastErrorText();
        return false;
    }
    return true;
}

void AppendFile::Close() {
    if (descriptor_ >= 0)
        ::close(descriptor_);
    descriptor_ = -1;
}

bool AppendFile::Append(std::string_view text, std::string& reason) {
    if (descriptor_ < 0 && !Open(reason))
        return false;
    // A write may take only part of the text: if 4 of 10 bytes go out, the next round writes the
    // other 6.
    while (!text.empty()) {
        const ssize_t written = ::write(descriptor_, text.data(), text.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            // The reason is built before Close, since closing may change errno.
            reason =
                written < 0 ? "writing failed: " + LastErrorText() : "writing failed: nothing was written";
            Close();
            return false;
        }
        text.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

}  // namespace engine

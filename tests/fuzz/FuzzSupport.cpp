/*
 * Sets up, empties and removes a temporary folder that belongs to one process, and turns off the
 * log's echo to stderr; clean-up errors are ignored, but failing to create the folder aborts.
 */
#include <stdlib.h>

#include <string>
#include <system_error>

#include "FuzzTarget.h"
#include "engine/platform/Log.h"

namespace crownfield::fuzz {

ScratchFolder::ScratchFolder() {
    std::error_code error;
    const std::filesystem::path base = std::filesystem::is_directory("/dev/shm", error)
                                           ? "/dev/shm"
                                           : std::filesystem::temp_directory_path();
    // mkdtemp overwrites the six X characters in place, so the pattern has to be a writable
    // string, and it holds the created folder's name afterwards.
    std::string pattern = (base / "crownfield-fuzz-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        std::fprintf(stderr, "cannot create a scratch folder from %s\n", pattern.c_str());
        std::abort();
    }
    path_ = pattern;
}

ScratchFolder::~ScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

void ScratchFolder::Empty() const {
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(path_, ignored))
        std::filesystem::remove_all(entry.path(), ignored);
}

void QuietLog() {
    engine::Log::SetEchoToStderr(false);
}

}  // namespace crownfield::fuzz

/*
 * Picks the content folder by trying each source in order of priority, and repeats the lookup on
 * every call.
 */
#include "content/Resources.h"

#include <cstdlib>

namespace crownfield {

namespace fs = std::filesystem;

namespace {

constexpr const char* kContentVariable = "CROWNFIELD_CONTENT_DIR";

std::optional<fs::path> BesideExecutable() {
    std::error_code error;
    // The error_code overloads turn a failed lookup into "not found" instead of an exception, so
    // the next source gets its turn.
    fs::path executable = fs::read_symlink("/proc/self/exe", error);
    if (error)
        return std::nullopt;
    fs::path candidate = executable.parent_path() / "content";
    if (!fs::is_directory(candidate, error))
        return std::nullopt;
    return candidate;
}

}  // namespace

fs::path Resources::ContentDirectory() {
    // An empty variable counts as unset; a set one is returned without checking that the folder
    // exists.
    if (const char* configured = std::getenv(kContentVariable); configured != nullptr && *configured != '\0')
        return configured;
    if (std::optional<fs::path> beside = BesideExecutable())
        return *beside;
#ifdef CROWNFIELD_CONTENT_DIR
    return CROWNFIELD_CONTENT_DIR;
#else
    return "content";
#endif
}

}  // namespace crownfield

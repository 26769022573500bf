#pragma once

#include <filesystem>

namespace engine {

// The folder where the save record and the settings live.
class DataFolder {
public:
    static constexpr const char* kApplicationFolderName = "crownfield";
    static constexpr const char* kFallbackFolderName = "crownfield-data";

    // Where the data folder is, in order of preference: `explicitFolder` (from --data-dir) when not
    // empty, then $XDG_DATA_HOME/crownfield, then $HOME/.local/share/crownfield, then ./crownfield-data.
    // Empty variables are skipped, and so is a relative $XDG_DATA_HOME, which the base-directory rules
    // call invalid. Touches nothing on disk.
    static std::filesystem::path Resolve(const std::filesystem::path& explicitFolder = {});

    // Creates `folder` and its parents when missing. Returns false, with a log line naming the folder
    // and the reason, when it cannot be created or something other than a folder is in the way.
    static bool Ensure(const std::filesystem::path& folder);

    // Resolves and creates the data folder, and makes it the current one when that works.
    static bool Initialize(const std::filesystem::path& explicitFolder = {});

    // The process-wide data folder; empty until set. Safe to read from any thread.
    static std::filesystem::path Current();
    static void SetCurrent(const std::filesystem::path& folder);
};

}  // namespace engine

#pragma once

#include <filesystem>
#include <string_view>

namespace engine {

// The folder where the save record and the settings live. The game names its folder: `application` is
// a plain folder name such as "mygame".
class DataFolder {
public:
    // Where the data folder is, in order of preference: `explicitFolder` (from the command line) when
    // not empty, then $XDG_DATA_HOME/<application>, then $HOME/.local/share/<application>, then
    // ./<application>-data. Empty variables are skipped, and so is a relative $XDG_DATA_HOME, which the
    // base-directory rules call invalid. Touches nothing on disk.
    static std::filesystem::path Resolve(std::string_view application,
                                         const std::filesystem::path& explicitFolder = {});

    // Creates `folder` and its parents when missing. Returns false, with a log line naming the folder
    // and the reason, when it cannot be created or something other than a folder is in the way.
    static bool Ensure(const std::filesystem::path& folder);

    // Resolves and creates the data folder, and makes it the current one when that works. An
    // application name that is not a plain folder name (empty, ".", "..", or with a separator) is refused
    // with a log line, whatever the explicit folder.
    static bool Initialize(std::string_view application, const std::filesystem::path& explicitFolder = {});

    // The process-wide data folder; empty until set. Safe to read from any thread.
    static std::filesystem::path Current();
    static void SetCurrent(const std::filesystem::path& folder);
};

}  // namespace engine

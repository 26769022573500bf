#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace engine {

// The folder where the save record and the settings live. The game names its folder: `application` is
// a plain folder name such as "mygame". The game host opens one and registers it in its world's services,
// where the game's file operations find it.
class DataFolder {
public:
    // The folder at `path`, taken as it is (nothing is created); an empty path is a folder that refuses
    // every file.
    explicit DataFolder(std::filesystem::path path) : path_(std::move(path)) {}

    const std::filesystem::path& Path() const { return path_; }

    // Where the data folder is, in order of preference: `explicitFolder` (from the command line) when
    // not empty, then $XDG_DATA_HOME/<application>, then $HOME/.local/share/<application>, then
    // ./<application>-data. Empty variables are skipped, and so is a relative $XDG_DATA_HOME, which the
    // base-directory rules call invalid. Touches nothing on disk.
    static std::filesystem::path Resolve(std::string_view application,
                                         const std::filesystem::path& explicitFolder = {});

    // Creates `folder` and its parents when missing. Returns false, with a log line naming the folder
    // and the reason, when it cannot be created or something other than a folder is in the way.
    static bool Ensure(const std::filesystem::path& folder);

    // Resolves and creates the data folder; nothing when that fails (logged). An application name that
    // is not a plain folder name (empty, ".", "..", or with a separator) is refused with a log line,
    // whatever the explicit folder.
    static std::optional<DataFolder> Open(std::string_view application,
                                          const std::filesystem::path& explicitFolder = {});

private:
    std::filesystem::path path_;
};

}  // namespace engine

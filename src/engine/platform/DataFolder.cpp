/*
 * Chooses the folder for an application's data, creates it and hands it out as a DataFolder.
 * Open() ties the steps together: it checks the name, lets Resolve() pick a path and has Ensure()
 * create it, giving nothing when a step fails.
 */
#include "engine/platform/DataFolder.h"

#include <cstdlib>
#include <optional>
#include <string>
#include <system_error>

#include "engine/platform/Log.h"

namespace engine {

namespace {

std::optional<std::filesystem::path> EnvironmentPath(const char* name) {
    const char* value = std::getenv(name);
    // A variable set to nothing counts as unset; otherwise the result would be a path relative to
    // the current folder.
    if (value == nullptr || *value == '\0') {
        return std::nullopt;
    }
    return std::filesystem::path(value);
}

// The name is joined to a base path, where ".." or a separator would lead to another folder.
bool IsPlainFolderName(std::string_view name) {
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of("/\\") == std::string_view::npos;
}

}  // namespace

std::filesystem::path DataFolder::Resolve(std::string_view application,
                                          const std::filesystem::path& explicitFolder) {
    if (!explicitFolder.empty()) {
        return explicitFolder;
    }
    if (auto xdgDataHome = EnvironmentPath("XDG_DATA_HOME"); xdgDataHome && xdgDataHome->is_absolute()) {
        return *xdgDataHome / application;
    }
    if (auto home = EnvironmentPath("HOME")) {
        return *home / ".local" / "share" / application;
    }
    return std::filesystem::path(".") / (std::string(application) + "-data");
}

bool DataFolder::Ensure(const std::filesystem::path& folder) {
    std::error_code error;
    // An existing folder is no error here, so Ensure() can run at every start.
    std::filesystem::create_directories(folder, error);
    if (error) {
        Log::Error("Cannot create the data folder " + folder.string() + ": " + error.message());
        return false;
    }
    if (!std::filesystem::is_directory(folder, error)) {
        Log::Error("Cannot use " + folder.string() + " as the data folder: it is not a folder");
        return false;
    }
    return true;
}

std::optional<DataFolder> DataFolder::Open(std::string_view application,
                                           const std::filesystem::path& explicitFolder) {
    // Comes first, so a refused name leaves the disk untouched.
    if (!IsPlainFolderName(application)) {
        Log::Error("Cannot name the data folder '" + std::string(application) +
                   "': the application name must be a plain folder name");
        return std::nullopt;
    }
    std::filesystem::path folder = Resolve(application, explicitFolder);
    if (!Ensure(folder)) {
        return std::nullopt;
    }
    Log::Info("Data folder: " + folder.string());
    return DataFolder(std::move(folder));
}

}  // namespace engine

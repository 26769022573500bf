/*
 * Copies a folder's progress files into memory and puts such a copy back. Both directions use the
 * same test of what a progress file is, so restoring removes only files that capturing would
 * consider, and other files stay. Restoring checks all names, then removes leftovers, then writes;
 * it stops at the first failure and does not undo the steps already done.
 */
#include "app/SessionFiles.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <system_error>

#include "engine/platform/AtomicFile.h"

namespace crownfield {

// The error code keeps a file that vanishes or cannot be queried from throwing; it just counts as
// no progress file. The extension must match in case, so "a.JSON" is left out.
bool SessionFiles::IsProgressFile(const std::filesystem::directory_entry& entry) {
    std::error_code error;
    return entry.is_regular_file(error) && entry.path().extension() == ".json";
}

// The name gets joined to the data folder, so it must be a single path component or the write
// could land elsewhere. "save.json" equals its own filename and passes; "../save.json" does not. A
// bare ".json" has no extension by the library's rules and is refused too.
bool SessionFiles::IsPlainName(const std::string& name) {
    const std::filesystem::path path(name);
    return !name.empty() && path.filename() == path && name != "." && name != ".." &&
           path.extension() == ".json";
}

std::vector<RecordedFile> SessionFiles::Capture(const std::filesystem::path& folder) {
    std::vector<RecordedFile> files;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        // When the size cannot be read, file_size returns the largest value of its type, so that
        // file is skipped as well.
        if (!IsProgressFile(entry) || entry.file_size(error) > kLargestFile)
            continue;
        std::ifstream stream(entry.path(), std::ios::binary);
        std::string content((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
        if (stream.bad())
            continue;
        files.push_back({entry.path().filename().string(), std::move(content)});
    }
    // The folder lists its files in no particular order; a record names them the same way every time.
    std::sort(files.begin(), files.end(),
              [](const RecordedFile& a, const RecordedFile& b) { return a.name < b.name; });
    return files;
}

bool SessionFiles::Restore(const std::filesystem::path& folder, const std::vector<RecordedFile>& files,
                           std::string& error) {
    // This pass comes before any change, so a record with a bad name leaves the folder untouched.
    for (const RecordedFile& file : files) {
        if (!IsPlainName(file.name)) {
            error = "the record holds a file '" + file.name + "' that is not a progress file";
            return false;
        }
    }
    std::error_code failure;
    std::filesystem::create_directories(folder, failure);
    // Collected first and removed afterwards, because whether a running directory iterator notices
    // changes to its folder is unspecified.
    std::vector<std::filesystem::path> stale;
    for (const auto& entry : std::filesystem::directory_iterator(folder, failure)) {
        const std::string name = entry.path().filename().string();
        const bool recorded =
            std::any_of(files.begin(), files.end(), [&](const RecordedFile& f) { return f.name == name; });
        if (IsProgressFile(entry) && !recorded)
            stale.push_back(entry.path());
    }
    for (const std::filesystem::path& path : stale) {
        // A file that is already gone makes remove return false without an error, which is fine
        // here; only a real error stops the restore.
        if (!std::filesystem::remove(path, failure) && failure) {
            error = "cannot remove '" + path.string() + "': " + failure.message();
            return false;
        }
    }
    for (const RecordedFile& file : files) {
        if (!engine::WriteFileAtomically(folder / file.name, file.content)) {
            error = "cannot write '" + (folder / file.name).string() + "'";
            return false;
        }
    }
    return true;
}

}  // namespace crownfield

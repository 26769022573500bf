#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "app/SessionRecord.h"

namespace crownfield {

// The files of a data folder that hold a game's progress and settings: the ".json" files right in it
// (the save record, the settings store). Logs, damaged files kept aside and sub-folders are not part of
// the game's state.
class SessionFiles {
public:
    // Files larger than this are not progress but something else put there, and are left out.
    static constexpr std::uintmax_t kLargestFile = 64u * 1024u * 1024u;

    // The progress files of `folder` with their contents, by name; none when the folder does not exist.
    static std::vector<RecordedFile> Capture(const std::filesystem::path& folder);
    // Makes `folder`'s progress files exactly `files`: writes them, and removes the progress files that
    // are not among them. False, with `error` naming the file, when that fails.
    static bool Restore(const std::filesystem::path& folder, const std::vector<RecordedFile>& files,
                        std::string& error);

private:
    static bool IsProgressFile(const std::filesystem::directory_entry& entry);
    static bool IsPlainName(const std::string& name);
};

}  // namespace crownfield

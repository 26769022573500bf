#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace crownfield {

// Whole-file reads and writes in the game's data folder (the running game's, see engine::ActiveWorld), by
// bare file name ("save_data.json"). A name that could reach outside the folder (absolute, containing ".."
// or a path separator) is refused with a log line, since names may come from outside input.
class FileUtils {
public:
    static constexpr int kMaxProgressiveNames = 100000;

    static bool IsBareFileName(std::string_view fileName);

    // The data folder joined with `fileName`; empty (with a log line) for a refused name or when no data
    // folder is set.
    static std::filesystem::path GetLocalFilePath(std::string_view fileName);

    static bool FileExists(std::string_view fileName);
    // Deletes the file when it exists; false when there was none or it could not be deleted.
    static bool DeleteFile(std::string_view fileName);

    // Writes the whole file through a temporary file and a rename, so an existing file is replaced
    // completely or, if the write fails, stays as it was. With `progressiveFilename` the first free name of
    // "name0000.ext", "name0001.ext", ... is used instead while `fileName` exists. False (logged) on failure.
    static bool SaveToFile(std::string_view fileName, std::string_view content, bool progressiveFilename);
    static bool SaveToFile(std::string_view fileName, std::span<const std::byte> content,
                           bool progressiveFilename);

    // The whole file; nothing (logged) when it is missing or unreadable: opening needs an existing file.
    static std::optional<std::vector<std::byte>> OpenFile(std::string_view fileName);
    // The whole file as UTF-8 text (a byte-order mark is dropped); empty when the file does not exist.
    static std::string LoadFile(std::string_view fileName);

    // "a.b.png" with counter 3 gives "a.b0003.png"; a name without a dot gets the counter at its end.
    static std::string ProgressiveFileName(std::string_view fileName, int counter);
};

}  // namespace crownfield

/*
 * Turns bare file names into paths in the running game's data folder, then checks, deletes, reads
 * or writes whole files there. Every operation takes its path from GetLocalFilePath, which gives
 * an empty path for a refused name or a missing folder, so callers test for that before touching
 * the disk. No state is kept between calls: the folder is looked up in the active world each time.
 * Writing and reading the bytes is left to the engine's whole-file functions.
 */
#include "save/FileUtils.h"

#include <cstdio>
#include <system_error>

#include "engine/core/ActiveWorld.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Log.h"

namespace crownfield {
namespace {

constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

void LogFileProblem(std::string_view problem, std::string_view fileName) {
    std::string line = "[FileUtils] ";
    line += problem;
    line += " \"";
    line += fileName;
    line += "\"";
    engine::Log::Error(line);
}

// A path whose state cannot be read counts as taken, so a numbered save never picks a name that
// may hold a file.
bool PathIsTaken(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::exists(path, error) || error;
}

// `fileName` itself while it is free, otherwise the first free numbered name.
std::optional<std::filesystem::path> FreeProgressivePath(std::string_view fileName) {
    std::filesystem::path path = FileUtils::GetLocalFilePath(fileName);
    if (!PathIsTaken(path))
        return path;
    // Counters run from 0 to 99999. Four digits is only the minimum width, so after "name9999.ext"
    // comes "name10000.ext".
    for (int counter = 0; counter < FileUtils::kMaxProgressiveNames; ++counter) {
        path = FileUtils::GetLocalFilePath(FileUtils::ProgressiveFileName(fileName, counter));
        if (!PathIsTaken(path))
            return path;
    }
    LogFileProblem("no free numbered name is left for", fileName);
    return std::nullopt;
}

}  // namespace

bool FileUtils::IsBareFileName(std::string_view fileName) {
    // The explicit length 3 keeps the NUL in the searched set; a plain literal would end before
    // it. Two dots in a row are refused anywhere, so "a..b" fails too.
    return !fileName.empty() && fileName != "." && fileName.find("..") == std::string_view::npos &&
           fileName.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
}

std::filesystem::path FileUtils::GetLocalFilePath(std::string_view fileName) {
    if (!IsBareFileName(fileName)) {
        LogFileProblem("refused the file name", fileName);
        return {};
    }
    const engine::DataFolder* dataFolder = engine::ActiveWorld::Find<engine::DataFolder>();
    const std::filesystem::path folder = dataFolder != nullptr ? dataFolder->Path() : std::filesystem::path();
    if (folder.empty()) {
        LogFileProblem("no data folder is set for", fileName);
        return {};
    }
    return folder / std::filesystem::path(std::string(fileName));
}

bool FileUtils::FileExists(std::string_view fileName) {
    const std::filesystem::path path = GetLocalFilePath(fileName);
    std::error_code error;
    // A folder of that name does not count as a file, and a failed query gives false instead of
    // throwing.
    return !path.empty() && std::filesystem::is_regular_file(path, error);
}

bool FileUtils::DeleteFile(std::string_view fileName) {
    if (!FileExists(fileName))
        return false;
    std::error_code error;
    if (std::filesystem::remove(GetLocalFilePath(fileName), error))
        return true;
    LogFileProblem("could not delete (" + error.message() + ")", fileName);
    return false;
}

bool FileUtils::SaveToFile(std::string_view fileName, std::string_view content, bool progressiveFilename) {
    return SaveToFile(fileName, std::as_bytes(std::span(content.data(), content.size())),
                      progressiveFilename);
}

bool FileUtils::SaveToFile(std::string_view fileName, std::span<const std::byte> content,
                           bool progressiveFilename) {
    std::filesystem::path path = GetLocalFilePath(fileName);
    // GetLocalFilePath has already logged the reason.
    if (path.empty())
        return false;
    if (progressiveFilename) {
        std::optional<std::filesystem::path> free = FreeProgressivePath(fileName);
        if (!free)
            return false;
        path = std::move(*free);
    }
    const std::string_view bytes(reinterpret_cast<const char*>(content.data()), content.size());
    return engine::WriteFileAtomically(path, bytes);
}

std::optional<std::vector<std::byte>> FileUtils::OpenFile(std::string_view fileName) {
    if (!FileExists(fileName)) {
        LogFileProblem("cannot open the missing file", fileName);
        return std::nullopt;
    }
    std::optional<std::string> text = engine::ReadWholeFile(GetLocalFilePath(fileName));
    if (!text)
        return std::nullopt;
    const auto* bytes = reinterpret_cast<const std::byte*>(text->data());
    return std::vector<std::byte>(bytes, bytes + text->size());
}

std::string FileUtils::LoadFile(std::string_view fileName) {
    // A missing file is no error here, unlike in OpenFile, so nothing is logged. A failed read
    // also gives an empty text, which the caller cannot tell from an empty file.
    if (!FileExists(fileName))
        return {};
    std::string text = engine::ReadWholeFile(GetLocalFilePath(fileName)).value_or(std::string());
    if (text.starts_with(kUtf8ByteOrderMark))
        text.erase(0, kUtf8ByteOrderMark.size());
    return text;
}

std::string FileUtils::ProgressiveFileName(std::string_view fileName, int counter) {
    // The longest int takes 11 characters with its sign, so 16 leaves room for the terminator.
    char digits[16];
    std::snprintf(digits, sizeof(digits), "%04d", counter);
    // Only the last dot starts the extension; a leading one counts as well, so ".cfg" with counter
    // 0 gives "0000.cfg".
    const size_t lastDot = fileName.rfind('.');
    if (lastDot == std::string_view::npos)
        return std::string(fileName) + digits;
    std::string name(fileName.substr(0, lastDot));
    name += digits;
    name += fileName.substr(lastDot);
    return name;
}

}  // namespace crownfield

#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// A file that only grows: each Append goes to its end in one write, handed to the system before Append
// returns, so what was appended survives the game's crash and two appends never interleave. The file is
// created on the first Append and kept open; after a failed Append it is closed, and the next Append
// opens it again, so a folder that comes back (a full disk freed, a removed obstacle) is written again.
// Main thread only.
class AppendFile {
public:
    explicit AppendFile(std::filesystem::path path) : path_(std::move(path)) {}
    ~AppendFile();
    AppendFile(const AppendFile&) = delete;
    AppendFile& operator=(const AppendFile&) = delete;

    // False with the reason in `reason` when the file cannot be opened or written; part of `text` may have
    // reached the file then.
    bool Append(std::string_view text, std::string& reason);

    const std::filesystem::path& Path() const { return path_; }

private:
    bool Open(std::string& reason);
    void Close();

    std::filesystem::path path_;
    int descriptor_ = -1;
};

}  // namespace engine

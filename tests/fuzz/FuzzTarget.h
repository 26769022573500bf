#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string_view>

// Each fuzz target is one file that defines this entry point. libFuzzer calls it with its inputs
// (make fuzz); the replay program calls it with the files of the target's corpus and regression folders
// (make test). An input is fine when the call returns; a crash, a sanitizer report or a failed
// FuzzCheck is a finding.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace crownfield::fuzz {

// A property every input must keep. Aborts, so both libFuzzer and the replay report the input.
inline void FuzzCheck(bool holds, std::string_view what) {
    if (!holds) {
        std::fprintf(stderr, "fuzz check failed: %.*s\n", static_cast<int>(what.size()), what.data());
        std::abort();
    }
}

inline std::string_view AsText(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// A folder of the process's own for targets that read files, emptied before each input. In memory
// (/dev/shm) where there is one, since a fuzzer writes it thousands of times a second.
class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    void Empty() const;

private:
    std::filesystem::path path_;
};

// Logging stays on (messages are built from the inputs and are part of what is tried), but nothing is
// echoed to stderr, which would slow a fuzzer down to a crawl.
void QuietLog();

}  // namespace crownfield::fuzz

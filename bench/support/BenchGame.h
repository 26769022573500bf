#pragma once

#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <system_error>
#include <utility>

#include "app/GameHost.h"
#include "engine/platform/Log.h"

namespace crownfield::bench {

// A fresh folder under the system's temporary folder for a benchmark's save record and settings,
// removed with everything in it at the end.
class ScratchFolder {
public:
    ScratchFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "crownfield-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr)
            throw std::runtime_error("cannot create a temporary folder from " + pattern);
        path_ = pattern;
    }
    ~ScratchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

// The game as the executable builds it (through the game host, so with physics and navigation), in
// `folder`; the benchmark's log shows warnings and errors only. Empty, with `error` set, when it cannot
// start.
inline std::unique_ptr<GameHost> StartGame(const ScratchFolder& folder, GameHostOptions options,
                                           std::string& error) {
    engine::Log::SetMinimumLevel(engine::LogLevel::Warning);
    options.dataFolder = folder.Path();
    GameHost::CreateResult created = GameHost::Create(options);
    error = created.message;
    return std::move(created.host);
}

}  // namespace crownfield::bench

#pragma once

#include <memory>
#include <string>
#include <utility>

#include "app/GameHost.h"
#include "engine/platform/Log.h"
#include "support/ScratchFolder.h"

namespace crownfield::bench {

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

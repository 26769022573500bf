#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/GameHost.h"
#include "content/SummaryLines.h"
#include "engine/runtime/Engine.h"

namespace crownfield {

struct HeadlessSummary {
    int64_t frames = 0;
    double gameSeconds = 0.0;
    double wallMilliseconds = 0.0;
    // What the game's subsystems report at the end, in the order they registered.
    std::vector<std::string> lines;
    std::string ToText() const;
};

// Runs the game's frame loop without a window, as fast as the machine runs, at a fixed 1/60 s step or at
// the frame times a source gives (a replay's recorded ones), then sums up the run: frames and times, and
// the lines the subsystems registered, read from the engine's world. Both references must outlive the
// runner.
class HeadlessRunner {
public:
    static constexpr float kFrameTime = 1.0f / 60.0f;

    HeadlessRunner(engine::Engine& engine, const SummaryLines& lines) : engine_(engine), lines_(lines) {}
    explicit HeadlessRunner(GameHost& host) : HeadlessRunner(host.Engine(), host.Summary()) {}
    // The next frame's real time, or nothing to end the run.
    using FrameTimes = std::function<std::optional<float>()>;

    HeadlessSummary Run(double seconds);
    HeadlessSummary Run(const FrameTimes& nextFrameTime);

private:
    engine::Engine& engine_;
    const SummaryLines& lines_;
};

}  // namespace crownfield

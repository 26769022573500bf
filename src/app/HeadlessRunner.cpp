/*
 * Steps the engine in a plain loop until a source of frame times has no more to give, then gathers
 * the frame count, the times and the subsystems' lines into a summary that can be printed. The run
 * by duration only wraps a counter as such a source, so both runs share one loop.
 */
#include "app/HeadlessRunner.h"

#include <chrono>
#include <cstdio>

namespace crownfield {

std::string HeadlessSummary::ToText() const {
    char text[160];
    std::snprintf(text, sizeof text, "frames: %lld\ngame time: %.2f s\nwall time: %.1f ms\n",
                  static_cast<long long>(frames), gameSeconds, wallMilliseconds);
    std::string result = text;
    for (const std::string& line : lines)
        result += line + "\n";
    return result;
}

HeadlessSummary HeadlessRunner::Run(double seconds) {
    // Adding a half before the cast rounds to the nearest frame: 0.99 s is 59.4 steps and gives
    // 59, while a quotient just under 60 still gives 60.
    const auto frames = static_cast<int64_t>(seconds / kFrameTime + 0.5);
    int64_t stepped = 0;
    return Run([frames, &stepped]() -> std::optional<float> {
        if (stepped >= frames)
            return std::nullopt;
        ++stepped;
        return kFrameTime;
    });
}

HeadlessSummary HeadlessRunner::Run(const FrameTimes& nextFrameTime) {
    auto started = std::chrono::steady_clock::now();
    const int64_t firstFrame = engine_.GetClock().FrameCount();
    while (const std::optional<float> frameTime = nextFrameTime())
        engine_.Step(*frameTime);
    auto elapsed = std::chrono::steady_clock::now() - started;

    HeadlessSummary summary;
    summary.frames = engine_.GetClock().FrameCount() - firstFrame;
    summary.gameSeconds = engine_.GetClock().GameTime();
    summary.wallMilliseconds = std::chrono::duration<double, std::milli>(elapsed).count();
    summary.lines = lines_.Collect(engine_.GetWorld());
    return summary;
}

}  // namespace crownfield

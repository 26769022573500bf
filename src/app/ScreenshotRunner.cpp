#include "app/ScreenshotRunner.h"

#include <SDL2/SDL.h>

#include <chrono>
#include <cstdio>
#include <string>

#include "app/PngFile.h"
#include "engine/render/GlFrameFence.h"

namespace crownfield {

std::string ScreenshotReport::ToText() const {
    if (!written)
        return error + "\n";
    char text[160];
    const double fps = wallSeconds > 0.0 ? frames / wallSeconds : 0.0;
    std::snprintf(text, sizeof text, "screenshot: %dx%d after %d frames (%.1f frames per second)\n",
                  size.width, size.height, frames, fps);
    return text;
}

ScreenshotReport ScreenshotRunner::Run(int frames, const std::filesystem::path& file) {
    ScreenshotReport report;
    report.size = window_.DrawableSize();
    const auto started = std::chrono::steady_clock::now();
    engine::render::GlFrameFence fence;
    for (int frame = 0; frame < frames; ++frame) {
        if (!DrainEvents()) {
            report.error = "interrupted after " + std::to_string(frame) + " of " + std::to_string(frames) +
                           " frames; nothing written";
            return report;
        }
        engine_.Step(kFrameTime);
        view_.Draw(engine_.GetWorld(), report.size);
        // The last frame is read before it is presented: after a swap the back buffer is undefined.
        if (frame + 1 < frames) {
            window_.SwapBuffers();
            fence.EndFrame();
        }
    }
    std::vector<uint8_t> pixels = view_.ReadPixels(report.size);
    report.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    report.frames = frames;
    report.written = WritePng(file, report.size, pixels, report.error);
    return report;
}

// The offscreen window gets no player input; its queue is emptied so it cannot grow. False once the
// process was asked to quit (SDL turns an interrupt into a quit event).
bool ScreenshotRunner::DrainEvents() {
    SDL_Event event;
    bool quit = false;
    while (SDL_PollEvent(&event))
        quit = quit || event.type == SDL_QUIT;
    return !quit;
}

}  // namespace crownfield

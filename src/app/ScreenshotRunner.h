#pragma once

#include <filesystem>
#include <string>

#include "app/GameHost.h"
#include "app/GameView.h"
#include "app/GlWindow.h"
#include "engine/runtime/Engine.h"

namespace crownfield {

struct ScreenshotReport {
    bool written = false;
    std::string error;  // why not, when not written
    int frames = 0;
    PixelSize size;
    double wallSeconds = 0.0;  // for stepping and drawing the frames, not for writing the file

    std::string ToText() const;
};

// Renders the game for a number of frames at a fixed 1/60 s step (so the picture is reproducible) into
// an offscreen window, then writes the last frame as a PNG.
class ScreenshotRunner {
public:
    static constexpr float kFrameTime = 1.0f / 60.0f;

    ScreenshotRunner(engine::Engine& engine, GlWindow& window, GameView& view)
        : engine_(engine), window_(window), view_(view) {}
    // The game of a host with a window (an offscreen one, for a reproducible picture).
    explicit ScreenshotRunner(GameHost& host)
        : ScreenshotRunner(host.Engine(), *host.Window(), *host.View()) {}

    ScreenshotReport Run(int frames, const std::filesystem::path& file);

private:
    bool DrainEvents();

    engine::Engine& engine_;
    GlWindow& window_;
    GameView& view_;
};

}  // namespace crownfield

#pragma once

#include <memory>
#include <string>

#include "app/CommandLine.h"

struct SDL_Window;

namespace crownfield {

enum class WindowMode {
    Desktop,    // a resizable, high-DPI aware window on the player's display, with vsync
    Offscreen,  // SDL's offscreen video driver (EGL on Mesa): no display needed, no vsync
};

struct WindowRequest {
    std::string title = "Crownfield";
    PixelSize size = LaunchOptions::kDefaultSize;
    WindowMode mode = WindowMode::Desktop;
};

// SDL's video system, one window and its OpenGL 3.3 core context, current on this thread for the
// window's lifetime. Only one may exist at a time.
class GlWindow {
public:
    enum class Failure {
        NoDisplay,  // the video system would not start: there is no display to open a window on
        NoWindow,
        NoContext,
    };
    struct OpenResult {
        std::unique_ptr<GlWindow> window;  // empty on failure
        Failure failure = Failure::NoDisplay;
        std::string message;
    };

    static OpenResult Open(const WindowRequest& request);
    ~GlWindow();
    GlWindow(const GlWindow&) = delete;
    GlWindow& operator=(const GlWindow&) = delete;

    SDL_Window* Handle() const { return window_; }
    // The window's OpenGL context (SDL_GLContext).
    void* GlContext() const { return context_; }
    // The window in screen points; events report positions in these.
    PixelSize WindowSize() const;
    // The picture in pixels, larger than the window size on a high-DPI display.
    PixelSize DrawableSize() const;
    bool HasVsync() const { return vsync_; }
    // The display's refresh rate, 60 when it does not say.
    int RefreshRate() const;
    // "OpenGL <version> on <renderer>", for the log.
    std::string Describe() const;
    void SwapBuffers();

private:
    GlWindow(SDL_Window* window, void* context, bool vsync)
        : window_(window), context_(context), vsync_(vsync) {}

    SDL_Window* window_;
    void* context_;
    bool vsync_;
};

}  // namespace crownfield

/*
 * Brings up SDL's video system, a window and an OpenGL context, in that order, and tears them down
 * in reverse. Open works through file-local helpers and builds a GlWindow only when all three
 * exist; when a later step fails it undoes the earlier ones itself, because there is no object yet
 * whose destructor could. Once built, the object answers size and refresh rate queries and
 * presents the finished picture.
 */
#include "app/GlWindow.h"

#include <SDL2/SDL.h>

#include <cstdlib>
#include <string>

#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>
#endif

namespace crownfield {

namespace {

constexpr int kFallbackRefreshRate = 60;

// Reads SDL's last error, so it must run before SDL_Quit or another SDL call can replace it.
std::string SdlError(const std::string& what) {
    return what + ": " + SDL_GetError();
}

// Without a display SDL falls back to drivers that draw nowhere; a desktop window there would be invisible.
bool ShowsOnScreen(const char* driver) {
    // Building a std::string from null is undefined, so a null name becomes an empty one, which
    // counts as a visible driver.
    const std::string name = driver != nullptr ? driver : "";
    return name != "offscreen" && name != "dummy" && name != "evdev";
}

bool StartVideo(WindowMode mode, std::string& message) {
    // SDL picks its driver during SDL_Init, so the variable has to be set before that call.
    if (mode == WindowMode::Offscreen)
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
    // Touches arrive as finger events only; the input collector decides which one is the pointer.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        message = SdlError("the video system did not start");
        return false;
    }
    // Which driver was chosen is known only after SDL_Init. The message is put together before
    // SDL_Quit, after which there is no current driver to name.
    if (mode == WindowMode::Desktop && !ShowsOnScreen(SDL_GetCurrentVideoDriver())) {
        message = std::string("the only video driver available is '") + SDL_GetCurrentVideoDriver() +
                  "', which shows nothing on screen";
        SDL_Quit();
        return false;
    }
    return true;
}

// OpenGL 3.3 core on the desktop; in the browser OpenGL ES 3.0, which SDL serves as WebGL 2.
void RequestContext() {
#ifdef __EMSCRIPTEN__
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
#else
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG);
#endif
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
}

SDL_Window* OpenSdlWindow(const WindowRequest& request) {
    Uint32 flags = SDL_WINDOW_OPENGL;
    if (request.mode == WindowMode::Desktop)
        flags |= SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    return SDL_CreateWindow(request.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                            request.size.width, request.size.height, flags);
}

// Adaptive vsync where the driver has it (a late frame tears instead of waiting a whole refresh),
// plain vsync otherwise. The offscreen picture has no display to wait for.
bool ChooseSwapInterval(WindowMode mode) {
#ifdef __EMSCRIPTEN__
    (void)mode;
    return true;  // the page draws on the browser's animation frames, which follow the display
#else
    if (mode == WindowMode::Offscreen) {
        SDL_GL_SetSwapInterval(0);
        return false;
    }
    // SDL returns 0 on success: -1 asks for adaptive vsync, and 1 is tried only when that is
    // refused. If both are refused the result is false, which HasVsync() then reports.
    return SDL_GL_SetSwapInterval(-1) == 0 || SDL_GL_SetSwapInterval(1) == 0;
#endif
}

}  // namespace

GlWindow::OpenResult GlWindow::Open(const WindowRequest& request) {
    OpenResult result;
    if (!StartVideo(request.mode, result.message)) {
        result.failure = Failure::NoDisplay;
        return result;
    }
    // Must come before the window is created, because SDL chooses the window's pixel format from
    // these attributes.
    RequestContext();
    SDL_Window* window = OpenSdlWindow(request);
    if (window == nullptr) {
        result.failure = Failure::NoWindow;
        result.message = SdlError("cannot open an OpenGL window");
        SDL_Quit();
        return result;
    }
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (context == nullptr) {
        result.failure = Failure::NoContext;
        result.message = SdlError("cannot create an OpenGL context (3.3 core, or WebGL 2 in a browser)");
        SDL_DestroyWindow(window);
        SDL_Quit();
        return result;
    }
    // The swap interval applies to the current context, which SDL_GL_CreateContext has just made
    // current on this thread.
    const bool vsync = ChooseSwapInterval(request.mode);
    result.window.reset(new GlWindow(window, context, vsync));
    return result;
}

GlWindow::~GlWindow() {
    SDL_GL_DeleteContext(context_);
    SDL_DestroyWindow(window_);
    SDL_Quit();
}

PixelSize GlWindow::WindowSize() const {
    PixelSize size;
    SDL_GetWindowSize(window_, &size.width, &size.height);
    return size;
}

PixelSize GlWindow::DrawableSize() const {
    PixelSize size;
    SDL_GL_GetDrawableSize(window_, &size.width, &size.height);
    return size;
}

int GlWindow::RefreshRate() const {
    SDL_DisplayMode mode;
    // SDL reports a rate of 0 when it is unspecified, so success alone is not enough: 144 is
    // returned as 144, but 0 becomes 60.
    if (SDL_GetWindowDisplayMode(window_, &mode) == 0 && mode.refresh_rate > 0)
        return mode.refresh_rate;
    return kFallbackRefreshRate;
}

std::string GlWindow::Describe() const {
    auto text = [](GLenum name) {
        // glGetString returns null on an error, such as having no current context; the question
        // mark keeps the description usable then.
        const GLubyte* value = glGetString(name);
        return value != nullptr ? std::string(reinterpret_cast<const char*>(value)) : std::string("?");
    };
    return "OpenGL " + text(GL_VERSION) + " on " + text(GL_RENDERER);
}

void GlWindow::SwapBuffers() {
    SDL_GL_SwapWindow(window_);
}

}  // namespace crownfield

/*
 * Drives the game in a window: each round handles the waiting SDL events, steps the engine by the
 * time passed, draws, and then waits for the next frame. Losing focus pauses the stepping, while
 * the loop sleeps in the event queue and redraws now and then. Begin must run before the first
 * RunOnce, since it sets the geometry and the starting time, and End shuts the engine down after
 * the last one.
 */
#include "app/DesktopFrontend.h"

#include <SDL2/SDL.h>

#include "engine/platform/Log.h"
#ifdef CROWNFIELD_DEVELOPER_TOOLS
#include "engine/devpanel/DeveloperPanel.h"
#endif

namespace crownfield {

namespace {

// While paused the loop sleeps in the event queue; it wakes this often to redraw a changed window.
constexpr int kPausedWaitMilliseconds = 100;

}  // namespace

DesktopFrontend::DesktopFrontend(engine::Engine& engine, GlWindow& window, GameView& view,
                                 engine::InputCollector& input)
    : engine_(engine), window_(window), view_(view), input_(input), translator_(input) {}

// The host must already have a window and a view, as both pointers are dereferenced here.
DesktopFrontend::DesktopFrontend(GameHost& host)
    : DesktopFrontend(host.Engine(), *host.Window(), *host.View(), host.Input()) {
#ifdef CROWNFIELD_DEVELOPER_TOOLS
    // The filter keeps a plain pointer, so the panel must live as long as events are handled.
    if (engine::devpanel::DeveloperPanel* panel = host.DeveloperPanel())
        SetEventFilter([panel](const SDL_Event& event) { return panel->Offer(event); });
#endif
}

void DesktopFrontend::Run() {
    Begin();
    while (true) {
        const uint64_t frameStart = SDL_GetPerformanceCounter();
        if (!RunOnce())
            break;
        if (focused_)
            PaceFrame(frameStart);
        else
            WaitWhilePaused();
    }
    End();
}

void DesktopFrontend::Begin() {
    engine::Log::Info("Window open: " + window_.Describe() + (window_.HasVsync() ? ", vsync" : ", no vsync"));
    UpdateGeometry();
    // Starts the frame clock here, so the first step does not include the time spent loading.
    lastFrame_ = SDL_GetPerformanceCounter();
}

bool DesktopFrontend::RunOnce() {
    PumpEvents();
    if (!running_)
        return false;
    if (!focused_) {
        // Makes the next focused round restart the frame clock; otherwise a pause of 30 s would
        // arrive as one step of 30 s.
        resumed_ = true;
        return true;
    }
    if (resumed_) {
        resumed_ = false;
        lastFrame_ = SDL_GetPerformanceCounter();
    }
    StepFrame();
    DrawFrame();
    return true;
}

void DesktopFrontend::End() {
    engine_.Shutdown();
}

void DesktopFrontend::StepFrame() {
    const uint64_t now = SDL_GetPerformanceCounter();
    const double elapsed = SecondsBetween(lastFrame_, now);
    // Updated during recorded frames too, so the first real-time step after the record covers one
    // frame, not the whole playback.
    lastFrame_ = now;
    if (frameTimes_) {
        if (const std::optional<float> frameTime = frameTimes_()) {
            engine_.Step(*frameTime);
            return;
        }
        // An empty answer means the record is used up. The source is dropped and this same frame
        // goes on with the measured time.
        frameTimes_ = nullptr;
        engine::Log::Info("The recorded frames have all been played: the game goes on in real time.");
    }
    engine_.Step(static_cast<float>(elapsed));
}

void DesktopFrontend::DrawFrame() {
    view_.Draw(engine_.GetWorld(), window_.DrawableSize());
    window_.SwapBuffers();
}

// Vsync normally holds the loop to the display's rate; when the driver does not wait (no vsync, a
// hidden window), sleep out the rest of the refresh instead of spinning.
void DesktopFrontend::PaceFrame(uint64_t frameStart) const {
    const double target = 1.0 / window_.RefreshRate();
    const double spent = SecondsBetween(frameStart, SDL_GetPerformanceCounter());
    // Keeps 1 ms back because SDL_Delay may oversleep. At 60 Hz with 5 ms spent, about 10.7 ms are
    // spare and the delay is 10.
    const double spare = target - spent - 0.001;
    if (spare > 0.0)
        SDL_Delay(static_cast<Uint32>(spare * 1000.0));
}

void DesktopFrontend::PumpEvents() {
    SDL_Event event;
    while (running_ && SDL_PollEvent(&event))
        Handle(event);
}

void DesktopFrontend::WaitWhilePaused() {
    SDL_Event event;
    // Handles at most one event; the next RunOnce takes the rest.
    if (SDL_WaitEventTimeout(&event, kPausedWaitMilliseconds))
        Handle(event);
    if (running_ && !focused_)
        DrawFrame();  // keep a resized or uncovered window showing the paused game
}

// Quit and window events are handled before the filter is asked, so a filter cannot hold back
// closing or pausing.
void DesktopFrontend::Handle(const SDL_Event& event) {
    if (event.type == SDL_QUIT) {
        running_ = false;
    } else if (event.type == SDL_WINDOWEVENT) {
        HandleWindowEvent(event.window);
    } else if (!eventFilter_ || !eventFilter_(event)) {
        translator_.Translate(event);
    }
}

void DesktopFrontend::HandleWindowEvent(const SDL_WindowEvent& event) {
    if (event.windowID != SDL_GetWindowID(window_.Handle()))
        return;
    switch (event.event) {
        case SDL_WINDOWEVENT_CLOSE:
            running_ = false;
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_HIDDEN:
        case SDL_WINDOWEVENT_MINIMIZED:
            SetFocused(false);
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_RESTORED:
            SetFocused(true);
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        // One resize can bring both events; setting the geometry twice does no harm.
        case SDL_WINDOWEVENT_RESIZED:
            UpdateGeometry();
            break;
        default:
            break;
    }
}

void DesktopFrontend::SetFocused(bool focused) {
    // Minimizing can send several of these events in a row, and only the first may pause the game.
    if (focused == focused_)
        return;
    focused_ = focused;
    // Releases that happen while another window has the focus may not arrive here, so held input
    // would otherwise stay pressed.
    if (!focused)
        input_.ReleaseAll();
    engine_.SetFocus(focused);
    engine::Log::Info(focused ? "Window focused: the game resumes." : "Window lost focus: the game pauses.");
}

void DesktopFrontend::UpdateGeometry() {
    // Both sizes are needed because on high-density displays the drawable has more pixels than the
    // window has units.
    translator_.SetGeometry({window_.WindowSize(), window_.DrawableSize()});
}

// The counters are unsigned, so `from` must not be later than `to`.
double DesktopFrontend::SecondsBetween(uint64_t from, uint64_t to) const {
    return static_cast<double>(to - from) / static_cast<double>(SDL_GetPerformanceFrequency());
}

}  // namespace crownfield

#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "app/GameHost.h"
#include "app/GameView.h"
#include "app/GlWindow.h"
#include "app/SdlInputTranslator.h"
#include "engine/input/InputCollector.h"
#include "engine/runtime/Engine.h"

union SDL_Event;
struct SDL_WindowEvent;

namespace crownfield {

// The game in a window: one frame per display refresh, each stepped with the real time it took (the
// engine runs the fixed physics steps inside), then drawn and presented. Losing the window's focus or
// hiding the window pauses the game (no frames are stepped, components hear of it and the game saves,
// held input is let go); closing the window tells the game it is quitting.
class DesktopFrontend {
public:
    DesktopFrontend(engine::Engine& engine, GlWindow& window, GameView& view, engine::InputCollector& input);
    // The game of a host with a window.
    // The game of a host with a window; events go to the host's developer panel first, when it has one.
    explicit DesktopFrontend(GameHost& host);

    // Until the player closes the window (or the process is asked to quit); ends with engine.Shutdown().
    void Run();

    // The next frame's real time, or nothing once the source has no more.
    using FrameTimes = std::function<std::optional<float>()>;
    // Steps the frames with the times `frameTimes` gives (a replay's recorded ones) instead of the time
    // they really took, as long as it gives any; then with real time again.
    void SetFrameTimes(FrameTimes frameTimes) { frameTimes_ = std::move(frameTimes); }

    // The loop in parts, for a platform that runs the loop itself (the browser's animation frames):
    // Begin once, RunOnce for each frame until it returns false, then End.
    void Begin();
    // The events, then one frame stepped and drawn unless the game is paused; false once the player
    // has quit.
    bool RunOnce();
    // Tells the game it quits.
    void End();
    // Pauses as losing the focus does (the game saves); the next focus or show event resumes.
    void Pause() { SetFocused(false); }
    // One event, as the loop would handle it.
    void Handle(const SDL_Event& event);
    // Sees every input event before the game; when it returns true the game does not (the developer
    // panel keeps what it wants). A host with a developer panel sets it.
    using EventFilter = std::function<bool(const SDL_Event& event)>;
    void SetEventFilter(EventFilter filter) { eventFilter_ = std::move(filter); }

private:
    void StepFrame();
    void DrawFrame();
    void PaceFrame(uint64_t frameStart) const;
    void PumpEvents();
    void WaitWhilePaused();
    void HandleWindowEvent(const SDL_WindowEvent& event);
    void SetFocused(bool focused);
    void UpdateGeometry();
    double SecondsBetween(uint64_t from, uint64_t to) const;

    engine::Engine& engine_;
    GlWindow& window_;
    GameView& view_;
    engine::InputCollector& input_;
    SdlInputTranslator translator_;
    FrameTimes frameTimes_;
    EventFilter eventFilter_;
    uint64_t lastFrame_ = 0;
    bool running_ = true;
    bool focused_ = true;
    bool resumed_ = false;  // the first frame after a pause: the pause is not game time
};

}  // namespace crownfield

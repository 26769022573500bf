#pragma once

#include <optional>

#include "app/WindowGeometry.h"
#include "engine/input/InputCollector.h"
#include "engine/input/Key.h"

union SDL_Event;

namespace crownfield {

// The game key for an SDL key code, or nothing for keys the game does not read.
std::optional<engine::Key> KeyFromSdl(int keycode);

// Feeds SDL's mouse, finger and keyboard events into the input collector, in the game's screen pixels.
// The left mouse button is the pointer; touches come as finger events only (touch-to-mouse is off).
class SdlInputTranslator {
public:
    explicit SdlInputTranslator(engine::InputCollector& collector) : collector_(collector) {}

    void SetGeometry(const WindowGeometry& geometry) { geometry_ = geometry; }
    // False when the event is not input.
    bool Translate(const SDL_Event& event);

private:
    void TranslateKey(int keycode, bool down, bool repeat);

    engine::InputCollector& collector_;
    WindowGeometry geometry_;
};

}  // namespace crownfield

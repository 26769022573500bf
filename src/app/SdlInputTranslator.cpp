/*
 * Turns SDL events into calls on the input collector, one event at a time. Positions pass through
 * the window geometry last set, so that must be current before events are translated. The result
 * tells whether the event was of an input kind, not whether it reached the collector: ignored
 * buttons, repeats and unmapped keys still count as handled.
 */
#include "app/SdlInputTranslator.h"

#include <SDL2/SDL.h>

#include <utility>

namespace crownfield {

namespace {

using engine::Key;

// Works only while the enum keeps letters, digits and function keys in unbroken runs: SDLK_c is 2
// past SDLK_a, so it becomes the key 2 past Key::A.
Key Offset(Key first, int offset) {
    return static_cast<Key>(static_cast<int>(first) + offset);
}

std::optional<Key> NamedKey(int keycode) {
    // Keys without a usable run of codes are listed one by one. Both Enter keys lead to the same
    // game key, so the game cannot tell them apart.
    static constexpr std::pair<int, Key> kNamed[] = {
        {SDLK_LEFT, Key::Left},     {SDLK_RIGHT, Key::Right},      {SDLK_UP, Key::Up},
        {SDLK_DOWN, Key::Down},     {SDLK_SPACE, Key::Space},      {SDLK_ESCAPE, Key::Escape},
        {SDLK_RETURN, Key::Enter},  {SDLK_KP_ENTER, Key::Enter},   {SDLK_BACKSPACE, Key::Backspace},
        {SDLK_DELETE, Key::Delete}, {SDLK_TAB, Key::Tab},          {SDLK_HOME, Key::Home},
        {SDLK_END, Key::End},       {SDLK_LSHIFT, Key::LeftShift}, {SDLK_RSHIFT, Key::RightShift},
    };
    for (auto [sdl, key] : kNamed) {
        if (sdl == keycode)
            return key;
    }
    return std::nullopt;
}

}  // namespace

std::optional<Key> KeyFromSdl(int keycode) {
    // SDL's letter codes are those of the lowercase characters, whether or not Shift is held, so
    // one range covers them.
    if (keycode >= SDLK_a && keycode <= SDLK_z)
        return Offset(Key::A, keycode - SDLK_a);
    if (keycode >= SDLK_0 && keycode <= SDLK_9)
        return Offset(Key::Digit0, keycode - SDLK_0);
    if (keycode >= SDLK_F1 && keycode <= SDLK_F12)
        return Offset(Key::F1, keycode - SDLK_F1);
    return NamedKey(keycode);
}

bool SdlInputTranslator::Translate(const SDL_Event& event) {
    switch (event.type) {
        case SDL_MOUSEMOTION: {
            // SDL gives this id to mouse events it makes up from touches. The finger events
            // already report them, so passing these on would count one touch twice.
            if (event.motion.which == SDL_TOUCH_MOUSEID)
                return true;
            engine::Vector2 at = geometry_.PointToPixels(static_cast<float>(event.motion.x),
                                                         static_cast<float>(event.motion.y));
            collector_.PointerMove(at.x, at.y);
            return true;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT)
                return true;
            engine::Vector2 at = geometry_.PointToPixels(static_cast<float>(event.button.x),
                                                         static_cast<float>(event.button.y));
            event.type == SDL_MOUSEBUTTONDOWN ? collector_.PointerDown(at.x, at.y)
                                              : collector_.PointerUp(at.x, at.y);
            return true;
        }
        case SDL_MOUSEWHEEL: {
            // With a flipped wheel SDL reports both axes with the opposite sign; multiplying by -1
            // turns them back, so 2 and a flipped -2 both scroll by 2.
            const float flip = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            collector_.Scroll(event.wheel.preciseX * flip, event.wheel.preciseY * flip);
            return true;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // SDL gives finger positions as fractions of the window, not as points like the mouse,
            // hence the other conversion.
            engine::Vector2 at = geometry_.FractionToPixels(event.tfinger.x, event.tfinger.y);
            // The id goes along with each call so that fingers down at the same time stay apart.
            const int64_t id = event.tfinger.fingerId;
            if (event.type == SDL_FINGERDOWN)
                collector_.TouchDown(id, at.x, at.y);
            if (event.type == SDL_FINGERMOTION)
                collector_.TouchMove(id, at.x, at.y);
            if (event.type == SDL_FINGERUP)
                collector_.TouchUp(id, at.x, at.y);
            return true;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            TranslateKey(event.key.keysym.sym, event.type == SDL_KEYDOWN, event.key.repeat != 0);
            return true;
        case SDL_TEXTINPUT:
            collector_.Text(event.text.text);
            return true;
        default:
            return false;
    }
}

// The system's auto-repeat is dropped, so a held key gives one KeyDown until it is released. Typed
// text is not affected, since it arrives as separate text events.
void SdlInputTranslator::TranslateKey(int keycode, bool down, bool repeat) {
    if (repeat)
        return;
    std::optional<Key> key = KeyFromSdl(keycode);
    if (!key)
        return;
    down ? collector_.KeyDown(*key) : collector_.KeyUp(*key);
}

}  // namespace crownfield

/*
 * Hands the translator SDL events built by hand and checks what arrives in the input collector
 * behind it. Every fixture test takes the same path: Translate turns the event into collector
 * calls, BeginFrame closes the frame, and Snapshot shows the result. Without BeginFrame the
 * snapshot would not yet hold the new input. The key mapping is a plain function and is tested on
 * its own, without a collector.
 */
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "app/SdlInputTranslator.h"

namespace crownfield {
namespace {

using engine::Key;

TEST(KeyFromSdl, MapsTheKeysTheGameReads) {
    struct Case {
        SDL_Keycode sdl;
        std::optional<Key> key;
    };
    // Return and keypad Enter share one engine key, so the mapping cannot be turned round. A key
    // the game has no use for, such as F13, gives an empty optional.
    for (const Case& c : {
             Case{SDLK_a, Key::A},
             Case{SDLK_m, Key::M},
             Case{SDLK_z, Key::Z},
             Case{SDLK_0, Key::Digit0},
             Case{SDLK_9, Key::Digit9},
             Case{SDLK_F1, Key::F1},
             Case{SDLK_F12, Key::F12},
             Case{SDLK_LEFT, Key::Left},
             Case{SDLK_DOWN, Key::Down},
             Case{SDLK_RETURN, Key::Enter},
             Case{SDLK_KP_ENTER, Key::Enter},
             Case{SDLK_ESCAPE, Key::Escape},
             Case{SDLK_BACKSPACE, Key::Backspace},
             Case{SDLK_SPACE, Key::Space},
             Case{SDLK_RSHIFT, Key::RightShift},
             Case{SDLK_F13, std::nullopt},
             Case{SDLK_CAPSLOCK, std::nullopt},
         }) {
        EXPECT_EQ(KeyFromSdl(c.sdl), c.key) << SDL_GetKeyName(c.sdl);
    }
}

class SdlInputTranslatorTest : public ::testing::Test {
protected:
    // Two pixels per point on each axis, so a test that forgets the scale gets wrong numbers.
    SdlInputTranslatorTest() { translator.SetGeometry({{640, 360}, {1280, 720}}); }

    static SDL_Event MouseButton(Uint32 type, Uint8 button, int x, int y, Uint32 which = 0) {
        // Zeroing the whole event keeps fields a test does not set from holding chance values.
        SDL_Event event{};
        event.type = type;
        event.button.button = button;
        event.button.which = which;
        event.button.x = x;
        event.button.y = y;
        return event;
    }
    // This function hides the engine's Key when called inside a fixture test, yet Key::F still
    // names the enum, because a lookup before :: skips functions.
    static SDL_Event Key(Uint32 type, SDL_Keycode keycode, bool repeat = false) {
        SDL_Event event{};
        event.type = type;
        event.key.keysym.sym = keycode;
        event.key.repeat = repeat ? 1 : 0;
        return event;
    }

    // Must stay above the translator, which is built from it: members are initialised in order of
    // declaration.
    engine::InputCollector collector;
    SdlInputTranslator translator{collector};
};

TEST_F(SdlInputTranslatorTest, LeftButtonIsThePointerInDrawablePixels) {
    translator.Translate(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 10, 10));
    translator.Translate(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 50, 50, SDL_TOUCH_MOUSEID));
    collector.BeginFrame();
    EXPECT_FALSE(collector.Snapshot().PointerDown())
        << "right button and touch-made mouse events are not the pointer";

    translator.Translate(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 100, 50));
    collector.BeginFrame();
    EXPECT_TRUE(collector.Snapshot().PointerDown());
    // x is 100 * 2 = 200; y is flipped to count from the bottom, 720 - 50 * 2 = 620.
    EXPECT_EQ(collector.Snapshot().PointerPosition(), engine::Vector2(200, 620));
}

TEST_F(SdlInputTranslatorTest, FingersBecomeTouches) {
    SDL_Event finger{};
    finger.type = SDL_FINGERDOWN;
    finger.tfinger.fingerId = 42;
    // SDL gives finger positions as fractions of the window, so these become 0.5 * 1280 = 640 and
    // 720 - 0.25 * 720 = 540.
    finger.tfinger.x = 0.5f;
    finger.tfinger.y = 0.25f;
    translator.Translate(finger);
    collector.BeginFrame();
    const engine::Touch* touch = collector.Snapshot().FindTouch(42);
    ASSERT_NE(touch, nullptr);
    EXPECT_EQ(touch->position, engine::Vector2(640, 540));
    EXPECT_TRUE(collector.Snapshot().PointerDown());
}

TEST_F(SdlInputTranslatorTest, KeysAndTextReachTheSnapshot) {
    translator.Translate(Key(SDL_KEYDOWN, SDLK_f));
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    SDL_strlcpy(text.text.text, "f", sizeof text.text.text);
    translator.Translate(text);
    collector.BeginFrame();
    EXPECT_TRUE(collector.Snapshot().KeyPressed(Key::F));
    EXPECT_EQ(collector.Snapshot().TypedText(), "f");

    translator.Translate(Key(SDL_KEYUP, SDLK_f));
    translator.Translate(Key(SDL_KEYDOWN, SDLK_f, true));  // a stale auto-repeat must not press it again
    collector.BeginFrame();
    EXPECT_TRUE(collector.Snapshot().KeyReleased(Key::F));
    EXPECT_FALSE(collector.Snapshot().KeyHeld(Key::F));
}

}  // namespace
}  // namespace crownfield

#pragma once

#include <cstddef>

namespace engine {

// The keys the game reads. Frontends map their platform's key codes onto these; anything else is
// dropped before it reaches the input snapshot.
// clang-format off
enum class Key {
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
    Left, Right, Up, Down,
    Space, Escape, Enter, Backspace, Delete, Tab, Home, End,
    LeftShift, RightShift,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Count  // not a key: the number of keys
};
// clang-format on

constexpr size_t kKeyCount = static_cast<size_t>(Key::Count);

}  // namespace engine

/*
 * Holds a colour as four floats with arithmetic that treats alpha like the other channels. No
 * operation clamps, so results can leave [0, 1] until the caller brings them back.
 */
#pragma once

namespace engine {

// Linear RGBA colour, components in [0, 1].
struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 1.0f;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}

    // White() + Black() therefore has an alpha of 2.
    constexpr Color operator+(const Color& o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    constexpr Color operator-(const Color& o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
    constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
    constexpr bool operator==(const Color&) const = default;

    // `t` is not limited: 0.25 from Black() to White() gives 0.25 grey with alpha 1, and 2 goes
    // past `y`.
    static constexpr Color Lerp(const Color& x, const Color& y, float t) { return x + (y - x) * t; }
    static constexpr Color White() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
    static constexpr Color Black() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
    static constexpr Color Clear() { return {0.0f, 0.0f, 0.0f, 0.0f}; }

    // From 0xRRGGBB or 0xRRGGBBAA written as "#RRGGBB[AA]"; returns false on malformed text.
    static bool FromHex(const char* text, Color& out);
};

}  // namespace engine

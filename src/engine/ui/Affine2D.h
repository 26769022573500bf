#pragma once

#include <cmath>

#include "engine/math/Vector2.h"

namespace engine::ui {

// A 2D affine map: p' = (a·x + c·y + tx, b·x + d·y + ty). Takes an element's local rectangle space to
// its parent's space and, chained, to screen pixels.
struct Affine2D {
    float a = 1.0f, b = 0.0f, c = 0.0f, d = 1.0f, tx = 0.0f, ty = 0.0f;

    static constexpr Affine2D Identity() { return {}; }
    static constexpr Affine2D Translation(Vector2 offset) {
        return {1.0f, 0.0f, 0.0f, 1.0f, offset.x, offset.y};
    }
    static constexpr Affine2D Scale(Vector2 scale) { return {scale.x, 0.0f, 0.0f, scale.y, 0.0f, 0.0f}; }
    static Affine2D Rotation(float radians) {
        float cosine = std::cos(radians), sine = std::sin(radians);
        return {cosine, sine, -sine, cosine, 0.0f, 0.0f};
    }

    constexpr Vector2 Apply(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // Directions and offsets: the linear part only.
    constexpr Vector2 ApplyVector(Vector2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    constexpr float Determinant() const { return a * d - b * c; }
    // A map that squashes the plane to a line or a point (an element scaled to zero) has no inverse.
    bool IsInvertible() const { return std::fabs(Determinant()) > 1e-12f; }
    Affine2D Inverse() const {
        float inv = 1.0f / Determinant();
        Affine2D r{d * inv, -b * inv, -c * inv, a * inv, 0.0f, 0.0f};
        Vector2 t = r.ApplyVector({tx, ty});
        r.tx = -t.x;
        r.ty = -t.y;
        return r;
    }
    // (this * other)(p) = this(other(p)).
    constexpr Affine2D operator*(const Affine2D& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
};

}  // namespace engine::ui

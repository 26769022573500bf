#pragma once

#include <concepts>

#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

// How a tweenable value blends and offsets. Interpolation is unclamped so overshooting eases (back,
// elastic) carry the value past its ends.
template <class T>
struct TweenValue;

template <>
struct TweenValue<float> {
    static float Interpolate(float from, float to, float t) { return from + (to - from) * t; }
    static float Offset(float base, float by) { return base + by; }
};

template <>
struct TweenValue<Vector2> {
    static Vector2 Interpolate(Vector2 from, Vector2 to, float t) { return from + (to - from) * t; }
    static Vector2 Offset(Vector2 base, Vector2 by) { return base + by; }
};

template <>
struct TweenValue<Vector3> {
    static Vector3 Interpolate(const Vector3& from, const Vector3& to, float t) {
        return from + (to - from) * t;
    }
    static Vector3 Offset(const Vector3& base, const Vector3& by) { return base + by; }
};

template <>
struct TweenValue<Color> {
    static Color Interpolate(const Color& from, const Color& to, float t) { return from + (to - from) * t; }
    static Color Offset(const Color& base, const Color& by) { return base + by; }
};

template <>
struct TweenValue<Quaternion> {
    // Spherical, along the shorter arc.
    static Quaternion Interpolate(const Quaternion& from, const Quaternion& to, float t);
    // A relative rotation turns further from the start, in the start's own frame.
    static Quaternion Offset(const Quaternion& base, const Quaternion& by) {
        return (base * by).Normalized();
    }
};

template <class T>
concept Tweenable = requires(const T& value, float t) {
    { TweenValue<T>::Interpolate(value, value, t) } -> std::convertible_to<T>;
    { TweenValue<T>::Offset(value, value) } -> std::convertible_to<T>;
};

}  // namespace engine

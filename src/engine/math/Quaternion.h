/*
 * Represents a rotation as a vector part x, y, z and a scalar part w, with the products that
 * combine rotations and turn vectors. Rotating a vector and Conjugate() as an inverse hold only
 * for unit length, which the constructor does not enforce; Normalized() restores it after
 * arithmetic has let it drift.
 */
#pragma once

#include <cmath>

#include "engine/math/Vector3.h"

namespace engine {

struct Quaternion {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    constexpr Quaternion() = default;
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    static constexpr Quaternion Identity() { return {0.0f, 0.0f, 0.0f, 1.0f}; }

    // The right-hand rotation acts first: for unit quaternions (a * b) * v equals a * (b * v), so
    // swapping the factors changes the result.
    constexpr Quaternion operator*(const Quaternion& q) const {
        return {w * q.x + x * q.w + y * q.z - z * q.y, w * q.y + y * q.w + z * q.x - x * q.z,
                w * q.z + z * q.w + x * q.y - y * q.x, w * q.w - x * q.x - y * q.y - z * q.z};
    }
    // Two cross products give the same result as q * v * conjugate(q) with fewer multiplications,
    // for a unit quaternion.
    Vector3 operator*(const Vector3& v) const {
        Vector3 u{x, y, z};
        Vector3 t = Vector3::Cross(u, v) * 2.0f;
        return v + t * w + Vector3::Cross(u, t);
    }
    // Compares components, so q and -q differ here although they rotate alike; Angle() treats them
    // as equal.
    constexpr bool operator==(const Quaternion&) const = default;

    constexpr Quaternion Conjugate() const { return {-x, -y, -z, w}; }
    // Dividing by the squared length makes this right for any non-zero length.
    Quaternion Inverse() const {
        float n = x * x + y * y + z * z + w * w;
        return n > 0.0f ? Quaternion{-x / n, -y / n, -z / n, w / n} : Identity();
    }
    Quaternion Normalized() const {
        float n = std::sqrt(x * x + y * y + z * z + w * w);
        // A length this close to zero has no usable direction.
        return n > 1e-9f ? Quaternion{x / n, y / n, z / n, w / n} : Identity();
    }
    static constexpr float Dot(const Quaternion& a, const Quaternion& b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }

    static Quaternion AngleAxis(float degrees, const Vector3& axis);
    // Rotation applied as z, then x, then y (degrees), the usual order for a y-up world.
    static Quaternion Euler(float xDegrees, float yDegrees, float zDegrees);
    static Quaternion Euler(const Vector3& degrees) { return Euler(degrees.x, degrees.y, degrees.z); }
    Vector3 EulerAngles() const;
    // Rotation whose forward (+z) points along `forward` with `up` as close to up as possible.
    static Quaternion LookRotation(const Vector3& forward, const Vector3& up = Vector3::Up());
    static Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
    static Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees);
    static float Angle(const Quaternion& a, const Quaternion& b);
};

}  // namespace engine

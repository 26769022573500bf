#pragma once

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine::render {

struct Vector4 {
    float x = 0.0f, y = 0.0f, z = 0.0f, w = 0.0f;
};

// A 4×4 matrix stored column by column (the layout OpenGL takes), acting on column vectors:
// `a * b` applies b first. The world is left-handed (x right, y up, z forward).
struct Matrix4x4 {
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    float& operator()(int row, int column) { return m[column * 4 + row]; }
    float operator()(int row, int column) const { return m[column * 4 + row]; }

    static Matrix4x4 Identity() { return {}; }
    static Matrix4x4 Zero();
    static Matrix4x4 Translate(const Vector3& offset);
    static Matrix4x4 Rotate(const Quaternion& rotation);
    static Matrix4x4 Scale(const Vector3& scale);
    // Translation × rotation × scale: how a transform places its local space in the world.
    static Matrix4x4 TRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale);
    // Maps view space (looking along +z) to clip space with depth -1 at `nearPlane` and +1 at
    // `farPlane`. `verticalFovDegrees` spans the whole height; `aspect` is width / height.
    static Matrix4x4 Perspective(float verticalFovDegrees, float aspect, float nearPlane, float farPlane);
    // Pixels (origin bottom left) to clip space, for the overlay.
    static Matrix4x4 Orthographic(float left, float right, float bottom, float top, float nearPlane,
                                  float farPlane);

    Matrix4x4 operator*(const Matrix4x4& other) const;
    Vector4 operator*(const Vector4& v) const;
    // Applies the full matrix to a point, dividing by w.
    Vector3 MultiplyPoint(const Vector3& point) const;
    // Applies the upper 3×4 part (no projection): faster for affine matrices.
    Vector3 MultiplyPoint3x4(const Vector3& point) const;
    Vector3 MultiplyVector(const Vector3& vector) const;

    Matrix4x4 Transposed() const;
    // The identity when the matrix cannot be inverted.
    Matrix4x4 Inverse() const;
    float Determinant() const;
    bool operator==(const Matrix4x4& other) const;
};

}  // namespace engine::render

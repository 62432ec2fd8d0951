// 4x4 float matrix, column-major (m[column][row]) as OpenGL takes it.
#pragma once

#include "platform/engine/Quaternion.h"
#include "platform/engine/Vector3.h"

namespace Brenso::Engine {

struct Matrix4x4 {
    float m[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};

    static Matrix4x4 Identity() { return {}; }
    static Matrix4x4 TRS(Vector3 translation, Quaternion rotation, Vector3 scale);
    static Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear, float zFar);

    float& At(int row, int column) { return m[column][row]; }
    float At(int row, int column) const { return m[column][row]; }

    Matrix4x4 operator*(const Matrix4x4& o) const;
    // Full projective transform of a point (divides by w).
    Vector3 MultiplyPoint(Vector3 p) const;
    // Affine transform of a point (ignores the projective row): faster for TRS matrices.
    Vector3 MultiplyPoint3x4(Vector3 p) const;
    Vector3 MultiplyVector(Vector3 v) const;
    // General inverse; a singular matrix gives the zero matrix.
    Matrix4x4 Inverse() const;
    const float* Data() const { return &m[0][0]; }
};

} // namespace Brenso::Engine

// Rotation as a unit quaternion. Euler angles are degrees applied in the order z, then x, then y
// (roll, pitch, yaw), the convention the scene files and designers use; a 2D game mostly turns z.
#pragma once

#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"

namespace Brenso::Engine {

struct Quaternion {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    constexpr Quaternion() = default;
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    static constexpr Quaternion Identity() { return {}; }
    static Quaternion Euler(float xDegrees, float yDegrees, float zDegrees);
    static Quaternion Euler(Vector3 degrees) { return Euler(degrees.x, degrees.y, degrees.z); }
    static Quaternion AngleAxis(float degrees, Vector3 axis);

    // Angles in 0..360 degrees.
    Vector3 EulerAngles() const;
    // EulerAngles().x and .y, bit for bit, without working out the turn about z: what a copy
    // of a 2D turn keeps while it replaces z.
    Vector2 EulerAnglesXY() const;
    Quaternion Inverse() const { return {-x, -y, -z, w}; }
    Quaternion Normalized() const;

    Quaternion operator*(const Quaternion& o) const;
    Vector3 operator*(Vector3 v) const; // rotates v
    constexpr bool operator==(const Quaternion&) const = default;
};

} // namespace Brenso::Engine

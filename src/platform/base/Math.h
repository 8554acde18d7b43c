/*
 * Defines small float types for vectors, rays, rotations and colours, with the arithmetic that
 * fits inline; the longer rotation routines are only declared here. Angles go in and out in
 * degrees and become radians only inside the calculations. The equality operators compare floats
 * exactly, so computed values need a tolerance of the caller's own.
 */
#pragma once
// Small value types for positions, rotations and colours.

#include <algorithm>
#include <cmath>

namespace rt {

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDegToRad = kPi / 180.0f;
inline constexpr float kRadToDeg = 180.0f / kPi;

inline float clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}
// Does not clamp t: lerp(2, 6, 1.5) gives 8. The vector and colour versions behave the same, so
// callers that need to stay between the ends apply clamp01 first.
inline float lerp(float a, float b, float t) {
    return a + (b - a) * t;
}

struct Vec2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}

    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2& operator+=(Vec2 o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    constexpr bool operator==(const Vec2&) const = default;
    float length() const { return std::sqrt(x * x + y * y); }
};

struct Vec3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}

    static constexpr Vec3 zero() { return {0, 0, 0}; }
    static constexpr Vec3 one() { return {1, 1, 1}; }
    static constexpr Vec3 up() { return {0, 1, 0}; }
    static constexpr Vec3 forward() { return {0, 0, 1}; }
    static constexpr Vec3 right() { return {1, 0, 0}; }

    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator-() const { return {-x, -y, -z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    // Has no check for zero; normalized tests the length before it divides.
    constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
    constexpr Vec3& operator+=(Vec3 o) {
        x += o.x;
        y += o.y;
        z += o.z;
        return *this;
    }
    constexpr Vec3& operator-=(Vec3 o) {
        x -= o.x;
        y -= o.y;
        z -= o.z;
        return *this;
    }
    constexpr bool operator==(const Vec3&) const = default;

    float length() const { return std::sqrt(x * x + y * y + z * z); }
    // A vector of length 1e-6 or less becomes zero instead of being blown up by the division.
    // look_rotation tests for that zero result to detect a missing direction.
    Vec3 normalized() const {
        float l = length();
        return l > 1e-6f ? *this / l : Vec3{};
    }
};

// Multiplies component by component: (1, 2, 3) and (2, 0, 1) give (2, 0, 3).
constexpr Vec3 scale(Vec3 a, Vec3 b) {
    return {a.x * b.x, a.y * b.y, a.z * b.z};
}
// For unit vectors this is the cosine of the angle between them: 1 when they point the same way, 0
// at right angles, -1 when opposite.
constexpr float dot(Vec3 a, Vec3 b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
// Order matters: cross(right, up) is forward, and swapping the arguments negates it. Parallel
// inputs give zero, which the rotation builders have to handle.
constexpr Vec3 cross(Vec3 a, Vec3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline Vec3 lerp(Vec3 a, Vec3 b, float t) {
    return a + (b - a) * t;
}
inline float distance(Vec3 a, Vec3 b) {
    return (a - b).length();
}

struct Ray {
    Vec3 origin;
    Vec3 direction;  // unit length
    // The parameter is a true distance only while direction has unit length, and a negative value
    // lies behind the origin.
    Vec3 point_at(float distance) const { return origin + direction * distance; }
};

// Unit quaternion. Euler angles are degrees applied in Z, X, Y order (roll, pitch, yaw),
// with +Y up and +Z forward, as authoring tools of this kind expect.
struct Quat {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    // With x, y and z at 0 this makes a default Quat the identity, meaning no turn.
    float w = 1.0f;

    static constexpr Quat identity() { return {}; }
    static Quat axis_angle(Vec3 axis, float degrees);
    static Quat euler(Vec3 degrees);
    // Turns +Z towards forward and keeps +Y as near to up as that allows; neither vector has to be
    // unit length.
    static Quat look_rotation(Vec3 forward, Vec3 up = Vec3::up());
    static Quat from_to(Vec3 from, Vec3 to);

    // a * b applies b first and then a. The product is not renormalised, so a long chain of
    // products drifts from unit length unless normalized() is called now and then.
    Quat operator*(const Quat& o) const {
        return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
                w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
    }
    Vec3 operator*(Vec3 v) const;
    // This is the conjugate, which equals the inverse only for a unit quaternion.
    Quat inverse() const { return {-x, -y, -z, w}; }
    Quat normalized() const;
    // Euler angles in degrees, each in [0, 360).
    Vec3 euler_angles() const;
    // Compares components, so q and its negation differ here although they turn alike;
    // angle_between gives 0 for that pair, up to rounding.
    bool operator==(const Quat&) const = default;
};

// Unlike lerp, this clamps t to [0, 1].
Quat slerp(Quat a, Quat b, float t);
// In degrees, from 0 to 180.
float angle_between(Quat a, Quat b);

// Opaque black by default. The channels are not limited to [0, 1].
struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 1.0f;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    constexpr bool operator==(const Color&) const = default;
};

// Alpha is blended like the other channels and does not weight them.
inline Color lerp(Color a, Color b, float t) {
    return {lerp(a.r, b.r, t), lerp(a.g, b.g, t), lerp(a.b, b.b, t), lerp(a.a, b.a, t)};
}

}  // namespace rt

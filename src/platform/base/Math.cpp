/*
 * Implements the rotation arithmetic behind Quat: building rotations from axes, Euler angles or
 * directions, applying them to vectors, and blending or measuring between two of them. Most of the
 * work lies in the degenerate cases, where a cross product vanishes or rounding leaves the domain
 * of asin or acos. Results of the builders are normalised where the formula does not already give
 * unit length, since applying a rotation assumes it.
 */
#include "platform/base/Math.h"

namespace rt {

// The axis may have any length but zero. A quaternion holds half the angle, so 90 degrees about +Y
// gives about (0, 0.707, 0, 0.707).
Quat Quat::axis_angle(Vec3 axis, float degrees) {
    Vec3 n = axis.normalized();
    float half = degrees * kDegToRad * 0.5f;
    float s = std::sin(half);
    return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quat Quat::euler(Vec3 d) {
    Quat qx = axis_angle({1, 0, 0}, d.x);
    Quat qy = axis_angle({0, 1, 0}, d.y);
    Quat qz = axis_angle({0, 0, 1}, d.z);
    // The rightmost factor acts first, so this order turns about Z, then X, then Y; euler_angles
    // depends on it.
    return (qy * qx * qz).normalized();
}

Quat Quat::normalized() const {
    float l = std::sqrt(x * x + y * y + z * z + w * w);
    if (l < 1e-12f) return identity();
    return {x / l, y / l, z / l, w / l};
}

Vec3 Quat::operator*(Vec3 v) const {
    Vec3 u{x, y, z};
    // Shortcut for q * v * inverse(q) with two cross products; it holds only for a unit
    // quaternion.
    Vec3 t = cross(u, v) * 2.0f;
    return v + t * w + cross(u, t);
}

static float wrap360(float deg) {
    float r = std::fmod(deg, 360.0f);
    if (r < 0.0f) r += 360.0f;
    // Adding 360 to a tiny negative angle can round to exactly 360, which must become 0.
    if (r >= 360.0f) r -= 360.0f;
    return r;
}

Vec3 Quat::euler_angles() const {
    // Inverse of the Z, X, Y composition used by euler().
    float sinx = 2.0f * (w * x - y * z);
    // Rounding can push the value just past 1, where asin would return NaN.
    sinx = std::clamp(sinx, -1.0f, 1.0f);
    float ex, ey, ez;
    // At a pitch of 90 degrees up or down, yaw and roll turn about the same axis. Roll is set to 0
    // and yaw takes the whole turn.
    if (std::fabs(sinx) > 0.99999f) {
        ex = std::copysign(90.0f, sinx);
        ey = std::atan2(-2.0f * (x * z - w * y), 1.0f - 2.0f * (y * y + z * z)) * kRadToDeg;
        ez = 0.0f;
    } else {
        ex = std::asin(sinx) * kRadToDeg;
        ey = std::atan2(2.0f * (x * z + w * y), 1.0f - 2.0f * (x * x + y * y)) * kRadToDeg;
        ez = std::atan2(2.0f * (x * y + w * z), 1.0f - 2.0f * (x * x + z * z)) * kRadToDeg;
    }
    return {wrap360(ex), wrap360(ey), wrap360(ez)};
}

Quat Quat::look_rotation(Vec3 forward, Vec3 up) {
    Vec3 f = forward.normalized();
    if (f.length() < 1e-6f) return identity();
    Vec3 r = cross(up, f).normalized();
    // With up parallel to forward the cross product is zero, so world X takes the place of up.
    if (r.length() < 1e-6f) r = cross(Vec3{1, 0, 0}, f).normalized();
    Vec3 u = cross(f, r);
    // Rotation matrix columns are r, u, f.
    float m00 = r.x, m01 = u.x, m02 = f.x;
    float m10 = r.y, m11 = u.y, m12 = f.y;
    float m20 = r.z, m21 = u.z, m22 = f.z;
    float trace = m00 + m11 + m22;
    Quat q;
    // Each branch first solves for a component that is well away from zero; s is four times that
    // component, which keeps the divisions stable.
    if (trace > 0.0f) {
        float s = std::sqrt(trace + 1.0f) * 2.0f;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q.normalized();
}

Quat Quat::from_to(Vec3 from, Vec3 to) {
    Vec3 a = from.normalized();
    Vec3 b = to.normalized();
    float d = dot(a, b);
    if (d > 0.999999f) return identity();
    // Opposite directions leave the axis open, so one perpendicular to a is chosen. If a lies
    // along X, the first cross product vanishes and Y is used.
    if (d < -0.999999f) {
        Vec3 axis = cross(Vec3{1, 0, 0}, a);
        if (axis.length() < 1e-6f) axis = cross(Vec3{0, 1, 0}, a);
        return axis_angle(axis, 180.0f);
    }
    Vec3 c = cross(a, b);
    // The cross product has length sin(angle) and w is 1 + cos(angle); normalising that pair
    // yields the half-angle form without trigonometry.
    return Quat{c.x, c.y, c.z, 1.0f + d}.normalized();
}

Quat slerp(Quat a, Quat b, float t) {
    t = clamp01(t);
    float d = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    // A quaternion and its negation are the same rotation. Flipping b makes the blend take the
    // shorter way.
    if (d < 0.0f) {
        b = {-b.x, -b.y, -b.z, -b.w};
        d = -d;
    }
    // For nearly equal rotations sin(theta) approaches 0 and the weights below would divide by it,
    // so a normalised linear blend is used.
    if (d > 0.9995f) {
        Quat r{lerp(a.x, b.x, t), lerp(a.y, b.y, t), lerp(a.z, b.z, t), lerp(a.w, b.w, t)};
        return r.normalized();
    }
    float theta = std::acos(d);
    float s = std::sin(theta);
    float wa = std::sin((1.0f - t) * theta) / s;
    float wb = std::sin(t * theta) / s;
    return Quat{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb}
        .normalized();
}

float angle_between(Quat a, Quat b) {
    // The absolute value makes q and its negation count as equal, and the cap at 1 keeps acos in
    // its domain. The dot product is the cosine of half the angle, hence the factor 2.
    float d = std::fabs(a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w);
    return 2.0f * std::acos(std::min(d, 1.0f)) * kRadToDeg;
}

}  // namespace rt

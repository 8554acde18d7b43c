#pragma once
// 4×4 matrices, column-major (m[column * 4 + row]) as GL expects them. Space is
// left-handed: +X right, +Y up, +Z forward; cameras look along their +Z.

#include <array>

#include "platform/base/Math.h"

namespace rt {

struct Mat4 {
    std::array<float, 16> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    static Mat4 identity() { return {}; }
    static Mat4 translation(Vec3 t);
    static Mat4 scaling(Vec3 s);
    static Mat4 rotation(Quat q);
    // Scale, then rotate, then translate.
    static Mat4 trs(Vec3 t, Quat r, Vec3 s);
    // View space (looking along +Z) to GL clip space; depth maps near → -1, far → +1.
    static Mat4 perspective(float fov_y_degrees, float aspect, float near_clip, float far_clip);
    static Mat4 orthographic(float half_height, float aspect, float near_clip, float far_clip);

    float& at(int row, int column) { return m[static_cast<size_t>(column * 4 + row)]; }
    float at(int row, int column) const { return m[static_cast<size_t>(column * 4 + row)]; }

    Mat4 operator*(const Mat4& o) const;
    // Point with w = 1, divided by the resulting w.
    Vec3 transform_point(Vec3 p) const;
    Vec3 transform_vector(Vec3 v) const;
    Mat4 inverse() const;
    Mat4 transposed() const;
    const float* data() const { return m.data(); }
};

}  // namespace rt

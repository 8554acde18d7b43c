#pragma once
// Paths made by code for the path tests.

#include <cmath>
#include <string>
#include <vector>

#include "platform/RuntimeHarness.h"

namespace runtime_tests {

inline rt::SplinePath* make_path(const std::string& name, const std::vector<rt::Vec3>& positions,
                                 bool closed = false) {
    auto* path = rt::Object::create(name)->add_component<rt::SplinePath>();
    std::vector<rt::PathPoint> points;
    for (rt::Vec3 p : positions) points.push_back({p});
    path->set_points(std::move(points));
    path->set_closed(closed);
    return path;
}

// A quarter turn to the right of radius 20 (centre at +20 X), from the origin heading +Z,
// through points spaced unevenly so a curve parameter is no stand-in for distance.
inline std::vector<rt::Vec3> quarter_circle(std::vector<float> degrees = {0, 4, 15, 22, 37, 45, 58,
                                                                          71, 80, 90}) {
    std::vector<rt::Vec3> out;
    for (float a : degrees) {
        float r = a * rt::kDegToRad;
        out.push_back({20.0f - 20.0f * std::cos(r), 0.0f, 20.0f * std::sin(r)});
    }
    return out;
}

// Out along +Z and back 3 units to the side: the two legs pass close to each other.
inline std::vector<rt::Vec3> hairpin() {
    return {{0, 0, 0}, {0, 0, 30}, {1.5f, 0, 36}, {3, 0, 30}, {3, 0, 0}};
}

inline void expect_near(rt::Vec3 actual, rt::Vec3 expected, float tolerance,
                        const std::string& what = {}) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

}  // namespace runtime_tests

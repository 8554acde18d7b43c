/*
 * Checks the matrix functions and the camera's conversions between screen and world against each
 * other and against known points. The matrix tests work on plain values, while the camera test
 * starts an engine, fixes the screen size and runs once per projection kind.
 */
#include <gtest/gtest.h>

#include "platform/Runtime.h"
#include "platform/base/Matrix.h"
#include "support/TestEngine.h"

namespace {

// Compares axis by axis, so a failure shows which coordinate is off.
void ExpectNear(rt::Vec3 a, rt::Vec3 b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST(Matrix, TrsAgreesWithTheTransformAndInvertsBack) {
    rt::Vec3 t{1, 2, 3};
    rt::Quat q = rt::Quat::euler({10, 70, -20});
    rt::Vec3 s{2, 0.5f, 3};
    rt::Mat4 m = rt::Mat4::trs(t, q, s);
    rt::Vec3 p{0.3f, -4, 5};
    // Fixes the order of operations: scale first, then rotate, then translate.
    ExpectNear(m.transform_point(p), t + q * rt::scale(s, p));
    ExpectNear(m.inverse().transform_point(m.transform_point(p)), p);
    ExpectNear((m * m.inverse()).transform_point(p), p);
}

TEST(Matrix, PerspectiveMapsTheClipPlanesToTheDepthRange) {
    rt::Mat4 p = rt::Mat4::perspective(60, 0.5f, 0.3f, 100);
    EXPECT_NEAR(p.transform_point({0, 0, 0.3f}).z, -1.0f, 1e-5f);
    EXPECT_NEAR(p.transform_point({0, 0, 100}).z, 1.0f, 1e-5f);
    // With half height 5 and aspect 0.5 the half width is 2.5, so this point is the far top right
    // corner and lands on 1 on all three axes.
    rt::Mat4 o = rt::Mat4::orthographic(5, 0.5f, 0.3f, 100);
    ExpectNear(o.transform_point({2.5f, 5, 100}), {1, 1, 1});
}

class CameraProjection : public ::testing::TestWithParam<rt::Camera::Projection> {};

TEST_P(CameraProjection, ScreenAndWorldPointsRoundTripAndAgreeWithTheMatrices) {
    testing_support::TestEngine engine;
    engine.engine().input().set_screen_size({540, 960});
    rt::Object* object = rt::Object::create("Camera");
    object->transform().set_position({0, 6, -8});
    object->transform().set_rotation(rt::Quat::euler({25, 10, 0}));
    auto* camera = object->add_component<rt::Camera>();
    camera->projection = GetParam();

    // x and y are pixels, and z is the distance along the camera's forward axis, as the last check
    // in this test confirms.
    rt::Vec3 screen{100, 700, 12};
    rt::Vec3 world = camera->screen_to_world_point(screen);
    ExpectNear(camera->world_to_screen_point(world), screen, 1e-2f);

    rt::Vec3 ndc = (camera->projection_matrix() * camera->view_matrix()).transform_point(world);
    // Maps the range -1 to 1 onto pixels: 0 becomes 270 on a 540 wide screen.
    EXPECT_NEAR((ndc.x + 1) * 0.5f * 540, screen.x, 1e-2f);
    EXPECT_NEAR((ndc.y + 1) * 0.5f * 960, screen.y, 1e-2f);

    rt::Ray ray = camera->screen_point_to_ray({screen.x, screen.y});
    // Any distance along the ray should project to the same pixel; 20 is simply a sample.
    rt::Vec3 on_ray = camera->world_to_screen_point(ray.point_at(20));
    EXPECT_NEAR(on_ray.x, screen.x, 1e-2f);
    EXPECT_NEAR(on_ray.y, screen.y, 1e-2f);

    rt::Vec3 centre = camera->world_to_screen_point(object->transform().position() +
                                                    object->transform().forward() * 5);
    EXPECT_NEAR(centre.x, 270, 1e-2f);
    EXPECT_NEAR(centre.y, 480, 1e-2f);
    EXPECT_NEAR(centre.z, 5, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Both, CameraProjection,
                         ::testing::Values(rt::Camera::Projection::Perspective,
                                           rt::Camera::Projection::Orthographic));

}  // namespace

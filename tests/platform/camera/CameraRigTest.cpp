// The main camera follows the live virtual camera: its pose and field of view, each frame
// right after the live camera is picked.

#include <cmath>

#include "../RuntimeHarness.h"

namespace runtime_tests {
namespace {

class CameraRigTest : public RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        boot();
        rt::Object* eye = rt::Object::create("Main Camera");
        eye->set_tag("MainCamera");
        main_ = eye->add_component<rt::Camera>();
        runner_ = rt::Object::create("Runner");
    }

    rt::VirtualCamera* virtual_camera(const char* name, int priority) {
        rt::Object* o = rt::Object::create(name);
        auto* v = o->add_component<rt::VirtualCamera>();
        v->set_priority(priority);
        return v;
    }

    void expect_near(rt::Vec3 a, rt::Vec3 b, const char* what) {
        EXPECT_NEAR(a.x, b.x, 1e-4f) << what;
        EXPECT_NEAR(a.y, b.y, 1e-4f) << what;
        EXPECT_NEAR(a.z, b.z, 1e-4f) << what;
    }

    rt::Camera* main_ = nullptr;
    rt::Object* runner_ = nullptr;
};

TEST_F(CameraRigTest, MainCameraTakesTheLiveCamerasPoseAndFieldOfView) {
    main_->transform().set_position({9, 9, 9});
    frames(1);
    expect_near(main_->transform().position(), {9, 9, 9}, "no virtual camera: left alone");

    rt::VirtualCamera* chase = virtual_camera("Chase", 10);
    chase->follow = runner_;
    chase->follow_offset = {0, 4, -6};
    chase->field_of_view = 50;
    chase->transform().set_rotation(rt::Quat::euler({20, 0, 0}));
    runner_->transform().set_position({1, 0, 30});
    frames(1);
    expect_near(main_->transform().position(), {1, 4, 24}, "follow target plus offset");
    expect_near(main_->transform().forward(), rt::Quat::euler({20, 0, 0}) * rt::Vec3::forward(),
                "own rotation without a look-at target");
    EXPECT_EQ(main_->field_of_view, 50.0f);

    // The offset turns with the target's heading only: a tilted runner keeps the view level.
    runner_->transform().set_rotation(rt::Quat::euler({30, 90, 0}));
    frames(1);
    expect_near(main_->transform().position(), {1 - 6, 4, 30}, "offset turned by the heading");
    EXPECT_NEAR(main_->transform().forward().y, std::sin(-20.0f * rt::kDegToRad), 1e-4f);

    rt::Object* target = rt::Object::create("Target");
    target->transform().set_position({-5, 4, 40});
    chase->look_at = target;
    frames(1);
    expect_near(main_->transform().forward(), rt::Vec3{0, 0, 1}, "aimed at the look-at target");

    // A camera of higher priority takes over at the next pick.
    rt::VirtualCamera* wide = virtual_camera("Wide", 20);
    wide->transform().set_position({0, 30, 0});
    wide->field_of_view = 35;
    frames(1);
    expect_near(main_->transform().position(), {0, 30, 0}, "no follow target: its own place");
    EXPECT_EQ(main_->field_of_view, 35.0f);
}

TEST_F(CameraRigTest, ScreenConversionsSeeTheFollowedPose) {
    rt::VirtualCamera* chase = virtual_camera("Chase", 10);
    chase->follow = runner_;
    chase->follow_offset = {0, 0, -10};
    runner_->transform().set_position({3, 0, 0});
    frames(1);
    // The runner is dead ahead, so it sits in the middle of the screen.
    rt::Vec3 on_screen = main_->world_to_screen_point(runner_->transform().position());
    rt::Vec2 screen = engine().input().screen_size();
    EXPECT_NEAR(on_screen.x, screen.x * 0.5f, 1e-3f);
    EXPECT_NEAR(on_screen.y, screen.y * 0.5f, 1e-3f);
    EXPECT_NEAR(on_screen.z, 10.0f, 1e-4f);
}

}  // namespace
}  // namespace runtime_tests

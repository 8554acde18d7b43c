// The main camera follows the live virtual camera: its pose and field of view, each frame
// right after the live camera is picked, blended from the view before it when it changes,
// with the noise stage and follow damping on top.

#include <cmath>

#include "platform/RuntimeHarness.h"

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

    // A still camera at a place, aimed along +Z.
    rt::VirtualCamera* still(const char* name, int priority, rt::Vec3 at, float fov) {
        rt::VirtualCamera* v = virtual_camera(name, priority);
        v->transform().set_position(at);
        v->field_of_view = fov;
        return v;
    }

    rt::Vec3 eye() const { return main_->transform().position(); }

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

    // A camera of higher priority takes over at the next pick (cutting, with no blend time).
    rt::VirtualCamera* wide = virtual_camera("Wide", 20);
    wide->blend_time = 0.0f;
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

TEST_F(CameraRigTest, LookAtOffsetTurnsWithTheTargetsHeading) {
    rt::VirtualCamera* chase = virtual_camera("Chase", 10);
    chase->follow = runner_;
    chase->look_at = runner_;
    chase->follow_offset = {0, 0, -10};
    chase->look_at_offset = {0, 0, 10};  // ten units ahead of the runner
    runner_->transform().set_rotation(rt::Quat::euler({0, 90, 0}));
    frames(1);
    // Heading +X: behind is -X, ahead is +X, so the camera looks straight along +X.
    expect_near(eye(), {-10, 0, 0}, "behind the runner");
    expect_near(main_->transform().forward(), {1, 0, 0}, "aimed ahead of the runner");
}

// A newly live camera is reached over its blend time with an ease in-out, starting from the
// camera left (which keeps moving with its target meanwhile).
TEST_F(CameraRigTest, NewLiveCameraIsBlendedToWithEaseInOut) {
    rt::VirtualCamera* chase = virtual_camera("Chase", 10);
    chase->follow = runner_;
    chase->follow_offset = {0, 0, 0};
    chase->field_of_view = 60;
    rt::VirtualCamera* side = still("Side", 5, {10, 0, 0}, 40);
    side->blend_time = 0.6f;
    frames(1, 0.02f);
    expect_near(eye(), {0, 0, 0}, "the first live camera cuts in");
    EXPECT_FALSE(engine().cameras().blending());

    side->set_priority(20);
    frames(1, 0.02f);
    EXPECT_TRUE(engine().cameras().blending());
    expect_near(eye(), {0, 0, 0}, "a blend starts on the view shown before");

    runner_->transform().set_position({0, 4, 0});
    frames(8, 0.02f);  // 0.16 s of 0.6
    float t = 0.16f / 0.6f;
    float s = t * t * (3 - 2 * t);
    expect_near(eye(), {10 * s, 4 * (1 - s), 0}, "eased, from where the left camera is now");
    EXPECT_LT(eye().x, 10 * t) << "slower than linear at the start";

    runner_->transform().set_position({0, 0, 0});
    frames(7, 0.02f);  // 0.3 s: the midpoint
    expect_near(eye(), {5, 0, 0}, "midpoint");
    EXPECT_NEAR(main_->field_of_view, 50.0f, 1e-3f);

    frames(15, 0.02f);  // 0.6 s: the end
    expect_near(eye(), {10, 0, 0}, "end");
    EXPECT_EQ(main_->field_of_view, 40.0f);
    EXPECT_FALSE(engine().cameras().blending());

    // Lowering the priority again blends back the same way.
    side->set_priority(0);
    frames(16, 0.02f);
    expect_near(eye(), {5, 0, 0}, "back at the midpoint");
    frames(15, 0.02f);
    expect_near(eye(), {0, 0, 0}, "back on the chase camera");
}

TEST_F(CameraRigTest, SwitchDuringABlendStartsFromTheBlendedView) {
    rt::VirtualCamera* a = still("A", 10, {0, 0, 0}, 60);
    rt::VirtualCamera* b = still("B", 5, {10, 0, 0}, 60);
    rt::VirtualCamera* c = still("C", 5, {0, 10, 0}, 60);
    b->blend_time = c->blend_time = 0.6f;
    frames(1, 0.02f);
    b->set_priority(20);
    frames(16, 0.02f);
    expect_near(eye(), {5, 0, 0}, "half way to B");

    c->set_priority(30);
    frames(1, 0.02f);
    expect_near(eye(), {5, 0, 0}, "C starts from the view on screen, not from B");
    frames(15, 0.02f);
    expect_near(eye(), {2.5f, 5, 0}, "half way from that view to C");
    frames(15, 0.02f);
    expect_near(eye(), {0, 10, 0}, "on C");

    // A live camera destroyed mid-blend leaves the one below it live at once.
    a->set_priority(40);
    frames(3, 0.02f);
    engine().destroy_now(&a->object());
    frames(1, 0.02f);
    EXPECT_EQ(engine().cameras().live(), c);
}

// The noise stage wobbles the view smoothly, within the amplitudes times the gain, the same
// way on every run; a gain of 0 keeps it still.
TEST_F(CameraRigTest, NoiseStaysInsideItsGainAndZeroGainKeepsStill) {
    rt::VirtualCamera* v = still("Shaky", 10, {0, 5, 0}, 60);
    v->noise_position_amplitude = {0.5f, 0.25f, 0.1f};
    v->noise_rotation_amplitude = {2, 1, 0.5f};
    v->noise_amplitude_gain = 0.0f;
    for (int i = 0; i < 120; ++i) {
        frames(1);
        ASSERT_EQ(eye().x, 0.0f);
        ASSERT_EQ(eye().y, 5.0f);
        ASSERT_EQ(eye().z, 0.0f);
        ASSERT_EQ(main_->transform().rotation(), rt::Quat::identity());
    }

    const float gain = 2.0f;
    v->noise_amplitude_gain = gain;
    v->noise_frequency_gain = 3.0f;
    std::vector<rt::Vec3> trace;
    rt::Vec3 widest;
    float widest_turn = 0;
    for (int i = 0; i < 600; ++i) {
        frames(1);
        rt::Vec3 d = eye() - rt::Vec3{0, 5, 0};
        trace.push_back(d);
        widest = {std::max(widest.x, std::abs(d.x)), std::max(widest.y, std::abs(d.y)),
                  std::max(widest.z, std::abs(d.z))};
        widest_turn = std::max(
            widest_turn, rt::angle_between(main_->transform().rotation(), rt::Quat::identity()));
        if (i > 0) {
            ASSERT_LT(rt::distance(trace[i], trace[i - 1]), 0.2f) << "smooth, frame " << i;
        }
    }
    EXPECT_LE(widest.x, 0.5f * gain + 1e-4f);
    EXPECT_LE(widest.y, 0.25f * gain + 1e-4f);
    EXPECT_LE(widest.z, 0.1f * gain + 1e-4f);
    EXPECT_GT(widest.x, 0.25f * gain) << "it does move, over most of its range";
    EXPECT_LE(widest_turn, std::sqrt(2.f * 2.f + 1.f + 0.25f) * gain + 0.05f);
    EXPECT_GT(widest_turn, 0.5f);

    // The same seed and steps give the same wobble; the source has no clock of its own.
    for (float t : {0.0f, 0.37f, 12.5f, 1000.25f}) {
        EXPECT_EQ(rt::smooth_noise(7, t), rt::smooth_noise(7, t));
        EXPECT_GE(rt::smooth_noise(7, t), -1.0f);
        EXPECT_LE(rt::smooth_noise(7, t), 1.0f);
    }
    EXPECT_NE(rt::smooth_noise(7, 0.5f), rt::smooth_noise(8, 0.5f));

    // Frequency gain 0 holds the wobble where it is.
    v->noise_frequency_gain = 0.0f;
    frames(1);
    rt::Vec3 held = eye();
    frames(30);
    expect_near(eye(), held, "held by frequency gain 0");
}

TEST_F(CameraRigTest, FollowDampingLagsOnlyOnItsAxes) {
    rt::VirtualCamera* chase = virtual_camera("Chase", 10);
    chase->follow = runner_;
    chase->follow_offset = {0, 2, -5};
    chase->follow_damping = {0.5f, 0, 0};  // sideways only
    frames(1, 0.02f);
    expect_near(eye(), {0, 2, -5}, "starts on its target");

    runner_->transform().set_position({2, 0, 3});
    frames(1, 0.02f);
    float lag = 2.0f * std::exp(-0.02f / 0.5f);
    expect_near(eye(), {2 - lag, 2, -2}, "sideways closes part of the gap, along at once");
    frames(300, 0.02f);
    expect_near(eye(), {2, 2, -2}, "settled");

    // Turned to +X, "sideways" is world Z.
    runner_->transform().set_rotation(rt::Quat::euler({0, 90, 0}));
    frames(50, 0.02f);
    runner_->transform().set_position({12, 0, 5});
    frames(1, 0.02f);
    rt::Vec3 damped = chase->damped_follow();
    EXPECT_NEAR(damped.x, 12.0f, 1e-4f);
    EXPECT_NEAR(damped.z, 5 - 2 * std::exp(-0.02f / 0.5f), 1e-4f);
}

}  // namespace
}  // namespace runtime_tests

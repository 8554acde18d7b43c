// Steering: drags move the target offset, the movement container follows it by a fixed share
// per frame, the rotation container tilts toward the drag and back.

#include "RunnerFixture.h"

namespace runner_testing {
namespace {

using SteeringTest = RunnerFixture;

// Shows that the target and the container are separate: drags reach the target at any time, while
// the container waits for the system to be active.
TEST_F(SteeringTest, ADragBeforePlayMovesOnlyTheTargetAndTheRunnerGlidesThereOncePlayStarts) {
    FingerDown();
    Drag(100.0f);
    EXPECT_FLOAT_EQ(Steering().HorizontalPos, 3.0f) << "100 px at speed 3 is 3 units";
    Frame();
    EXPECT_FLOAT_EQ(Movement().local_position().x, 0.0f) << "inactive before PlayStart";
    EXPECT_FLOAT_EQ(Yaw(), 0.0f);

    Raise("PlayStart");
    Frame();
    // The gap of 3 is halved in each frame: 1.5 is covered first, then half of the remaining 1.5,
    // which gives 2.25.
    EXPECT_FLOAT_EQ(Movement().local_position().x, 1.5f);
    Frame();
    EXPECT_FLOAT_EQ(Movement().local_position().x, 2.25f);
}

// One smoothing value with the offsets expected for a drag to a target of 3 units.
struct SmoothingCase {
    float smoothing;
    float x[3];  // container offset after the drag's frame and the two after it
};

class SteeringSmoothingTest : public RunnerFixture,
                              public ::testing::WithParamInterface<SmoothingCase> {};

TEST_P(SteeringSmoothingTest, TheGapShrinksByTheSmoothingShareEachFrame) {
    const SmoothingCase c = GetParam();
    Tuning().m_RunnerHorizontalSmoothing = c.smoothing;
    Raise("PlayStart");
    FingerDown();
    Drag(100.0f);
    // Drag runs a frame itself, so one step toward the target has already been taken here.
    EXPECT_FLOAT_EQ(Movement().local_position().x, c.x[0]);
    Frame();
    EXPECT_FLOAT_EQ(Movement().local_position().x, c.x[1]);
    Frame();
    EXPECT_FLOAT_EQ(Movement().local_position().x, c.x[2]);
    EXPECT_FLOAT_EQ(Movement().local_position().y, 0.0f) << "height is not steering's";
}

// With 0.5 the steps are 1.5, 0.75 and 0.375, which add up to 2.625. The values -1 and 2 give the
// same offsets as 0 and 1, so the share is held within that range and the container neither runs
// away from the target nor overshoots it.
INSTANTIATE_TEST_SUITE_P(Shares, SteeringSmoothingTest,
                         ::testing::Values(SmoothingCase{0.5f, {1.5f, 2.25f, 2.625f}},
                                           SmoothingCase{1.0f, {3.0f, 3.0f, 3.0f}},
                                           SmoothingCase{0.0f, {0.0f, 0.0f, 0.0f}},
                                           SmoothingCase{-1.0f, {0.0f, 0.0f, 0.0f}},
                                           SmoothingCase{2.0f, {3.0f, 3.0f, 3.0f}}));

// The limits hold the lowest offset in x and the highest in y; they need not lie evenly around 0.
struct LimitCase {
    rt::Vec2 limits;
    std::vector<float> drags;  // px, one frame each
    float target;
};

class SteeringLimitTest : public RunnerFixture, public ::testing::WithParamInterface<LimitCase> {};

TEST_P(SteeringLimitTest, TheTargetStopsExactlyAtTheLimit) {
    const LimitCase& c = GetParam();
    Tuning().m_RunnerHorizontalLimits = c.limits;
    FingerDown();
    // PlayStart is not raised, since the target is limited as the drags arrive, whether or not the
    // container follows.
    for (float d : c.drags) Drag(d);
    EXPECT_FLOAT_EQ(Steering().HorizontalPos, c.target);
}

// At 0.03 units per pixel, the drags 100, 100 and -50 lead to 3, then 6 held at 4, then 4 - 1.5 =
// 2.5. If the overshoot were remembered, the last drag would start from 6 and the target would
// still be at the limit.
INSTANTIATE_TEST_SUITE_P(
    Limits, SteeringLimitTest,
    ::testing::Values(LimitCase{{-4, 4}, {200}, 4.0f}, LimitCase{{-4, 4}, {-1000}, -4.0f},
                      LimitCase{{-4, 4}, {100, 100, -50}, 2.5f},  // clamped at 4, then back
                      LimitCase{{-1, 2}, {50, 50}, 2.0f}, LimitCase{{-1, 2}, {-40}, -1.0f}));

TEST_F(SteeringTest, TheRunnerTiltsTowardTheDragAndBackWhenTheFingerRestsOrLifts) {
    Raise("PlayStart");
    FingerDown();
    Drag(10.0f);
    const float step = 7.0f * kFrame;  // rotate speed × frame time of the remaining angle
    // One frame covers 7/60 of the way to 20 degrees, about 2.33. The size of the drag does not
    // matter: the 1 px drags below head for the same angle.
    EXPECT_NEAR(Yaw(), 20.0f * step, 1e-3f);
    // After 60 more frames the remaining angle has shrunk to about 0.01 degrees, well inside the
    // tolerance.
    for (int i = 0; i < 60; ++i) Drag(1.0f);
    EXPECT_NEAR(Yaw(), 20.0f, 0.05f);

    Frame();  // held still: delta 0
    EXPECT_FLOAT_EQ(Steering().RotationY, 0.0f);
    // A single frame takes the tilt from 20 to about 17.67 degrees, so it eases back and does not
    // jump.
    EXPECT_NEAR(Yaw(), 20.0f * (1.0f - step), 0.05f);
    for (int i = 0; i < 60; ++i) Frame();
    EXPECT_NEAR(Yaw(), 0.0f, 0.05f);

    for (int i = 0; i < 60; ++i) Drag(-1.0f);
    EXPECT_NEAR(Yaw(), -20.0f, 0.05f) << "left is the short way round through 0";
    // FingerUp runs a frame too, so the target angle has been reset by the time it is checked.
    FingerUp();
    EXPECT_FLOAT_EQ(Steering().RotationY, 0.0f);
    for (int i = 0; i < 60; ++i) Frame();
    EXPECT_NEAR(Yaw(), 0.0f, 0.05f);
}

TEST_F(SteeringTest, WithRotationOffTheTiltStaysWhereItWas) {
    Raise("PlayStart");
    // A yaw set by hand, different from both 0 and the tilt angle, would reveal any write to the
    // rotation.
    Rotation().set_local_euler_angles({0, 5, 0});
    Tuning().m_RunnerRotateActive = false;
    FingerDown();
    for (int i = 0; i < 10; ++i) Drag(20.0f);
    EXPECT_FLOAT_EQ(Steering().RotationY, 0.0f) << "never written";
    EXPECT_NEAR(Yaw(), 5.0f, 1e-3f);
    EXPECT_GT(Movement().local_position().x, 3.9f) << "steering itself goes on";
}

TEST_F(SteeringTest, InsideTheGrinderNothingMovesAndLeavingItGlidesBackToTheChosenOffset) {
    Raise("PlayStart");
    // A share of 1 puts the container on its target within one frame, so the offsets below are
    // exact.
    Tuning().m_RunnerHorizontalSmoothing = 1.0f;
    FingerDown();
    Drag(100.0f);
    Drag(1.0f);
    FingerUp();
    // Two frames of tilting and one of easing back leave a few degrees, enough to notice if the
    // system went on turning the container.
    const float tilt = Yaw();
    ASSERT_GT(tilt, 1.0f);

    Raise("SimulationEnter");
    // No frame has run since the event, so its handler does the snapping itself.
    EXPECT_FLOAT_EQ(Movement().local_position().x, 0.0f) << "snapped to the path line";
    FingerDown();
    Drag(-50.0f);
    // The two earlier drags add up to 101 px or 3.03 units; 50 px back takes off 1.5.
    EXPECT_NEAR(Steering().HorizontalPos, 1.53f, 1e-4f) << "the target still follows drags";
    FingerUp();
    // A marker that an active system would overwrite with 0 in the next frame without a drag.
    Steering().RotationY = 5.0f;
    for (int i = 0; i < 10; ++i) Frame();
    EXPECT_FLOAT_EQ(Movement().local_position().x, 0.0f);
    EXPECT_FLOAT_EQ(Yaw(), tilt);
    EXPECT_FLOAT_EQ(Steering().RotationY, 5.0f) << "no reset while inactive";

    Raise("SimulationExit");
    Frame();
    // One frame is enough at a share of 1, and it leads to the target as changed inside the
    // grinder, not to the offset held on entry.
    EXPECT_NEAR(Movement().local_position().x, 1.53f, 1e-4f);
}

}  // namespace
}  // namespace runner_testing

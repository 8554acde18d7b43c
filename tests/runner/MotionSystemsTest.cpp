// Speed changes, jumps and flights: the shared ramp, the limits, overlapping requests and the
// animation states they save and put back. The modifiers run the same motions.

#include <algorithm>

#include "RunnerFixture.h"
#include "runner/Modifiers/FlyModifier.h"
#include "runner/Modifiers/JumpModifier.h"
#include "runner/Modifiers/SpeedModifier.h"

namespace runner_testing {
namespace {

using Vantorel::RunnerGenerator::FlyModifier;
using Vantorel::RunnerGenerator::JumpModifier;
using Vantorel::RunnerGenerator::SpeedModifier;

// Adds what the motion tests share: the container's height, which jumps and flights change, and a
// wait that counts frames.
class MotionTest : public RunnerFixture {
protected:
    float Height() const { return Movement().local_position().y; }
    // Frames until the predicate holds (at most `limit`).
    int FramesUntil(const std::function<bool()>& _done, int _limit = 600) {
        // The predicate is tested before the first frame, so a condition that already holds gives
        // 0. If it never holds, the count stops at the limit, 600 frames or 10 s, and the caller's
        // checks have to notice.
        int n = 0;
        while (!_done() && n < _limit) {
            Frame();
            ++n;
        }
        return n;
    }
};

TEST_F(MotionTest, ASpeedRampOfRateTwoArrivesAfterHalfASecondAndEndsAfterAboutPointFiveFive) {
    // The rate is the inverse of the ramp's time: 2 gives half a second, whatever the speed
    // difference.
    Speed().m_AccelerationSpeed = 2.0f;
    bool ended = false;
    Speed().ChangeSpeed(10.0f, 0.0f, false, [&] { ended = true; });
    EXPECT_FLOAT_EQ(Follower().speed, 0.0f) << "the first step applies the start";
    const int arrive = FramesUntil([&] { return Follower().speed >= 10.0f - 1e-4f; });
    EXPECT_NEAR(arrive * kFrame, 0.5f, 2.0f * kFrame);
    EXPECT_LT(Follower().speed, 10.0f + 1e-4f);
    // Reaching the speed and ending are two moments. The callback comes about 0.05 s, or three
    // frames, after the arrival, so both counts are added.
    const int end = arrive + FramesUntil([&] { return ended; });
    EXPECT_NEAR(end * kFrame, 0.55f, 2.0f * kFrame);
}

// The plateau is what the request becomes after limiting; the runner speed is where the recovery
// leads.
struct SpeedCase {
    float request;
    float runnerSpeed;
    float plateau;  // clamped to [5, 20]
};

class SpeedChangeTest : public MotionTest, public ::testing::WithParamInterface<SpeedCase> {};

TEST_P(SpeedChangeTest, ARecoveringChangeHoldsTheClampedSpeedThenReturnsToTheRunnerSpeed) {
    const SpeedCase c = GetParam();
    Tuning().m_RunnerSpeed = c.runnerSpeed;
    // A rate of 4 makes each ramp last a quarter of a second, so the check at 0.3 s falls into the
    // hold.
    Speed().m_AccelerationSpeed = 4.0f;
    Speed().m_MinSpeed = 5.0f;
    Speed().m_MaxSpeed = 20.0f;
    Follower().speed = 10.0f;
    bool ended = false;
    Speed().ChangeSpeed(c.request, 1.0f, true, [&] { ended = true; });
    Seconds(0.3f);
    EXPECT_FLOAT_EQ(Follower().speed, c.plateau);
    // At 1.2 s in all, the hold of 1 s that followed the ramp has not run out yet.
    Seconds(0.9f);
    EXPECT_FLOAT_EQ(Follower().speed, c.plateau) << "held for the duration";
    EXPECT_FALSE(ended);
    // At 1.6 s the ramp, the hold and the recovery are all over.
    Seconds(0.4f);
    EXPECT_FLOAT_EQ(Follower().speed, c.runnerSpeed) << "the recovery is not clamped";
    EXPECT_TRUE(ended);
}

// A request of 100 is cut to 20 and one of 1 raised to 5, while 12 passes unchanged. The runner
// speeds 30 and 2 lie outside the limits, so they would be missed if the recovery were clamped as
// well.
INSTANTIATE_TEST_SUITE_P(Limits, SpeedChangeTest,
                         ::testing::Values(SpeedCase{100.0f, 7.5f, 20.0f},
                                           SpeedCase{100.0f, 30.0f, 20.0f},
                                           SpeedCase{1.0f, 2.0f, 5.0f},
                                           SpeedCase{12.0f, 7.5f, 12.0f}));

TEST_F(MotionTest, AJumpWhileAirborneStartsFromTheCurrentHeightAndLandsAtZero) {
    m_Runner->m_AnimState = Anim::Running;
    Jumps().m_JumpSpeed = 3.0f;
    // At speed 3 the climb takes a third of a second, so at 0.6 s the jump is holding its full
    // height, with most of its second aloft still to go.
    Jumps().Jump(3.0f, 1.0f);
    EXPECT_EQ(m_Runner->m_AnimState, Anim::Jumping);
    Seconds(0.6f);
    ASSERT_FLOAT_EQ(Height(), 3.0f);
    EXPECT_EQ(m_Runner->m_AnimState, Anim::Flying);

    bool landed = false;
    // The target of 1 lies below the current height, so this jump begins by descending from 3 to
    // 1.
    Jumps().Jump(1.0f, 0.2f, [&] { landed = true; });
    EXPECT_FLOAT_EQ(Height(), 3.0f) << "no drop to the ground first";
    Frame();
    Frame();
    EXPECT_LT(Height(), 3.0f);
    EXPECT_GT(Height(), 1.0f);
    FramesUntil([&] { return landed; });
    EXPECT_LT(Height(), 1.0f) << "the first jump, landing too, writes the height after this";
    // Gives the first jump, which stays aloft longer, the time to finish its own landing.
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(Height(), 0.0f);
    // The second jump began while the state was Flying, so Running has to come from the first one,
    // which ends last.
    EXPECT_EQ(m_Runner->m_AnimState, Anim::Running) << "the first jump puts back what it saved";
    EXPECT_FLOAT_EQ(Movement().local_position().x, 0.0f);
}

TEST_F(MotionTest, AFlightWithoutRecoverStaysUpAndLandingKeepsTheStateItHad) {
    m_Runner->m_AnimState = Anim::Running;
    bool up = false;
    Flights().Fly(2.5f, 0.5f, false, [&] { up = true; });
    EXPECT_EQ(m_Runner->m_AnimState, Anim::Jumping);
    // Far beyond the half second asked for: without recovery the duration brings no descent.
    Seconds(3.0f);
    EXPECT_TRUE(up);
    EXPECT_FLOAT_EQ(Height(), 2.5f);
    EXPECT_EQ(m_Runner->m_AnimState, Anim::Flying);

    Flights().Land();
    EXPECT_EQ(m_Runner->m_AnimState, Anim::Landing);
    Seconds(1.0f);
    EXPECT_FLOAT_EQ(Height(), 0.0f);
    // Landing puts back the state found when it began, and that was Flying. Returning to Running
    // is not its task.
    EXPECT_EQ(m_Runner->m_AnimState, Anim::Flying) << "as it was before the landing";
}

TEST_F(MotionTest, ARecoveringFlightComesDownAfterItsDurationAndPutsTheStateBack) {
    m_Runner->m_AnimState = Anim::Running;
    // The climb takes half a second at this rate, so with 1 s aloft the runner is still up at 1.2
    // s and down again by 2.2 s.
    Flights().m_JumpSpeed = 2.0f;
    bool ended = false;
    Flights().Fly(2.0f, 1.0f, true, [&] { ended = true; });
    Seconds(1.2f);
    EXPECT_FLOAT_EQ(Height(), 2.0f);
    EXPECT_FALSE(ended);
    Seconds(1.0f);
    EXPECT_TRUE(ended);
    EXPECT_FLOAT_EQ(Height(), 0.0f);
    EXPECT_EQ(m_Runner->m_AnimState, Anim::Running);
}

TEST_F(MotionTest, ModifiersRunTheSameMotionsFromTheirDictionaries) {
    rt::Object& systems = m_Root->transform().find("Systems")->object();
    auto* speed = systems.add_component<SpeedModifier>();
    auto* jump = systems.add_component<JumpModifier>();
    auto* fly = systems.add_component<FlyModifier>();
    speed->m_AccelerationSpeed = jump->m_JumpSpeed = fly->m_JumpSpeed = 4.0f;
    // The references to the runner and its container are read only after a frame has given the new
    // components the chance to find them.
    Frame();
    ASSERT_EQ(speed->m_Runner.get(), m_Runner) << "found from a descendant of the runner";
    ASSERT_EQ(fly->m_MovementContainer.get(), m_Runner->m_MovementContainer.get());

    Follower().speed = 7.5f;
    m_Runner->m_AnimState = Anim::Running;
    speed->SpeedUp();  // 10 for 2 s, then back to the runner speed
    bool jumped = false;
    // Runs while the speed change is still going on, so the two motions must not disturb each
    // other. Climb, 0.2 s aloft and landing fit into the first second.
    jump->StartModify(2.0f, 0.2f, [&] { jumped = true; });
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(Follower().speed, 10.0f);
    Seconds(0.5f);
    EXPECT_TRUE(jumped);
    EXPECT_FLOAT_EQ(Height(), 0.0f);
    // Now 2.8 s after the speed-up, which is enough for the ramp, the 2 s hold and the way back.
    Seconds(1.8f);
    EXPECT_FLOAT_EQ(Follower().speed, 7.5f);

    fly->StartModify(3.0f, 0.5f, false);
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(Height(), 3.0f);
    EXPECT_EQ(m_Runner->m_AnimState, Anim::Flying);
    // The state from before the flight is remembered even though a flight without recovery does
    // not restore it.
    EXPECT_EQ(fly->m_LastState, Anim::Running);
    // Missing keys read as 0 and false: a landing that keeps the state it had.
    fly->StartModify(Vantorel::RunnerGenerator::ModifierParams{}, {});
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(Height(), 0.0f);
    // This second motion started from Flying, so Flying is what it puts back, not the Running of
    // the flight before.
    EXPECT_EQ(m_Runner->m_AnimState, Anim::Flying);
}

}  // namespace
}  // namespace runner_testing

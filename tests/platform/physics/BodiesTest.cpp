// Rigid bodies: force modes, gravity, kinematic bodies and switching, constant force, frozen
// rotation, drag, sleeping, teleporting and switching off and on.

#include "PhysicsFixture.h"

namespace physics_tests {
namespace {

// Checks how a rigid body's velocity, spin, position and sleep answer to forces, gravity,
// kinematic switching, moves by code and deactivation. The tests place bodies, often through the
// shared gravity-free ball helper, and advance the world by a counted number of steps. Fifty steps
// make one second, so a step is 0.02 s and expected values follow from step count times kStep.
// Readings taken before the next step check what takes effect at once, those after it what the
// simulation applies.
class Bodies : public PhysicsTest {
protected:
    // A free-floating unit ball of the given mass, gravity off.
    rt::Rigidbody* Floating(float mass = 1.0f, rt::Vec3 at = {0, 5, 0}) {
        rt::Rigidbody* b = Body(Ball("Ball", at), false);
        b->set_mass(mass);
        return b;
    }
};

TEST_F(Bodies, ForceModesChangeTheVelocityAsDefined) {
    struct Case {
        rt::ForceMode mode;
        float mass, push, before_step, after_step;
    };
    using M = rt::ForceMode;
    // The expected speeds follow from the 0.02 s step: 1000 * 0.02 / 1 = 20, and half that at mass
    // 2. The last two modes already show their full change before the step.
    const Case cases[] = {
        {M::ContinuousForce, 1, 1000, 0, 20},  // dv = F dt / m
        {M::ContinuousForce, 2, 1000, 0, 10},
        {M::ContinuousAcceleration, 2, 1000, 0, 20},  // dv = a dt
        {M::Impulse, 2, 10, 5, 5},                    // dv = J / m, at once
        {M::VelocityChange, 2, 3, 3, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("mode " + std::to_string(static_cast<int>(c.mode)) + ", mass " +
                     std::to_string(c.mass));
        rt::Rigidbody* b = Floating(c.mass);
        Step();
        b->add_force({0, 0, c.push}, c.mode);
        EXPECT_NEAR(b->velocity().z, c.before_step, 1e-4f);
        Step();
        EXPECT_NEAR(b->velocity().z, c.after_step, 1e-4f);
        Step();
        EXPECT_NEAR(b->velocity().z, c.after_step, 1e-4f) << "a continuous force lasts one step";
        // The next case creates its ball at the same default spot, so this one has to go first or
        // the two would overlap.
        Engine().destroy_now(&b->object());
    }
}

TEST_F(Bodies, TorqueModesTurnTheBodyAndFrozenAxesStayStill) {
    rt::Rigidbody* b = Floating();
    // Three units to the side, so the two unit balls never touch and disturb each other's spin.
    rt::Rigidbody* frozen = Floating(1, {3, 5, 0});
    frozen->set_freeze_rotation(true, false, true);
    Step();
    for (rt::Rigidbody* body : {b, frozen})
        body->add_torque({1, 1, 1}, rt::ForceMode::VelocityChange);
    EXPECT_EQ(b->angular_velocity(), (rt::Vec3{1, 1, 1}));
    EXPECT_EQ(frozen->angular_velocity(), (rt::Vec3{0, 1, 0}));
    // This torque acts only about the frozen axes, so the spin about y must stay at 1 rad/s. Ten
    // steps then turn the body 10 * 0.02 = 0.2 rad, about 11.5 degrees.
    frozen->add_torque({5, 0, 5}, rt::ForceMode::Impulse);
    Step(10);
    EXPECT_NEAR(frozen->transform().up().y, 1.0f, 1e-5f) << "turned about y only";
    EXPECT_NEAR(frozen->transform().euler_angles().y, 0.2f * rt::kRadToDeg, 0.1f);
    b->set_angular_velocity({});
    b->add_torque({0, 2, 0}, rt::ForceMode::ContinuousAcceleration);
    Step();
    EXPECT_NEAR(b->angular_velocity().y, 2 * kStep, 1e-4f);
}

TEST_F(Bodies, GravityActsOnlyWhenUsed) {
    rt::Rigidbody* falling = Body(Ball("Falling", {0, 10, 0}));
    rt::Rigidbody* floating = Floating(1, {3, 10, 0});
    Step(50);  // one second
    EXPECT_NEAR(falling->velocity().y, -9.81f, 1e-3f);
    // Free fall covers about 4.9 units in one second, so 4.5 leaves room for the integration's
    // step error.
    EXPECT_LT(falling->transform().position().y, 10 - 4.5f);
    EXPECT_EQ(floating->velocity(), rt::Vec3{});
    EXPECT_EQ(floating->transform().position(), (rt::Vec3{3, 10, 0}));
    falling->set_use_gravity(false);
    floating->set_use_gravity(true);
    Step(50);
    EXPECT_NEAR(falling->velocity().y, -9.81f, 1e-3f) << "keeps its speed";
    EXPECT_NEAR(floating->velocity().y, -9.81f, 1e-3f);
    // Zero gravity stops further acceleration but takes away no speed already gained.
    World().set_gravity({0, 0, 0});
    Step(10);
    EXPECT_NEAR(floating->velocity().y, -9.81f, 1e-3f);
}

TEST_F(Bodies, KinematicBodiesAreMovedByCodeAndPushDynamicOnes) {
    rt::Object* paddle = Box("Paddle", {-3, 5, 0});
    rt::Rigidbody* kinematic = Body(paddle, true, true);
    rt::Rigidbody* ball = Floating();
    // Forty moves of 0.1 carry the paddle from x = -3 to 1, and 0.1 per 0.02 s step is 5 units per
    // second. Its face reaches the ball about halfway through.
    for (int i = 0; i < 40; ++i) {
        paddle->transform().translate({0.1f, 0, 0}, true);
        Step();
    }
    EXPECT_NEAR(paddle->transform().position().y, 5.0f, 1e-5f) << "gravity does not move it";
    EXPECT_NEAR(paddle->transform().position().x, 1.0f, 1e-4f);
    EXPECT_GT(ball->velocity().x, 4.0f) << "pushed along at the paddle's 5 units per second";
    EXPECT_GT(ball->transform().position().x, 1.4f);

    // Made dynamic it starts from rest and falls; made kinematic again it stops where it is.
    kinematic->set_kinematic(false);
    // Read before any step: the speed of the earlier moves by code must not carry over into the
    // dynamic body.
    EXPECT_EQ(kinematic->velocity(), rt::Vec3{});
    Step(25);
    const float y = paddle->transform().position().y;
    EXPECT_LT(y, 5.0f - 0.5f);
    kinematic->set_kinematic(true);
    Step(25);
    // Compared exactly, since a kinematic body that no code moves must not drift at all.
    EXPECT_EQ(paddle->transform().position().y, y);
}

TEST_F(Bodies, AConstantForcePushesEveryStepInWorldAndOwnAxes) {
    rt::Rigidbody* b = Floating();
    auto* push = b->object().add_component<rt::ConstantForce>();
    push->force = {0, 0, 40};
    Step(10);
    EXPECT_NEAR(b->velocity().z, 40 * kStep * 10, 1e-3f);
    push->force = {};
    push->relative_force = {0, 0, 10};
    b->set_velocity({});
    // With rotation frozen the body's forward stays on world +x, so the relative force has one
    // known direction for all five steps: 10 * 0.02 * 5 = 1.
    b->set_freeze_rotation(true, true, true);
    b->transform().set_rotation(rt::Quat::euler({0, 90, 0}));  // its forward is world +x
    Step(5);
    EXPECT_NEAR(b->velocity().x, 10 * kStep * 5, 1e-3f);
    EXPECT_NEAR(b->velocity().z, 0.0f, 1e-3f);
    push->set_enabled(false);
    Step(5);
    EXPECT_NEAR(b->velocity().x, 10 * kStep * 5, 1e-3f);
}

TEST_F(Bodies, DragSlowsEachStepByOnePlusDragTimesTheStep) {
    rt::Rigidbody* b = Floating();
    b->set_drag(1.0f);
    b->set_velocity({10, 0, 0});
    Step();
    // Gives 10 / 1.02 = 9.804. The tolerance is tight enough to tell this from multiplying by 1 -
    // drag * step, which would give 9.8.
    EXPECT_NEAR(b->velocity().x, 10 / (1 + kStep), 1e-3f);
}

TEST_F(Bodies, ASleepingBodyWakesForAnImpulseAndWhenItsSupportGoes) {
    Box("Ground", {0, -0.5f, 0}, {20, 1, 20});
    rt::Object* shelf = Box("Shelf", {3, 0.5f, 0});
    rt::Rigidbody* ball = Body(Ball("Ball", {0, 0.5f, 0}));
    rt::Rigidbody* on_shelf = Body(Ball("OnShelf", {3, 1.5f, 0}));
    Step(250);
    // Both bodies must be asleep first, or the waking checks below would prove nothing.
    ASSERT_TRUE(ball->is_sleeping());
    ASSERT_TRUE(on_shelf->is_sleeping());
    ball->add_force({0, 5, 0}, rt::ForceMode::Impulse);
    EXPECT_FALSE(ball->is_sleeping());
    Step(5);
    EXPECT_GT(ball->transform().position().y, 0.8f);
    shelf->set_active(false);
    // No step has run since the shelf went, so switching it off must itself wake the ball resting
    // on it.
    EXPECT_FALSE(on_shelf->is_sleeping());
    // The ball drops one unit, from 1.5 to 0.5, which takes about 0.45 s of the half second given.
    Step(25);
    EXPECT_NEAR(on_shelf->transform().position().y, 0.5f, 0.05f) << "fell to the ground";
}

TEST_F(Bodies, CodeThatMovesADynamicBodyTeleportsIt) {
    rt::Rigidbody* b = Floating();
    b->set_velocity({1, 0, 0});
    Step();
    b->transform().set_position({0, 20, 0});
    Step();
    // The first step's travel is overwritten by the new position, so x holds one step of movement,
    // 0.02, and not two.
    EXPECT_NEAR(b->transform().position().x, kStep, 1e-4f);
    EXPECT_NEAR(b->transform().position().y, 20.0f, 1e-4f);
    EXPECT_NEAR(b->velocity().x, 1.0f, 1e-5f) << "the velocity goes on";
}

TEST_F(Bodies, ABodySwitchedOffAndOnStartsFromRest) {
    rt::Rigidbody* b = Floating();
    b->set_velocity({3, 0, 0});
    b->set_angular_velocity({0, 2, 0});
    Step();
    b->object().set_active(false);
    b->object().set_active(true);
    EXPECT_EQ(b->velocity(), rt::Vec3{});
    EXPECT_EQ(b->angular_velocity(), rt::Vec3{});
    // Taken after the switch, so the next step would reveal any leftover velocity as movement.
    const rt::Vec3 at = b->transform().position();
    Step();
    EXPECT_NEAR(b->transform().position().x, at.x, 1e-5f) << "no stale push after the switch";

    b->object().set_active(false);
    // The order matters: a velocity set before switching off is cleared, as checked above, while
    // one set during the off time must survive switching on.
    b->set_velocity({0, 0, 4});
    b->object().set_active(true);
    Step();
    EXPECT_NEAR(b->velocity().z, 4.0f, 1e-5f) << "a velocity given while off is kept";
}

}  // namespace
}  // namespace physics_tests

/*
 * Checks how speed, jump and fly pieces change a runner that touches them. A trigger call or a
 * real physics contact reaches the effector, which finds the runner behind the collider and hands
 * the change to that runner's systems; the result is read from the follower's speed or the height
 * of the movement container. The changes take time, so the tests run the engine between the touch
 * and the check. A runner must be fully wired before it goes active, which MakeRunner takes care
 * of.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "interactables/Effectors/FlyEffector.h"
#include "interactables/Effectors/JumpEffector.h"
#include "interactables/Effectors/SpeedEffector.h"
#include "interactables/PieceFixture.h"
#include "platform/physics/Rigidbody.h"
#include "runner/Runner.h"
#include "runner/Systems/BaseMovementSystem.h"
#include "runner/Systems/FlySystem.h"
#include "runner/Systems/JumpSystem.h"
#include "runner/Systems/SpeedSystem.h"

namespace interactables_tests {
namespace {

using Vantorel::RunnerGenerator::BaseMovementSystem;
using Vantorel::RunnerGenerator::FlyEffector;
using Vantorel::RunnerGenerator::FlySystem;
using Vantorel::RunnerGenerator::JumpEffector;
using Vantorel::RunnerGenerator::JumpSystem;
using Vantorel::RunnerGenerator::Runner;
using Vantorel::RunnerGenerator::SpeedEffector;
using Vantorel::RunnerGenerator::SpeedSystem;
using Operator = SpeedEffector::Operator;

// A runner as the systems expect it: follower on the root (held still: tests move the root),
// a movement container, the three systems, and a kinematic body with a box tagged "Runner".
struct TestRunner {
    Runner* runner;
    rt::PathFollower* follower;
    rt::Collider* collider;
    rt::Object* movement;
};

class EffectorTest : public PieceFixture {
protected:
    // The move speed is static and so shared by the runners of a test. It is what the Original
    // operator returns and what a speed change recovers to, and it is set here to give the tests a
    // known 7.5.
    void SetUp() override {
        PieceFixture::SetUp();
        BaseMovementSystem::Set_m_MoveSpeed(7.5f);
    }

    // Builds the runner under an inactive root, so that no component starts before the references
    // between them are set. _speed is the follower's current speed, which may differ from the
    // shared move speed of 7.5.
    TestRunner MakeRunner(float _speed) {
        rt::Object* root = rt::Object::create("Runner");
        root->set_active(false);
        root->set_layer(rt::layer_from_name("Runner"));
        root->set_tag("Runner");
        auto* runner = root->add_component<Runner>();
        auto* follower = root->add_component<rt::PathFollower>();
        // Switched off, the follower does not move the root, but its speed field still holds the
        // value that the speed system changes and the tests read.
        follower->set_enabled(false);
        follower->speed = _speed;
        // Kinematic, so that physics does not push the runner and its place is decided by the
        // transform alone.
        root->add_component<rt::Rigidbody>()->set_kinematic(true);
        auto* collider = root->add_component<rt::BoxCollider>();
        rt::Object* movement = rt::Object::create("Movement", *root);
        rt::Object* systems = rt::Object::create("Systems", *root);
        auto* speed = systems->add_component<SpeedSystem>();
        speed->m_AccelerationSpeed = 2.0f;
        speed->m_MinSpeed = 1.0f;
        speed->m_MaxSpeed = 30.0f;
        auto* jump = systems->add_component<JumpSystem>();
        jump->m_JumpSpeed = 4.0f;
        auto* fly = systems->add_component<FlySystem>();
        fly->m_JumpSpeed = 4.0f;
        // These references are set before the root goes active, since the systems take what they
        // need from the runner at the start.
        runner->m_PathFollower = follower;
        runner->m_MovementContainer = movement;
        runner->m_SpeedSystem = speed;
        runner->m_JumpSystem = jump;
        runner->m_FlySystem = fly;
        root->set_active(true);
        Frames(1);  // the systems read the runner before their first frame
        return {runner, follower, collider, movement};
    }
};

TEST_F(EffectorTest, SpeedOperatorsTable) {
    struct Case {
        Operator op;
        float expected;
    };
    // Current speed 10, the side's speed 2; Original is the runner speed, 7.5 here.
    const std::vector<Case> cases = {
        {Operator::Add, 12.0f},           {Operator::Subtract, 8.0f}, {Operator::Multiply, 20.0f},
        {Operator::Divide, 5.0f},         {Operator::Equality, 2.0f}, {Operator::Original, 7.5f},
        {static_cast<Operator>(9), 0.0f},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(SpeedEffector::Apply(c.op, 10.0f, 2.0f), c.expected)
            << "operator " << static_cast<int>(c.op);
}

TEST_F(EffectorTest, EnterAndExitChangeTheSpeedAndLeavingPutsTheStateBack) {
    TestRunner r = MakeRunner(10.0f);
    auto* effector = MakePiece<SpeedEffector>();
    // Without single interaction the colliders stay on and an exit can set the state back to None,
    // which the second half of this test depends on.
    effector->m_SingleInteraction = false;
    effector->m_EffectDuration = 1.0f;
    effector->m_OperatorEnter = Operator::Divide;
    effector->m_SpeedEnter = 2.0f;
    effector->m_ContinuousEnter = true;
    effector->m_OperatorExit = Operator::Add;
    effector->m_SpeedExit = 4.0f;
    effector->m_ContinuousExit = false;
    Counted exitFeedback = MakePlayer("Exit");
    effector->m_InteractionExitFeedback = exitFeedback.player;
    effector->object().set_active(true);

    effector->on_trigger_enter(*r.collider);
    EXPECT_EQ(effector->m_State, PieceState::Interacted);
    // The wait covers the effect duration of 1 s. An entry that was not continuous would be on its
    // way back to 7.5 by then.
    m_Engine->seconds(1.0f);
    EXPECT_FLOAT_EQ(r.follower->speed, 5.0f) << "halved, and kept: the entry is continuous";

    effector->on_trigger_exit(*r.collider);
    EXPECT_EQ(effector->m_State, PieceState::None);
    EXPECT_EQ(*exitFeedback.plays, 1);
    // Long enough to reach the new speed, but short of the point where the recovery begins.
    m_Engine->seconds(0.6f);
    EXPECT_FLOAT_EQ(r.follower->speed, 9.0f) << "5 + 4";
    // The exit is not continuous, so after the effect duration the speed goes from 9 back to the
    // move speed, not to the 5 it had before the exit.
    m_Engine->seconds(1.0f + 0.6f);
    EXPECT_FLOAT_EQ(r.follower->speed, 7.5f) << "the exit recovers to the runner speed";

    // A second exit changes the speed again though the state is already None.
    effector->on_trigger_exit(*r.collider);
    // The feedback belongs to the change of state, so it does not play again, while the speed
    // still goes from 7.5 to 7.5 + 4 = 11.5.
    EXPECT_EQ(*exitFeedback.plays, 1);
    m_Engine->seconds(0.6f);
    EXPECT_FLOAT_EQ(r.follower->speed, 11.5f);

    // Something that is not the runner leaves nothing changed.
    effector->on_trigger_enter(*r.collider);
    // The entry has just set the state to Interacted; an exit by a collider with another layer and
    // tag must not clear it.
    effector->on_trigger_exit(MakeOther("Default", "Untagged"));
    EXPECT_EQ(effector->m_State, PieceState::Interacted);
}

TEST_F(EffectorTest, AColliderWithoutARunnerOnlyMakesTheBaseInteraction) {
    auto* effector = MakePiece<JumpEffector>();
    effector->m_JumpHeight = 2.0f;
    effector->object().set_active(true);
    // The layer and tag are those of a runner, so the piece accepts the touch, but there is no
    // Runner component to lift. The state and the collider must change all the same, without a
    // failure on the absent runner.
    effector->on_trigger_enter(MakeOther("Runner", "Runner", "Stranger"));
    EXPECT_EQ(effector->m_State, PieceState::Interacted);
    EXPECT_FALSE(effector->m_Colliders[0]->enabled());
}

TEST_F(EffectorTest, JumpLandsAfterItsDurationAndFlightWithoutRecoverStaysUp) {
    TestRunner jumper = MakeRunner(7.5f);
    auto* jump = MakePiece<JumpEffector>();
    jump->m_JumpHeight = 2.0f;
    jump->m_EffectDuration = 0.5f;
    jump->object().set_active(true);
    jump->on_trigger_enter(*jumper.collider);
    // Within the 0.5 s duration: the container is already at full height and has not started down.
    m_Engine->seconds(0.4f);
    // The height is read from the movement container, because a jump lifts that child and leaves
    // the root on its path.
    EXPECT_FLOAT_EQ(jumper.movement->transform().local_position().y, 2.0f);
    m_Engine->seconds(1.5f);
    EXPECT_FLOAT_EQ(jumper.movement->transform().local_position().y, 0.0f);

    TestRunner flyer = MakeRunner(7.5f);
    auto* fly = MakePiece<FlyEffector>();
    fly->m_JumpHeight = 3.0f;
    fly->m_EffectDuration = 0.5f;
    fly->m_Recover = false;
    fly->object().set_active(true);
    fly->on_trigger_enter(*flyer.collider);
    // Six times the effect duration, so a flight that recovered would be down again. With
    // m_Recover off, the height and the flying animation both stay.
    m_Engine->seconds(3.0f);
    EXPECT_FLOAT_EQ(flyer.movement->transform().local_position().y, 3.0f);
    EXPECT_EQ(flyer.runner->m_AnimState, Runner::AnimationState::Flying);
}

// The runner's kinematic body carried through the trigger by its transform, as its path
// follower does: the physics step raises one enter and one exit.
TEST_F(EffectorTest, ARunnerMovedThroughTheTriggerInteractsOnce) {
    for (bool single : {true, false}) {
        SCOPED_TRACE(single ? "single interaction" : "colliders stay on");
        TestRunner r = MakeRunner(10.0f);
        r.runner->object().transform().set_position({0.0f, 0.5f, -6.0f});
        auto* effector = MakePiece<SpeedEffector>({0.0f, 0.0f, 0.0f});
        effector->m_SingleInteraction = single;
        effector->m_OperatorEnter = Operator::Add;
        effector->m_SpeedEnter = 5.0f;
        effector->m_ContinuousEnter = true;
        effector->m_OperatorExit = Operator::Equality;
        effector->m_SpeedExit = 10.0f;
        effector->m_ContinuousExit = true;
        auto* box = effector->object().get_component<rt::BoxCollider>();
        // The trigger reaches from z -0.5 to 0.5 and from y 0 to 3, so the runner at y 0.5 goes
        // through it.
        box->set_size({4.0f, 3.0f, 1.0f});
        box->set_center({0.0f, 1.5f, 0.0f});
        int interactions = 0;
        effector->OnInteractionAction.Add([&interactions] { ++interactions; });
        effector->object().set_active(true);

        float fastest = 0.0f;
        // 120 steps of 0.125 make 15 units, from z -6 to z 9. A step is much shorter than the
        // trigger is deep, so the runner cannot jump over it between two frames.
        for (int frame = 0; frame < 120; ++frame) {
            rt::Transform& t = r.runner->object().transform();
            t.set_position(t.position() + rt::Vec3{0.0f, 0.0f, 0.125f});
            Frames(1);
            // The exit sets the speed back to 10, so the final speed would not show the boost of
            // 5; the highest value on the way does.
            fastest = std::max(fastest, r.follower->speed);
        }
        EXPECT_GT(r.runner->object().transform().position().z, 6.0f);
        EXPECT_EQ(interactions, 1);
        EXPECT_GT(fastest, 10.0f) << "the entry sped the runner up";
        // With its colliders on it heard the exit and is ready again; otherwise it stays touched.
        EXPECT_EQ(effector->m_State, single ? PieceState::Interacted : PieceState::None);
        // Both are switched off so that the next round, which uses the same places, has just its
        // own runner and effector in contact.
        r.runner->object().set_active(false);
        effector->object().set_active(false);
    }
}

}  // namespace
}  // namespace interactables_tests

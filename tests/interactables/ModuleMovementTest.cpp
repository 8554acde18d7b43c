/*
 * Tests how a movement module carries its piece: the sideways swing, the forward run with its
 * limit, and what starts and stops them. Make builds an active piece with one action; the tests
 * step frames, raise an interaction, a hit or the finish event, and read the piece's position. The
 * start type decides whether movement begins on activation or waits for a hit.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/Events.h"
#include "interactables/ModuleDamageable.h"
#include "interactables/ModuleMovement.h"
#include "interactables/PieceFixture.h"

namespace interactables_tests {
namespace {

using Vantorel::Game::ModuleDamageable;
using Vantorel::Game::ModuleMovement;
using Action = ModuleMovement::ActionProperty::Action;
using StartType = ModuleMovement::StartType;

class ModuleMovementTest : public PieceFixture {
protected:
    ModuleMovement* Make(rt::Vec3 _position, Action _action, StartType _start = StartType::Enable) {
        Interactable* piece = MakePiece(_position);
        // A damageable module so hits reach the movement module.
        piece->object().add_component<ModuleDamageable>();
        auto* module = piece->object().add_component<ModuleMovement>();
        module->m_StartType = _start;
        ModuleMovement::ActionProperty action;
        action.m_Action = _action;
        module->m_ActionList.push_back(action);
        // The start type and the action list have to be in place before this, since an Enable
        // start needs no further call to set off.
        piece->object().set_active(true);
        return module;
    }
    static rt::Vec3 At(const ModuleMovement* _module) {
        return _module->interactable->transform().position();
    }
    // The event is not aimed at one piece: it reaches every module that listens for it.
    void Finish() { Vantorel::Managers::EventManager::TriggerEvent(Vantorel::Events::OnFinish); }
};

TEST_F(ModuleMovementTest, SidesSwingInMirrorImageAndTheMiddleCountsAsLeft) {
    Frames(3);  // the swing reads game time: start away from zero
    // MoveVertical swings along X here while Z stays fixed. Sine is odd, so opposite directions
    // give opposite X at the same game time.
    ModuleMovement* right = Make({1.5f, 0.0f, 10.0f}, Action::MoveVertical);
    ModuleMovement* left = Make({-1.5f, 0.0f, 10.0f}, Action::MoveVertical);
    ModuleMovement* middle = Make({0.0f, 0.0f, 10.0f}, Action::MoveVertical);
    float lowest = 0.0f;
    for (int frame = 0; frame < 60; ++frame) {
        Frames(1);
        EXPECT_NEAR(At(right).x, -At(left).x, 1e-4f) << "frame " << frame;
        EXPECT_FLOAT_EQ(At(right).z, 10.0f);
        lowest = std::min(lowest, At(middle).x);
    }
    // Early on sin(t·speed·dir) is below zero for dir −1: a left piece heads for −X first.
    EXPECT_LT(lowest, -0.5f);
    EXPECT_LE(std::abs(At(right).x), 3.5f);
}

TEST_F(ModuleMovementTest, ForwardStopsAtItsDistance) {
    ModuleMovement* module = Make({2.0f, 0.0f, 5.0f}, Action::MoveForward);
    // From z = 5, 3 × 0.5 brings the piece to 6.5; the tolerance of 0.1 is about two frames of
    // 0.05.
    m_Engine->seconds(0.5f);
    EXPECT_NEAR(At(module).z, 6.5f, 0.1f);  // 3 units per second
    // The run of 3 units ends at z = 8 after one second, so 2.5 seconds in all would show a piece
    // that failed to stop.
    m_Engine->seconds(2.0f);
    EXPECT_GE(At(module).z, 8.0f);
    EXPECT_LT(At(module).z, 8.0f + 0.1f) << "at most one step past its distance";
    EXPECT_FLOAT_EQ(At(module).x, 2.0f);
}

TEST_F(ModuleMovementTest, ATouchedPieceStopsAfterOneLastStep) {
    ModuleMovement* module = Make({0.0f, 0.0f, 0.0f}, Action::MoveForward);
    Frames(5);
    module->interactable->OnInteraction(MakeOther("Runner", "Runner"));
    Frames(1);  // the step that sees the new state
    // Z is taken after that last step; taken before it, the comparison would fail even on a
    // correct stop.
    const float z = At(module).z;
    Frames(10);
    EXPECT_FLOAT_EQ(At(module).z, z);
}

TEST_F(ModuleMovementTest, TheFinishStopsEveryPieceAndOnlyADamageStartRestarts) {
    ModuleMovement* onEnable = Make({1.0f, 0.0f, 0.0f}, Action::MoveForward);
    ModuleMovement* onDamage = Make({-1.0f, 0.0f, 0.0f}, Action::MoveForward, StartType::Damage);
    Frames(5);
    EXPECT_TRUE(onEnable->m_isActive);
    EXPECT_FALSE(onDamage->m_isActive);
    EXPECT_FLOAT_EQ(At(onDamage).z, 0.0f) << "waits for its first hit";

    Hit(*onDamage->interactable, 1.0f);
    Frames(5);
    EXPECT_GT(At(onDamage).z, 0.0f);

    Finish();
    EXPECT_FALSE(onEnable->m_isActive);
    EXPECT_FALSE(onDamage->m_isActive);
    // Positions are kept from the moment of the finish, so both the stop and the later restart are
    // measured against them.
    const float zEnable = At(onEnable).z, zDamage = At(onDamage).z;
    Frames(10);
    EXPECT_FLOAT_EQ(At(onEnable).z, zEnable);
    EXPECT_FLOAT_EQ(At(onDamage).z, zDamage);

    // After the finish a hit starts the damage-started piece again, never the other.
    Hit(*onEnable->interactable, 1.0f);
    // Both pieces get the same hit, so the start type alone explains why one stays and the other
    // moves on.
    Hit(*onDamage->interactable, 1.0f);
    Frames(10);
    EXPECT_FLOAT_EQ(At(onEnable).z, zEnable);
    EXPECT_GT(At(onDamage).z, zDamage);
}

}  // namespace
}  // namespace interactables_tests

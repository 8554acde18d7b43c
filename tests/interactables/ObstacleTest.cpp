/*
 * Tests obstacles with a runner, game and level in place: touches, bullets and the enemy's look. A
 * touch is made by walking the runner's collider through the piece, and its outcome, a knock-back
 * or a completed game, depends on whether the finish event was raised before. Hits spend the
 * health module's value, and the tests follow that into the piece's state, the label's flag, the
 * health bar and the animator.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/EventManager.h"
#include "core/Events.h"
#include "interactables/InteractableHealthIndicator.h"
#include "interactables/LevelPieceFixture.h"
#include "interactables/ModuleDamageable.h"
#include "interactables/Obstacles/Obstacle.h"
#include "interactables/Obstacles/ObstacleEnemy.h"
#include "interactables/Obstacles/ObstacleHexagon.h"
#include "interactables/Obstacles/ObstacleSpeeder.h"
#include "platform/animation/AnimatorController.h"
#include "shooting/Bullet.h"

namespace interactables_tests {
namespace {

using Vantorel::Game::ModuleDamageable;
using Vantorel::RunnerGenerator::Obstacle;
using Vantorel::RunnerGenerator::ObstacleEnemy;
using Vantorel::RunnerGenerator::ObstacleHexagon;
using Vantorel::RunnerGenerator::ObstacleSpeeder;
using EnemyType = ObstacleEnemy::Type;

class ObstacleTest : public LevelPieceFixture {
protected:
    // Callers finish the setup, such as an animator or a label, and then activate the piece
    // themselves.
    template <class T>
    T* MakeObstacle(float _maxHealth = 10.0f) {
        T* piece = MakePiece<T>({}, "Obstacle");
        // The type of piece depends on T, so the call needs the template keyword to parse.
        auto* module = piece->object().template add_component<ModuleDamageable>();
        module->m_HealhType = ModuleDamageable::HealthType::Health;
        module->m_MaxHealth = _maxHealth;
        return piece;
    }

    // An animator with the enemy's "State" parameter on a child of the enemy.
    rt::Animator* AddAnimator(ObstacleEnemy& _enemy) {
        auto* controller = Engine().assets().create<rt::AnimatorController>("EnemyTest");
        rt::AnimatorParameter state;
        state.name = "State";
        state.type = rt::ParameterType::Int;
        controller->parameters.push_back(state);
        rt::AnimatorState pose;
        pose.name = "Pose";  // no clip: holds the pose
        controller->states.push_back(pose);
        rt::Object* model = rt::Object::create("Model", _enemy.object());
        auto* animator = model->add_component<rt::Animator>();
        animator->set_controller(controller);
        _enemy.m_Animator = animator;
        _enemy.m_Renderer = model->add_component<rt::MeshRenderer>();
        return animator;
    }
};

// Every kind, touched while playing and after the finish line.
TEST_F(ObstacleTest, ATouchKnocksBackDuringPlayAndCompletesAfterTheFinish) {
    // The makers are stored as functions so that each pass gets a new obstacle, built only after
    // the runner and game have been reset.
    const std::vector<std::pair<const char*, std::function<Obstacle*()>>> kinds = {
        {"Obstacle", [this] { return MakeObstacle<Obstacle>(); }},
        {"ObstacleEnemy", [this] { return MakeObstacle<ObstacleEnemy>(); }},
        {"ObstacleHexagon", [this] { return MakeObstacle<ObstacleHexagon>(); }},
        {"ObstacleSpeeder", [this] { return MakeObstacle<ObstacleSpeeder>(); }},
    };
    for (const auto& [name, make] : kinds) {
        for (bool finished : {false, true}) {
            SCOPED_TRACE(std::string(name) + (finished ? " after the finish" : " in play"));
            // Direction and runner state are reset before the finish event, so the reset cannot
            // undo what the event does.
            m_Follower->direction = rt::PathDirection::Forward;
            m_Runner->m_State = Runner::State::Shooter;
            if (finished)
                Vantorel::Managers::EventManager::TriggerEvent(Vantorel::Events::OnFinish);
            // Playing is set after the event, so a Completed state found below was caused by the
            // touch. It also replaces the Completed left by an earlier pass.
            m_Game->m_State = GameState::Playing;
            Obstacle* obstacle = make();
            obstacle->object().set_active(true);
            Frames(1);
            // The count is not reset between passes, so only the difference tells what this touch
            // did.
            const int knocks = m_Runner->m_JumpBackCount;
            // The walk takes 13 steps and 2 more frames, a quarter of a second at 60 frames a
            // second, so the backward direction can be read before the restore waited for further
            // down.
            WalkThrough(0.0f);
            EXPECT_EQ(obstacle->m_State, PieceState::Interacted);
            EXPECT_EQ(m_Follower->direction == rt::PathDirection::Backward, !finished);
            EXPECT_EQ(m_Runner->m_JumpBackCount - knocks, finished ? 0 : 1);
            EXPECT_EQ(m_Game->m_State == GameState::Completed, finished);
            // The obstacles all stand at the origin, so an old one left active would be in the way
            // of the next walk.
            obstacle->object().set_active(false);
            m_Engine->seconds(1.1f);  // the knock-back's restore
        }
    }
}

TEST_F(ObstacleTest, BulletsSpendHealthAndArePutAway) {
    ObstacleHexagon* hexagon = MakeObstacle<ObstacleHexagon>(10.0f);
    rt::Object* labelObject = rt::Object::create("Label", hexagon->object());
    auto* indicator = labelObject->add_component<Vantorel::UI::InteractableHealthIndicator>();
    hexagon->m_HealthIndicator = indicator;
    hexagon->object().set_active(true);
    Play();
    Bullet& bullet = MakeBullet(4.0f);
    EXPECT_FALSE(indicator->hitted);
    hexagon->Damage(bullet, {});
    EXPECT_FALSE(bullet.object().active_self());
    EXPECT_TRUE(indicator->hitted) << "the label eases from now on";
    EXPECT_EQ(hexagon->m_ModuleDamageable->m_Health, 6.0f);
    // The bullet left 10 − 4 = 6, so this hit brings health to exactly 0, which is already enough
    // to break the piece.
    Hit(*hexagon, 6.0f);
    EXPECT_EQ(hexagon->m_State, PieceState::Broken);
    EXPECT_FALSE(hexagon->m_Colliders.front()->enabled());
}

TEST_F(ObstacleTest, AnEnemyAimsTurnedShowsItsHealthAndDiesOnTheNextFrame) {
    struct Case {
        EnemyType type;
        float yaw;
    };
    for (const Case& c :
         std::vector<Case>{{EnemyType::Standing, 0.0f}, {EnemyType::Aiming, 60.0f}}) {
        SCOPED_TRACE(static_cast<int>(c.type));
        ObstacleEnemy* enemy = MakeObstacle<ObstacleEnemy>(10.0f);
        enemy->m_Type = c.type;
        rt::Animator* animator = AddAnimator(*enemy);
        enemy->object().set_active(true);
        Frames(1);
        // The turn is read on the model that holds the animator, not on the enemy's own transform.
        EXPECT_NEAR(animator->transform().local_euler_angles().y, c.yaw, 1e-3f);
        EXPECT_EQ(animator->get_int("State"), static_cast<int>(c.type));
        const float* bar = enemy->m_Renderer->property_block().find_float("_Percent");
        ASSERT_NE(bar, nullptr);
        // _Percent is not a share from 0 to 1. The three values checked fit −2 + 5 × share: 3 at
        // 10 of 10, 0.5 at 5 of 10 and −2 with none left.
        EXPECT_FLOAT_EQ(*bar, 3.0f) << "full bar";
        Play();
        Hit(*enemy, 5.0f);
        EXPECT_FLOAT_EQ(*enemy->m_Renderer->property_block().find_float("_Percent"), 0.5f);
        Hit(*enemy, 5.0f);
        EXPECT_EQ(enemy->m_State, PieceState::Broken);
        EXPECT_EQ(enemy->m_Type, EnemyType::Death);
        EXPECT_FLOAT_EQ(*enemy->m_Renderer->property_block().find_float("_Percent"), -2.0f);
        // The type changes within the hit itself, while the animator still holds the number from
        // its last update.
        EXPECT_EQ(animator->get_int("State"), static_cast<int>(c.type)) << "until the next frame";
        Frames(1);
        EXPECT_EQ(animator->get_int("State"), static_cast<int>(EnemyType::Death));
        enemy->object().set_active(false);
    }
}

}  // namespace
}  // namespace interactables_tests

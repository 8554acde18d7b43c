#pragma once
// The character the player steers: carried along the level's path by the follower on its root,
// its systems (on descendants) add steering, speed changes, jumps and flights.
//
//     Runner                 Runner + PathFollower (moves and turns the root along the path)
//       Movement             m_MovementContainer: local X = side offset, local Y = height
//         Rotation           m_RotationContainer: local yaw = steering tilt
//           Body ...         the model (its Animator reads "AnimState")
//
// Reached by everyone else through LevelManager::m_Runner.

#include <cstdint>
#include <vector>

#include "core/EventParams.h"
#include "platform/Runtime.h"
#include "platform/animation/Animator.h"

namespace Vantorel::RunnerGenerator {

class BaseMovementSystem;
class HorizontalMovementSystem;
class SpeedSystem;
class JumpSystem;
class FlySystem;
class RunnerShooterController;

class Runner : public rt::Component {
public:
    enum class State : std::int32_t { Shooter = 0, Simulation = 1, Finish = 2 };
    enum class AnimationState : std::int32_t {
        Idle = 0,
        Walking = 1,
        Running = 2,
        Death = 3,
        Jumping = 4,
        Flying = 5,
        Falling = 6,
        Landing = 7,
        Dance = 8,
    };

    // The animator parameter that carries m_AnimState.
    static constexpr const char* kAnimStateParameter = "AnimState";

    State m_State = State::Shooter;
    AnimationState m_AnimState = AnimationState::Idle;
    float m_OffsetY = 0.0f;
    float m_OffsetZ = 0.0f;
    rt::Ref<rt::PathFollower> m_PathFollower;
    rt::Ref<rt::Object> m_MovementContainer;
    rt::Ref<rt::Object> m_RotationContainer;
    rt::Ref<rt::VirtualCamera> m_VCamStart;
    rt::Ref<rt::VirtualCamera> m_VCamShooter;
    rt::Ref<rt::VirtualCamera> m_VCamFinish;
    rt::Ref<rt::VirtualCamera> m_VCamGrinder;
    rt::Ref<RunnerShooterController> m_RunnerShooterController;
    std::vector<rt::Ref<rt::Renderer>> m_Renderers;
    rt::Ref<BaseMovementSystem> m_MovementSystem;
    rt::Ref<HorizontalMovementSystem> m_HorizontalMovementSystem;
    rt::Ref<SpeedSystem> m_SpeedSystem;
    rt::Ref<JumpSystem> m_JumpSystem;
    rt::Ref<FlySystem> m_FlySystem;
    // The model's animator; none: the first one below the runner.
    rt::Ref<rt::Animator> m_Animator;
    float m_CurrentFireRate = 0.0f;  // run-time only, kept by the grinder area
    int m_JumpBackCount = 0;         // run-time only: knock-backs taken, for the run summary

    void OnPlayStart(const Managers::EventParams* _params);
    void OnPlayEnd(const Managers::EventParams* _params);
    void OnSimulationEnter(const Managers::EventParams* _params);
    void OnSimulationExit(const Managers::EventParams* _params);
    void OnFinish(const Managers::EventParams* _params);

    void StartMove();
    void StopMove(AnimationState _animationState);
    void StopIdle();
    void Die();
    void Win();
    void ChangeAnimation(AnimationState _state);
    void SetState(State _state);
    void UpdateSplineSettings();
    // Knock-back from an obstacle: a second backwards along the path while jumping.
    void JumpBack();
    static constexpr float kJumpBackSeconds = 1.0f;

    // The gun; none when the runner has none.
    RunnerShooterController* GetShooter() const { return m_RunnerShooterController.get(); }
    // The level manager's runner; none without a level or a runner.
    static Runner* Find();
    // The gun of the level manager's runner; none without a level, a runner or a gun.
    static RunnerShooterController* FindShooter();

    void on_enabled() override;
    void on_disabled() override;
    void on_started() override;
    void on_frame() override;

    static void Reflect(rt::Fields<Runner>& f);

private:
    void PushAnimState();

    int m_ShownAnimState = -1;  // the value the animator last got
};

}  // namespace Vantorel::RunnerGenerator

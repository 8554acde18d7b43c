#pragma once
// Base of the runner's movement system: starts and stops the path follower.

#include "platform/Runtime.h"

namespace Vantorel::RunnerGenerator {

class Runner;

class BaseMovementSystem : public rt::Component {
public:
    bool m_Active = false;  // true while the runner moves under the player's control
    rt::Ref<rt::PathFollower> m_PathFollower;
    rt::Ref<rt::Object> m_MovementContainer;
    rt::Ref<rt::Object> m_RotationContainer;
    rt::Ref<Runner> m_Runner;

    // The remote runner speed (7.5 when no remote variables are loaded).
    static float m_MoveSpeed();
    static void Set_m_MoveSpeed(float _speed);

    void on_started() override { Setup(); }
    void on_frame() override {}
    virtual void Setup();
    virtual void StartMove();
    virtual void StopMove();

    static void Reflect(rt::Fields<BaseMovementSystem>&) {}
};

}  // namespace Vantorel::RunnerGenerator

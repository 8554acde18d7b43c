/*
 * Starts and stops the runner by setting the path follower's speed together with m_Active.
 * StartMove reads the speed from the remote variables at each call, or takes the built-in default
 * without them.
 */
#include "runner/Systems/BaseMovementSystem.h"

#include "data/Remote/RemoteVariables.h"
#include "runner/Runner.h"
#include "runner/RunnerRamp.h"

namespace Vantorel::RunnerGenerator {

using Data::Remote::RemoteVariables;

float BaseMovementSystem::m_MoveSpeed() {
    if (RemoteVariables* remote = RemoteVariables::Instance())
        return remote->m_Parameters.m_RunnerSpeed;
    return Data::Remote::Parameters{}.m_RunnerSpeed;
}

void BaseMovementSystem::Set_m_MoveSpeed(float _speed) {
    // Without remote variables the new speed is dropped.
    if (RemoteVariables* remote = RemoteVariables::Instance())
        remote->m_Parameters.m_RunnerSpeed = _speed;
}

void BaseMovementSystem::Setup() {
    m_Active = false;
    // The links come first: StopMove needs the follower to set its speed to 0.
    FindRunnerLinks(object(), {m_Runner, m_PathFollower, m_MovementContainer, m_RotationContainer});
    StopMove();
}

void BaseMovementSystem::StartMove() {
    if (rt::PathFollower* follower = m_PathFollower.get()) follower->speed = m_MoveSpeed();
    m_Active = true;
}

void BaseMovementSystem::StopMove() {
    if (rt::PathFollower* follower = m_PathFollower.get()) follower->speed = 0.0f;
    m_Active = false;
}

}  // namespace Vantorel::RunnerGenerator

/*
 * Works out a new speed from the path follower's current one on entry and again on exit, then
 * hands it to the runner's speed system. Both sides share Apply, each with its own operator and
 * operand.
 */
#include "interactables/Effectors/SpeedEffector.h"

#include "runner/Runner.h"
#include "runner/Systems/BaseMovementSystem.h"
#include "runner/Systems/SpeedSystem.h"

namespace Vantorel::RunnerGenerator {

namespace {
// With no follower the speed counts as 0, so Add gives just the operand.
float CurrentSpeed(const Runner& _runner) {
    const rt::PathFollower* follower = _runner.m_PathFollower.get();
    return follower ? follower->speed : 0.0f;
}
}  // namespace

// With current 10 and operand 5, Add gives 15, Subtract 5, Multiply 50, Divide 2 and Equality 5;
// Original ignores both.
float SpeedEffector::Apply(Operator _operator, float _current, float _speed) {
    switch (_operator) {
        case Operator::Add:
            return _current + _speed;
        case Operator::Subtract:
            return _current - _speed;
        case Operator::Multiply:
            return _current * _speed;
        case Operator::Divide:
            return _current / _speed;
        case Operator::Equality:
            return _speed;
        case Operator::Original:
            return BaseMovementSystem::m_MoveSpeed();  // the remote runner speed
    }
    // Reached only when the operator holds a value outside the enum.
    return 0.0f;
}

float SpeedEffector::GetEnterSpeed(const Runner& _runner) const {
    return Apply(m_OperatorEnter, CurrentSpeed(_runner), m_SpeedEnter);
}

float SpeedEffector::GetExitSpeed(const Runner& _runner) const {
    return Apply(m_OperatorExit, CurrentSpeed(_runner), m_SpeedExit);
}

void SpeedEffector::OnInteraction(rt::Collider& _collider) {
    Interactable::OnInteraction(_collider);
    Runner* runner = FindRunner(_collider);
    if (!runner) return;
    if (SpeedSystem* speed = runner->m_SpeedSystem.get())
        speed->ChangeSpeed(GetEnterSpeed(*runner), m_EffectDuration, !m_ContinuousEnter);
}

// Exit starts from the speed at that moment, not the one before entry: at 15, Subtract 5 gives 10.
void SpeedEffector::OnExitInteraction(rt::Collider& _collider) {
    BaseEffector::OnExitInteraction(_collider);
    Runner* runner = FindRunner(_collider);
    if (!runner) return;
    if (SpeedSystem* speed = runner->m_SpeedSystem.get())
        speed->ChangeSpeed(GetExitSpeed(*runner), m_EffectDuration, !m_ContinuousExit);
}

}  // namespace Vantorel::RunnerGenerator

/*
 * Moves the runner's speed and height over several frames with coroutines. The motions rest on
 * DoRamp, which feeds a growing time value to a callback; RampFollowerSpeed and RampHeight turn
 * that value into a speed or a height, and the sequences chain such ramps with waits and, for
 * jumps and flights, animation states. The runner is held as a ref and checked again after a wait,
 * because it can disappear while a routine is suspended.
 */
#include "runner/RunnerRamp.h"

#include <algorithm>

#include "core/Logger.h"
#include "runner/Systems/BaseMovementSystem.h"

namespace Vantorel::RunnerGenerator {

rt::Routine DoRamp(float _rate, std::function<void(float)> _apply) {
    float time = 0.0f;
    // The rate must be above 0 for the loop to end. At rate 2 and 0.02 seconds a frame, time grows
    // by 0.04: 1.04 and 1.08 are both applied as 1, and 1.12 ends the ramp.
    while (time < kRampEnd) {
        _apply(std::clamp(time, 0.0f, 1.0f));
        time += _rate * rt::Time::delta_time();
        co_await rt::EndOfFrame{};
    }
}

rt::Routine RampFollowerSpeed(rt::Ref<rt::PathFollower> _follower, float _rate, float _target) {
    if (!_follower) co_return;
    // Taken once, so the steps share one start: from 7.5 to 10, half way gives 8.75.
    const float start = _follower->speed;
    rt::Routine ramp = DoRamp(_rate, [_follower, start, _target](float _t) {
        if (rt::PathFollower* f = _follower.get()) f->speed = start + (_target - start) * _t;
    });
    co_await ramp;
}

rt::Routine SpeedChangeSequence(float _target, float _duration, bool _recover,
                                std::function<rt::Routine(float)> _ramp) {
    rt::Routine to = _ramp(_target);
    co_await to;
    if (!_recover) co_return;
    co_await rt::WaitSeconds{_duration};
    // The runner speed itself, even outside the limits.
    rt::Routine back = _ramp(BaseMovementSystem::m_MoveSpeed());
    co_await back;
}

void SetContainerHeight(rt::Object* _container, float _current, float _target, float _time) {
    if (!_container) return;
    // The position is read first so that X, the side offset, survives; only Y is replaced.
    rt::Vec3 p = _container->transform().local_position();
    p.y = _current + (_target - _current) * std::clamp(_time, 0.0f, 1.0f);
    _container->transform().set_local_position(p);
}

rt::Routine RampHeight(rt::Ref<rt::Object> _container, float _rate, float _target,
                       std::function<void(float, float, float)> _apply) {
    if (!_container) co_return;
    const float from = _container->transform().local_position().y;
    rt::Routine ramp =
        DoRamp(_rate, [&_apply, from, _target](float _t) { _apply(from, _target, _t); });
    co_await ramp;
}

rt::Routine JumpSequence(rt::Ref<Runner> _runner, float _height, float _duration,
                         std::function<rt::Routine(float)> _rampTo) {
    if (!_runner || !_runner->m_MovementContainer) co_return;
    const Runner::AnimationState saved = _runner->m_AnimState;
    _runner->m_AnimState = Runner::AnimationState::Jumping;
    rt::Routine rise = _rampTo(_height);
    co_await rise;
    if (_runner) _runner->m_AnimState = Runner::AnimationState::Flying;
    co_await rt::WaitSeconds{_duration};
    if (_runner) _runner->m_AnimState = Runner::AnimationState::Landing;
    rt::Routine fall = _rampTo(0.0f);
    co_await fall;
    if (_runner) _runner->m_AnimState = saved;
}

rt::Routine FlightSequence(rt::Ref<Runner> _runner, float _height, float _duration, bool _recover,
                           Runner::AnimationState& _saved,
                           std::function<rt::Routine(float)> _rampTo) {
    if (!_runner) co_return;
    // _saved refers to the caller's variable, which must outlive the routine.
    _saved = _runner->m_AnimState;
    // The sign of _height decides, not the present height: going from 5 down to 2 still counts as
    // rising.
    const bool rising = _height > 0.0f;
    _runner->m_AnimState =
        rising ? Runner::AnimationState::Jumping : Runner::AnimationState::Landing;
    rt::Routine move = _rampTo(_height);
    co_await move;
    if (_runner) _runner->m_AnimState = rising ? Runner::AnimationState::Flying : _saved;
    // Without recovery the runner stays at _height and _duration is unused.
    if (!_recover) co_return;
    co_await rt::WaitSeconds{_duration};
    if (_runner) _runner->m_AnimState = Runner::AnimationState::Landing;
    rt::Routine land = _rampTo(0.0f);
    co_await land;
    if (_runner) _runner->m_AnimState = _saved;
}

void FindRunnerLinks(rt::Object& _self, RunnerLinks _links) {
    Runner* runner = _self.get_component_in_parent<Runner>();
    // _links holds references, so this writes into the caller's own field. Without a runner that
    // field is cleared, while the other three links keep what they had.
    _links.runner.reset(runner);
    if (!runner) {
        Core::Logger::LogWarning(_self.name(), "no Runner on this object or above it");
        return;
    }
    _links.follower = runner->m_PathFollower;
    _links.movement = runner->m_MovementContainer;
    _links.rotation = runner->m_RotationContainer;
}

}  // namespace Vantorel::RunnerGenerator

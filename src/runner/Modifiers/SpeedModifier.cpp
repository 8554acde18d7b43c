#include "runner/Modifiers/SpeedModifier.h"

#include <algorithm>

#include "runner/RunnerRamp.h"
#include "runner/Systems/BaseMovementSystem.h"

namespace Vantorel::RunnerGenerator {

void SpeedModifier::SpeedUp() {
    StartModify(ModifierParams{{"Speed", 10.0f}, {"Duration", 2.0f}}, {});
}

void SpeedModifier::SpeedDown() {
    StartModify(ModifierParams{{"Speed", 1.0f}, {"Duration", 2.0f}}, {});
}

void SpeedModifier::StartModify(float _speed, float _duration, std::function<void()> _callback) {
    StartModify(ModifierParams{{"Speed", _speed}, {"Duration", _duration}}, std::move(_callback));
}

rt::Routine SpeedModifier::DOModify(ModifierParams _params, std::function<void()> _callback) {
    const float speed = ParamFloat(_params, "Speed");
    const float duration = ParamFloat(_params, "Duration");
    co_await DOModifySpeed(std::max(m_MinSpeed, std::min(speed, m_MaxSpeed)));
    if (m_Recover) {
        co_await rt::WaitSeconds{duration};
        co_await DOModifySpeed(BaseMovementSystem::m_MoveSpeed());
    }
    if (_callback) _callback();
}

rt::Routine SpeedModifier::DOModifySpeed(float targetSpeed) {
    rt::Ref<rt::PathFollower> follower = m_PathFollower;
    if (!follower) co_return;
    const float start = follower->speed;
    rt::Routine ramp = DoRamp(m_AccelerationSpeed, [follower, start, targetSpeed](float _t) {
        if (rt::PathFollower* f = follower.get()) f->speed = start + (targetSpeed - start) * _t;
    });
    co_await ramp;
}

}  // namespace Vantorel::RunnerGenerator

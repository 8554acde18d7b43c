/*
 * Changes the path follower's speed for a modifier: DOModify limits the requested speed and
 * SpeedChangeSequence ramps to it through DOModifySpeed, then waits and ramps back to the runner
 * speed if m_Recover is set.
 */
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
    // Only the requested speed is limited: with the default fields 25 becomes 20 and -3 becomes 0.
    rt::Routine change =
        SpeedChangeSequence(std::max(m_MinSpeed, std::min(speed, m_MaxSpeed)), duration, m_Recover,
                            [this](float _to) { return DOModifySpeed(_to); });
    co_await change;
    if (_callback) _callback();
}

rt::Routine SpeedModifier::DOModifySpeed(float targetSpeed) {
    // Hands the ramp routine on without awaiting it, so this is a plain function and not a
    // coroutine.
    return RampFollowerSpeed(m_PathFollower, m_AccelerationSpeed, targetSpeed);
}

}  // namespace Vantorel::RunnerGenerator

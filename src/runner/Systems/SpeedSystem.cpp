/*
 * Runs speed changes as a coroutine: ChangeSpeed starts DChangeSpeed, which limits the request and
 * lets SpeedChangeSequence drive the ramps through the virtual DOModifySpeed.
 */
#include "runner/Systems/SpeedSystem.h"

#include <algorithm>

#include "runner/RunnerRamp.h"
#include "runner/Systems/BaseMovementSystem.h"

namespace Vantorel::RunnerGenerator {

void SpeedSystem::ChangeSpeed(float speed, float duration, bool recover,
                              std::function<void()> callback) {
    start_routine(DChangeSpeed(speed, duration, recover, std::move(callback)), "DChangeSpeed");
}

// With the default limits 0 and 20, a request for 25 ramps to 20 and one for -3 to 0. The callback
// is held by value, so it survives the waits.
rt::Routine SpeedSystem::DChangeSpeed(float speed, float duration, bool recover,
                                      std::function<void()> callback) {
    // max/min rather than clamp: limits authored the wrong way round must not trap a request.
    rt::Routine change =
        SpeedChangeSequence(std::max(m_MinSpeed, std::min(speed, m_MaxSpeed)), duration, recover,
                            [this](float _to) { return DOModifySpeed(_to); });
    co_await change;
    if (callback) callback();
}

rt::Routine SpeedSystem::DOModifySpeed(float targetSpeed) {
    return RampFollowerSpeed(m_PathFollower, m_AccelerationSpeed, targetSpeed);
}

}  // namespace Vantorel::RunnerGenerator

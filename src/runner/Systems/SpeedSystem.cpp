#include "runner/Systems/SpeedSystem.h"

#include <algorithm>

#include "runner/RunnerRamp.h"
#include "runner/Systems/BaseMovementSystem.h"

namespace Vantorel::RunnerGenerator {

void SpeedSystem::ChangeSpeed(float speed, float duration, bool recover,
                              std::function<void()> callback) {
    start_routine(DChangeSpeed(speed, duration, recover, std::move(callback)), "DChangeSpeed");
}

rt::Routine SpeedSystem::DChangeSpeed(float speed, float duration, bool recover,
                                      std::function<void()> callback) {
    // max/min rather than clamp: limits authored the wrong way round must not trap a request.
    co_await DOModifySpeed(std::max(m_MinSpeed, std::min(speed, m_MaxSpeed)));
    if (recover) {
        co_await rt::WaitSeconds{duration};
        // The runner speed itself, even outside the limits.
        co_await DOModifySpeed(BaseMovementSystem::m_MoveSpeed());
    }
    if (callback) callback();
}

rt::Routine SpeedSystem::DOModifySpeed(float targetSpeed) {
    rt::Ref<rt::PathFollower> follower = m_PathFollower;
    if (!follower) co_return;
    const float start = follower->speed;
    rt::Routine ramp = DoRamp(m_AccelerationSpeed, [follower, start, targetSpeed](float _t) {
        if (rt::PathFollower* f = follower.get()) f->speed = start + (targetSpeed - start) * _t;
    });
    co_await ramp;
}

}  // namespace Vantorel::RunnerGenerator

/*
 * Runs a jump as a coroutine. Both Jump calls lead to DOJump, which gives JumpSequence the runner
 * and a function that ramps the container to a requested height; the ramp's steps come back
 * through the virtual ApplyHeight.
 */
#include "runner/Systems/JumpSystem.h"

#include "runner/Runner.h"
#include "runner/RunnerRamp.h"

namespace Vantorel::RunnerGenerator {

void JumpSystem::Jump() {
    Jump(m_JumpHeight, m_JumpDuration, {});
}

void JumpSystem::Jump(float height, float duration, std::function<void()> callback) {
    start_routine(DOJump(height, duration, std::move(callback)), "DOJump");
}

rt::Routine JumpSystem::DOJump(float height, float duration, std::function<void()> callback) {
    // Without a runner or container the routine ends here, and the callback is not called.
    if (!m_Runner || !m_MovementContainer) co_return;
    rt::Routine jump = JumpSequence(m_Runner, height, duration, [this](float _to) {
        return RampHeight(
            m_MovementContainer, m_JumpSpeed, _to,
            [this](float _from, float _target, float _t) { ApplyHeight(_from, _target, _t); });
    });
    co_await jump;
    if (callback) callback();
}

void JumpSystem::ApplyHeight(float currentHeight, float targetHeight, float time) {
    SetContainerHeight(m_MovementContainer.get(), currentHeight, targetHeight, time);
}

}  // namespace Vantorel::RunnerGenerator

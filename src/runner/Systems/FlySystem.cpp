/*
 * Lifts the runner into the air and brings it down: the Fly overloads and Land start one routine,
 * DOFly, which lets FlightSequence drive the height through DOJumpAndLand and ApplyHeight.
 */
#include "runner/Systems/FlySystem.h"

#include "runner/Runner.h"
#include "runner/RunnerRamp.h"

namespace Vantorel::RunnerGenerator {

void FlySystem::Fly() {
    // Without recovery the runner stays up until another call brings it down, so m_JumpDuration
    // has no effect here.
    Fly(m_JumpHeight, m_JumpDuration, false, {});
}

void FlySystem::Land() {
    // Height 0 takes the descent branch of FlightSequence.
    Fly(0.0f, 0.0f, false, {});
}

void FlySystem::Fly(float height, float duration, bool recover, std::function<void()> callback) {
    start_routine(DOFly(height, duration, recover, std::move(callback)), "DOFly");
}

rt::Routine FlySystem::DOFly(float height, float duration, bool recover,
                             std::function<void()> callback) {
    if (!m_Runner) co_return;
    // Local to the coroutine, so it lives as long as the flight that refers to it.
    Runner::AnimationState saved = Runner::AnimationState::Idle;
    rt::Routine flight = FlightSequence(m_Runner, height, duration, recover, saved,
                                        [this](float _to) { return DOJumpAndLand(_to); });
    co_await flight;
    if (callback) callback();
}

rt::Routine FlySystem::DOJumpAndLand(float height) {
    rt::Routine ramp =
        RampHeight(m_MovementContainer, m_JumpSpeed, height,
                   [this](float _from, float _to, float _t) { ApplyHeight(_from, _to, _t); });
    co_await ramp;
}

void FlySystem::ApplyHeight(float currentHeight, float targetHeight, float time) {
    SetContainerHeight(m_MovementContainer.get(), currentHeight, targetHeight, time);
}

}  // namespace Vantorel::RunnerGenerator

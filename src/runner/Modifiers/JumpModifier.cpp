/*
 * Runs a jump for a modifier: DOModify unpacks height and duration, DOJump passes them to
 * JumpSequence with a ramp built from RampHeight, and ApplyHeight writes each step to the movement
 * container. JumpSequence calls that ramp twice, once for the rise and once for the fall.
 */
#include "runner/Modifiers/JumpModifier.h"

#include "runner/Runner.h"
#include "runner/RunnerRamp.h"

namespace Vantorel::RunnerGenerator {

void JumpModifier::StartModify(float _jumpHeight, float _duration,
                               std::function<void()> _callback) {
    StartModify(ModifierParams{{"Height", _jumpHeight}, {"Duration", _duration}},
                std::move(_callback));
}

rt::Routine JumpModifier::DOModify(ModifierParams _params, std::function<void()> _callback) {
    const float height = ParamFloat(_params, "Height");
    const float duration = ParamFloat(_params, "Duration");
    co_await DOJump(height, duration);
    // Also reached when DOJump ends early for want of a runner or container.
    if (_callback) _callback();
}

rt::Routine JumpModifier::DOJump(float height, float duration) {
    if (!m_Runner || !m_MovementContainer) co_return;
    rt::Routine jump = JumpSequence(m_Runner, height, duration, [this](float _to) {
        return RampHeight(
            m_MovementContainer, m_JumpSpeed, _to,
            [this](float _from, float _target, float _t) { ApplyHeight(_from, _target, _t); });
    });
    co_await jump;
}

void JumpModifier::ApplyHeight(float currentHeight, float targetHeight, float time) {
    SetContainerHeight(m_MovementContainer.get(), currentHeight, targetHeight, time);
}

}  // namespace Vantorel::RunnerGenerator

/*
 * Runs a timed flight for a modifier: the values travel as named parameters, DOModify reads them
 * back and gives FlightSequence its own DOFly as the height ramp, and each step of that ramp
 * reaches the movement container through ApplyHeight. An override of DOFly or ApplyHeight changes
 * the motion but not the order of animation states.
 */
#include "runner/Modifiers/FlyModifier.h"

#include "runner/RunnerRamp.h"

namespace Vantorel::RunnerGenerator {

void FlyModifier::StartModify(float _flyHeight, float _duration, bool _recover,
                              std::function<void()> _callback) {
    StartModify(
        ModifierParams{{"Height", _flyHeight}, {"Duration", _duration}, {"Recover", _recover}},
        std::move(_callback));
}

rt::Routine FlyModifier::DOModify(ModifierParams _params, std::function<void()> _callback) {
    // The keys must match the ones StartModify packs.
    const float height = ParamFloat(_params, "Height");
    const float duration = ParamFloat(_params, "Duration");
    const bool recover = ParamBool(_params, "Recover");
    // Without a runner the routine ends here and the callback is not called.
    if (!m_Runner) co_return;
    // Kept in the field, so a flight that starts while another is up puts back the older state.
    rt::Routine flight = FlightSequence(m_Runner, height, duration, recover, m_LastState,
                                        [this](float _to) { return DOFly(_to); });
    co_await flight;
    if (_callback) _callback();
}

rt::Routine FlyModifier::DOFly(float height) {
    rt::Routine ramp =
        RampHeight(m_MovementContainer, m_JumpSpeed, height,
                   [this](float _from, float _to, float _t) { ApplyHeight(_from, _to, _t); });
    co_await ramp;
}

void FlyModifier::ApplyHeight(float currentHeight, float targetHeight, float time) {
    SetContainerHeight(m_MovementContainer.get(), currentHeight, targetHeight, time);
}

}  // namespace Vantorel::RunnerGenerator

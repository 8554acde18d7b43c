#include "runner/Modifiers/FlyModifier.h"

#include <algorithm>

#include "runner/RunnerRamp.h"

namespace Vantorel::RunnerGenerator {

void FlyModifier::StartModify(float _flyHeight, float _duration, bool _recover,
                              std::function<void()> _callback) {
    StartModify(
        ModifierParams{{"Height", _flyHeight}, {"Duration", _duration}, {"Recover", _recover}},
        std::move(_callback));
}

rt::Routine FlyModifier::DOModify(ModifierParams _params, std::function<void()> _callback) {
    const float height = ParamFloat(_params, "Height");
    const float duration = ParamFloat(_params, "Duration");
    const bool recover = ParamBool(_params, "Recover");
    rt::Ref<Runner> runner = m_Runner;
    if (!runner) co_return;
    // Kept in the field, so a flight that starts while another is up puts back the older state.
    m_LastState = runner->m_AnimState;
    if (height > 0.0f) {
        runner->m_AnimState = Runner::AnimationState::Jumping;
        co_await DOFly(height);
        if (runner) runner->m_AnimState = Runner::AnimationState::Flying;
    } else {
        runner->m_AnimState = Runner::AnimationState::Landing;
        co_await DOFly(height);
        if (runner) runner->m_AnimState = m_LastState;
    }
    if (!recover) {
        if (_callback) _callback();
        co_return;
    }
    co_await rt::WaitSeconds{duration};
    if (runner) runner->m_AnimState = Runner::AnimationState::Landing;
    co_await DOFly(0.0f);
    if (runner) runner->m_AnimState = m_LastState;
    if (_callback) _callback();
}

rt::Routine FlyModifier::DOFly(float height) {
    if (!m_MovementContainer) co_return;
    const float from = m_MovementContainer->transform().local_position().y;
    rt::Routine ramp =
        DoRamp(m_JumpSpeed, [this, from, height](float _t) { ApplyHeight(from, height, _t); });
    co_await ramp;
}

void FlyModifier::ApplyHeight(float currentHeight, float targetHeight, float time) {
    rt::Object* container = m_MovementContainer.get();
    if (!container) return;
    rt::Vec3 p = container->transform().local_position();
    p.y = currentHeight + (targetHeight - currentHeight) * std::clamp(time, 0.0f, 1.0f);
    container->transform().set_local_position(p);
}

}  // namespace Vantorel::RunnerGenerator

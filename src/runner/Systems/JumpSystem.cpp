#include "runner/Systems/JumpSystem.h"

#include <algorithm>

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
    rt::Ref<Runner> runner = m_Runner;
    if (!runner || !m_MovementContainer) co_return;
    const Runner::AnimationState saved = runner->m_AnimState;
    runner->m_AnimState = Runner::AnimationState::Jumping;

    float from = m_MovementContainer->transform().local_position().y;
    rt::Routine rise =
        DoRamp(m_JumpSpeed, [this, from, height](float _t) { ApplyHeight(from, height, _t); });
    co_await rise;

    if (runner) runner->m_AnimState = Runner::AnimationState::Flying;
    co_await rt::WaitSeconds{duration};

    if (runner) runner->m_AnimState = Runner::AnimationState::Landing;
    if (m_MovementContainer) {
        from = m_MovementContainer->transform().local_position().y;
        rt::Routine fall =
            DoRamp(m_JumpSpeed, [this, from](float _t) { ApplyHeight(from, 0.0f, _t); });
        co_await fall;
    }

    if (runner) runner->m_AnimState = saved;
    if (callback) callback();
}

void JumpSystem::ApplyHeight(float currentHeight, float targetHeight, float time) {
    rt::Object* container = m_MovementContainer.get();
    if (!container) return;
    rt::Vec3 p = container->transform().local_position();
    p.y = currentHeight + (targetHeight - currentHeight) * std::clamp(time, 0.0f, 1.0f);
    container->transform().set_local_position(p);
}

}  // namespace Vantorel::RunnerGenerator

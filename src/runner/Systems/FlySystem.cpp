#include "runner/Systems/FlySystem.h"

#include <algorithm>

#include "runner/Runner.h"
#include "runner/RunnerRamp.h"

namespace Vantorel::RunnerGenerator {

void FlySystem::Fly() {
    Fly(m_JumpHeight, m_JumpDuration, false, {});
}

void FlySystem::Land() {
    Fly(0.0f, 0.0f, false, {});
}

void FlySystem::Fly(float height, float duration, bool recover, std::function<void()> callback) {
    start_routine(DOFly(height, duration, recover, std::move(callback)), "DOFly");
}

rt::Routine FlySystem::DOFly(float height, float duration, bool recover,
                             std::function<void()> callback) {
    rt::Ref<Runner> runner = m_Runner;
    if (!runner) co_return;
    const Runner::AnimationState saved = runner->m_AnimState;
    if (height > 0.0f) {
        runner->m_AnimState = Runner::AnimationState::Jumping;
        co_await DOJumpAndLand(height);
        if (runner) runner->m_AnimState = Runner::AnimationState::Flying;
    } else {
        runner->m_AnimState = Runner::AnimationState::Landing;
        co_await DOJumpAndLand(height);
        if (runner) runner->m_AnimState = saved;
    }
    if (!recover) {
        if (callback) callback();
        co_return;
    }
    co_await rt::WaitSeconds{duration};
    if (runner) runner->m_AnimState = Runner::AnimationState::Landing;
    co_await DOJumpAndLand(0.0f);
    if (runner) runner->m_AnimState = saved;
    if (callback) callback();
}

rt::Routine FlySystem::DOJumpAndLand(float height) {
    if (!m_MovementContainer) co_return;
    const float from = m_MovementContainer->transform().local_position().y;
    rt::Routine ramp =
        DoRamp(m_JumpSpeed, [this, from, height](float _t) { ApplyHeight(from, height, _t); });
    co_await ramp;
}

void FlySystem::ApplyHeight(float currentHeight, float targetHeight, float time) {
    rt::Object* container = m_MovementContainer.get();
    if (!container) return;
    rt::Vec3 p = container->transform().local_position();
    p.y = currentHeight + (targetHeight - currentHeight) * std::clamp(time, 0.0f, 1.0f);
    container->transform().set_local_position(p);
}

}  // namespace Vantorel::RunnerGenerator

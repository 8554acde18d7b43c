#pragma once
// Lifts the runner's movement container to a height, holds it there and lands it.

#include <functional>

#include "runner/Systems/BaseRunnerSystem.h"

namespace Vantorel::RunnerGenerator {

class JumpSystem : public BaseRunnerSystem {
public:
    float m_JumpSpeed = 2.0f;  // ramp rate per second
    float m_JumpHeight = 2.0f;
    float m_JumpDuration = 0.5f;

    void Jump();
    virtual void Jump(float height, float duration, std::function<void()> callback = {});
    virtual rt::Routine DOJump(float height, float duration, std::function<void()> callback);
    virtual void ApplyHeight(float currentHeight, float targetHeight, float time);

    static void Reflect(rt::Fields<JumpSystem>& f) {
        f.include<BaseRunnerSystem>();
        f.field("m_JumpSpeed", &JumpSystem::m_JumpSpeed);
        f.field("m_JumpHeight", &JumpSystem::m_JumpHeight);
        f.field("m_JumpDuration", &JumpSystem::m_JumpDuration);
    }
};

}  // namespace Vantorel::RunnerGenerator

#pragma once
// Lifts the runner and keeps it up until told to land (or, with recover, for a while).

#include <functional>

#include "runner/Systems/BaseRunnerSystem.h"

namespace Vantorel::RunnerGenerator {

class FlySystem : public BaseRunnerSystem {
public:
    float m_JumpHeight = 3.0f;
    float m_JumpDuration = 2.0f;
    float m_JumpSpeed = 2.0f;  // ramp rate per second

    void Setup() override { BaseRunnerSystem::Setup(); }
    void Fly();
    // Back to the ground, keeping the animation state the runner had.
    void Land();
    virtual void Fly(float height, float duration, bool recover,
                     std::function<void()> callback = {});
    virtual rt::Routine DOFly(float height, float duration, bool recover,
                              std::function<void()> callback);
    virtual rt::Routine DOJumpAndLand(float height);
    virtual void ApplyHeight(float currentHeight, float targetHeight, float time);

    static void Reflect(rt::Fields<FlySystem>& f) {
        f.include<BaseRunnerSystem>();
        f.field("m_JumpHeight", &FlySystem::m_JumpHeight);
        f.field("m_JumpDuration", &FlySystem::m_JumpDuration);
        f.field("m_JumpSpeed", &FlySystem::m_JumpSpeed);
    }
};

}  // namespace Vantorel::RunnerGenerator

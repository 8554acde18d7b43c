#pragma once
// Eases the path follower's speed to a new value and, when asked, back to the runner speed.

#include <functional>

#include "runner/Systems/BaseRunnerSystem.h"

namespace Vantorel::RunnerGenerator {

class SpeedSystem : public BaseRunnerSystem {
public:
    float m_AccelerationSpeed = 1.0f;  // ramp rate per second
    float m_MaxSpeed = 20.0f;          // limits of a requested speed
    float m_MinSpeed = 0.0f;

    // Ramps to `speed` clamped to the limits; with `recover`, holds `duration` seconds and
    // ramps back to the runner speed (unclamped). The callback runs at the end.
    virtual void ChangeSpeed(float speed, float duration, bool recover,
                             std::function<void()> callback = {});
    virtual rt::Routine DChangeSpeed(float speed, float duration, bool recover,
                                     std::function<void()> callback);
    virtual rt::Routine DOModifySpeed(float targetSpeed);

    static void Reflect(rt::Fields<SpeedSystem>& f) {
        f.include<BaseRunnerSystem>();
        f.field("m_AccelerationSpeed", &SpeedSystem::m_AccelerationSpeed);
        f.field("m_MaxSpeed", &SpeedSystem::m_MaxSpeed);
        f.field("m_MinSpeed", &SpeedSystem::m_MinSpeed);
    }
};

}  // namespace Vantorel::RunnerGenerator

/*
 * Holds the settings of a speed change and lets a subclass replace its ramp.
 */
#pragma once

#include "runner/Modifiers/BaseModifier.h"

namespace Vantorel::RunnerGenerator {

class SpeedModifier : public BaseModifier {
public:
    // When false the new speed stays and the duration has no effect.
    bool m_Recover = true;
    // Ramp rate per second, not speed per second: at 1 a change takes about a second to arrive,
    // from 7.5 to 10 as from 7.5 to 20.
    float m_AccelerationSpeed = 1.0f;
    float m_MaxSpeed = 20.0f;
    float m_MinSpeed = 0.0f;

    using BaseModifier::StartModify;
    void SpeedUp();
    void SpeedDown();
    // The using line above keeps the base overload from being hidden by this one.
    void StartModify(float _speed, float _duration, std::function<void()> _callback = {});
    rt::Routine DOModify(ModifierParams _params, std::function<void()> _callback) override;
    virtual rt::Routine DOModifySpeed(float targetSpeed);

    static void Reflect(rt::Fields<SpeedModifier>& f) {
        f.include<BaseModifier>();
        f.field("m_Recover", &SpeedModifier::m_Recover);
        f.field("m_AccelerationSpeed", &SpeedModifier::m_AccelerationSpeed);
        f.field("m_MaxSpeed", &SpeedModifier::m_MaxSpeed);
        f.field("m_MinSpeed", &SpeedModifier::m_MinSpeed);
        f.method("SpeedUp", &SpeedModifier::SpeedUp);
        f.method("SpeedDown", &SpeedModifier::SpeedDown);
    }
};

}  // namespace Vantorel::RunnerGenerator

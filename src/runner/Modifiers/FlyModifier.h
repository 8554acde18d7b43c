#pragma once

#include "runner/Modifiers/BaseModifier.h"
#include "runner/Runner.h"

namespace Vantorel::RunnerGenerator {

class FlyModifier : public BaseModifier {
public:
    float m_JumpSpeed = 2.0f;
    // The state a flight puts back; kept between flights.
    Runner::AnimationState m_LastState = Runner::AnimationState::Running;

    using BaseModifier::StartModify;
    void StartModify(float _flyHeight, float _duration, bool _recover,
                     std::function<void()> _callback = {});
    rt::Routine DOModify(ModifierParams _params, std::function<void()> _callback) override;
    // Ramps the height from where it is to `height`.
    virtual rt::Routine DOFly(float height);
    virtual void ApplyHeight(float currentHeight, float targetHeight, float time);

    static void Reflect(rt::Fields<FlyModifier>& f) {
        f.include<BaseModifier>();
        f.field("m_JumpSpeed", &FlyModifier::m_JumpSpeed);
        f.field("m_LastState", &FlyModifier::m_LastState);
    }
};

}  // namespace Vantorel::RunnerGenerator

/*
 * Declares a jump modifier whose motion can be changed by overriding the jump routine or the
 * single height step.
 */
#pragma once

#include "runner/Modifiers/BaseModifier.h"

namespace Vantorel::RunnerGenerator {

class JumpModifier : public BaseModifier {
public:
    // Ramp rate per second, not height per second: at 2 the rise reaches its height after about
    // 0.5 seconds, however high it is.
    float m_JumpSpeed = 2.0f;

    using BaseModifier::StartModify;
    void StartModify(float _jumpHeight, float _duration, std::function<void()> _callback = {});
    rt::Routine DOModify(ModifierParams _params, std::function<void()> _callback) override;
    virtual rt::Routine DOJump(float height, float duration);
    virtual void ApplyHeight(float currentHeight, float targetHeight, float time);

    static void Reflect(rt::Fields<JumpModifier>& f) {
        f.include<BaseModifier>();
        f.field("m_JumpSpeed", &JumpModifier::m_JumpSpeed);
    }
};

}  // namespace Vantorel::RunnerGenerator

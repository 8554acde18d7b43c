#pragma once
// Lifts the runner to a height for the duration, then lands it.

#include "interactables/Effectors/BaseEffector.h"

namespace Vantorel::RunnerGenerator {

class JumpEffector : public BaseEffector {
public:
    float m_JumpHeight = 0.0f;

    void OnInteraction(rt::Collider& _collider) override;

    static void Reflect(rt::Fields<JumpEffector>& f) {
        f.include<BaseEffector>();
        f.field("m_JumpHeight", &JumpEffector::m_JumpHeight);
    }
};

}  // namespace Vantorel::RunnerGenerator

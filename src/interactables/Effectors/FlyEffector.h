#pragma once
// Lifts the runner to a height; with m_Recover it lands after the duration, without it the
// runner stays up until something else brings it down.

#include "interactables/Effectors/BaseEffector.h"

namespace Vantorel::RunnerGenerator {

class FlyEffector : public BaseEffector {
public:
    float m_JumpHeight = 0.0f;
    bool m_Recover = false;

    void OnInteraction(rt::Collider& _collider) override;

    static void Reflect(rt::Fields<FlyEffector>& f) {
        f.include<BaseEffector>();
        f.field("m_JumpHeight", &FlyEffector::m_JumpHeight);
        f.field("m_Recover", &FlyEffector::m_Recover);
    }
};

}  // namespace Vantorel::RunnerGenerator

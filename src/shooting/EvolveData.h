#pragma once
// One weapon form of the gun and the year from which it is the current one.

#include "platform/Runtime.h"
#include "shooting/BaseShooter.h"

namespace Vantorel::RunnerGenerator {

struct EvolveData {
    float m_TriggerValue = 1.0f;
    rt::Ref<BaseShooter> m_Shooter;

    static void Reflect(rt::Fields<EvolveData>& f) {
        f.field("m_TriggerValue", &EvolveData::m_TriggerValue);
        f.field("m_Shooter", &EvolveData::m_Shooter);
    }
};

}  // namespace Vantorel::RunnerGenerator

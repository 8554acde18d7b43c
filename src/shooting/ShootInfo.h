/*
 * Links one gun to three labels that on_frame refreshes; the gun is only declared ahead, since a
 * Ref member is all this header needs of it.
 */
#pragma once
// Debug readout of the gun's shot data.

#include "platform/Runtime.h"

namespace Vantorel::RunnerGenerator {

class RunnerShooterController;

class ShootInfo : public rt::Component {
public:
    rt::Ref<RunnerShooterController> m_RunnerShooterController;
    rt::Ref<rt::TextLabel> m_DamageText;
    rt::Ref<rt::TextLabel> m_FireRateText;
    rt::Ref<rt::TextLabel> m_RangeText;

    void on_frame() override;

    static void Reflect(rt::Fields<ShootInfo>& f);
};

}  // namespace Vantorel::RunnerGenerator

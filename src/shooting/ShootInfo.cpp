/*
 * Copies damage, fire rate and range from the linked gun's live record into three text labels once
 * per frame, and stops early when no gun is linked.
 */
#include "shooting/ShootInfo.h"

#include "shooting/RunnerShooterController.h"

namespace Vantorel::RunnerGenerator {

namespace {

// An unassigned label is skipped, so a readout may show just some of the numbers.
void Show(const rt::Ref<rt::TextLabel>& _label, float _value) {
    if (rt::TextLabel* label = _label.get()) label->set_text(rt::format_number(_value, "0.0"));
}

}  // namespace

void ShootInfo::Reflect(rt::Fields<ShootInfo>& f) {
    f.field("m_RunnerShooterController", &ShootInfo::m_RunnerShooterController);
    f.field("m_DamageText", &ShootInfo::m_DamageText);
    f.field("m_FireRateText", &ShootInfo::m_FireRateText);
    f.field("m_RangeText", &ShootInfo::m_RangeText);
}

// Polls, because the record sends no notice of its changes.
void ShootInfo::on_frame() {
    RunnerShooterController* gun = m_RunnerShooterController.get();
    if (!gun) return;
    Show(m_DamageText, gun->m_ShootData.m_Damage);
    Show(m_FireRateText, gun->m_ShootData.m_FireRate);
    Show(m_RangeText, gun->m_ShootData.m_Range);
}

}  // namespace Vantorel::RunnerGenerator

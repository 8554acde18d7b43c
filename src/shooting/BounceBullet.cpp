/*
 * Moves a grinder projectile through its stages, started by calls from outside and by the end
 * trigger. CheckTargetValue fixes the range that the count-up shows, and only the trigger changes
 * m_Value itself. Both flights animate the local position, so the parent decides where they land.
 * After the last flight the object is switched off.
 */
#include "shooting/BounceBullet.h"

#include <algorithm>

#include "runner/Runner.h"
#include "screws/Grinder.h"
#include "shooting/RunnerShooterController.h"

namespace Vantorel::RunnerGenerator {

namespace {

constexpr float kFlightTime = 0.5f;

// The grind value the grinder's end carries (nothing when it has no end component).
float GrindValueOf(const rt::Collider& _end) {
    const auto* end = _end.object().get_component_in_parent<Game::GrinderBulletEnd>();
    return end ? end->m_GrindValue : 0.0f;
}

}  // namespace

void BounceBullet::Reflect(rt::Fields<BounceBullet>& f) {
    f.field("m_Value", &BounceBullet::m_Value);
    f.field("m_MeshRenderer", &BounceBullet::m_MeshRenderer);
    f.field("m_ValueText", &BounceBullet::m_ValueText);
    f.field("m_Preset", &BounceBullet::m_Preset);
    f.field("m_BounceFeedbacks", &BounceBullet::m_BounceFeedbacks);
    f.field("m_TakeRewardFeedback", &BounceBullet::m_TakeRewardFeedback);
}

// Slots 0 and 1 count for 3.8 s, slots 2 and 3 for 2.8 s, and higher ones for 1.8 s, so the result
// is above zero and IE_CalculateValue can divide by it.
float BounceBullet::CountDuration(int _whichLayer) {
    if (_whichLayer <= 1) return 3.8f;
    if (_whichLayer <= 3) return 2.8f;
    return 1.8f;
}

void BounceBullet::on_started() {
    if (RunnerShooterController* gun = Runner::FindShooter()) {
        m_Gun.reset(gun);
        weaponTarget = gun->m_RewardsGrinderTarget;
        m_TextPooler = gun->m_RewardTextPoolerGrinder;
    }
}

// Must run before StartValueCalculating, which reads both ends of the range. With m_Value 10 and a
// grind value of 4 the label climbs from 10 to 14, while m_Value stays 10.
void BounceBullet::CheckTargetValue(float grindValue) {
    m_CurrentValue = m_Value;
    m_TargetValue = m_Value + grindValue;
}

void BounceBullet::GoToTarget(float delay) {
    start_routine(IE_GoTarget(delay));
}

void BounceBullet::StartValueCalculating() {
    start_routine(IE_CalculateValue(CountDuration(whichLayer)));
}

// The parent is changed before the routine starts, because the flight goes to the origin of
// whatever parent is set.
void BounceBullet::GoWeapon() {
    if (rt::Object* target = weaponTarget.get()) transform().set_parent(&target->transform(), true);
    start_routine(IE_GoWeaponTarget());
}

void BounceBullet::UpdateText() {
    if (rt::TextLabel* label = m_ValueText.get()) label->set_text(rt::format_number(m_Value, "G4"));
}

void BounceBullet::CheckColor() {
    Data::ApplyBandColor(m_MeshRenderer.get(), m_Preset.get(), m_Value);
}

void BounceBullet::on_trigger_enter(rt::Collider& _other) {
    if (!_other.object().compare_tag(kGrinderEndTag)) return;
    const float grindValue = GrindValueOf(_other);
    if (Plugins::Pool::ObjectPooler* pool = m_TextPooler.get()) {
        if (rt::Object* text = pool->GetPooledObject()) {
            text->set_active(true);  // the pool hands out a resting label
            if (rt::TextLabel* label = text->get_component<rt::TextLabel>())
                label->set_text("+" + rt::format_float(grindValue));
            rt::Object* target = weaponTarget.get();
            if (target && target->transform().child_count() > 0)
                text->transform().set_position(target->transform().child(0)->position());
        }
    }
    // The label and colour are refreshed after the sum, and the collider goes off so that the end
    // trigger cannot add its value a second time.
    m_Value += grindValue;
    UpdateText();
    CheckColor();
    if (rt::BoxCollider* box = get_component<rt::BoxCollider>()) box->set_enabled(false);
    if (rt::FeedbackPlayer* feedback = m_TakeRewardFeedback.get()) feedback->play();
    GoWeapon();
}

rt::Routine BounceBullet::IE_MoveToParentOrigin() {
    const rt::Vec3 from = transform().local_position();
    float elapsed = 0.0f;
    while (true) {
        elapsed += rt::Time::delta_time();
        transform().set_local_position(
            rt::lerp(from, rt::Vec3{}, std::clamp(elapsed / kFlightTime, 0.0f, 1.0f)));
        // Tested before the wait, so the caller continues in the same frame in which the origin is
        // reached.
        if (elapsed >= kFlightTime) break;
        co_await rt::NextFrame{};
    }
}

// The starting position is read after the delay, so moves made during the wait are respected.
rt::Routine BounceBullet::IE_GoTarget(float delay) {
    co_await rt::WaitSeconds{delay};
    co_await IE_MoveToParentOrigin();
}

rt::Routine BounceBullet::IE_CalculateValue(float duration) {
    const float startValue = m_CurrentValue;
    float elapsed = 0.0f;
    while (true) {
        elapsed += rt::Time::delta_time();
        // Interpolates from the fixed start value rather than the running one, which keeps the
        // climb linear: halfway from 10 to 14 it shows 12.
        m_CurrentValue =
            startValue + (m_TargetValue - startValue) * std::clamp(elapsed / duration, 0.0f, 1.0f);
        if (rt::TextLabel* label = m_ValueText.get())
            label->set_text(rt::format_number(m_CurrentValue, "F1"));
        if (elapsed >= duration) break;
        co_await rt::NextFrame{};
    }
}

rt::Routine BounceBullet::IE_GoWeaponTarget() {
    co_await IE_MoveToParentOrigin();
    if (RunnerShooterController* gun = m_Gun.get())
        if (rt::FeedbackPlayer* feedback = gun->m_TakeRewardGrinderFeedbacks.get())
            feedback->play();
    object().set_active(false);
}

}  // namespace Vantorel::RunnerGenerator

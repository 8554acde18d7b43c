/*
 * Swings an indicator between two points and turns the zone it enters into a bonus on the base
 * reward. Setup() hooks the trigger callback, writes the reward text and starts the routine; each
 * step moves the indicator, then refreshes the selector's contacts, whose entries reach
 * OnMultiplierChanged() through the emitter. The button handlers end the swing through m_IsWorking
 * and pass an amount to the listeners; the meter itself pays nothing. Disabling removes the
 * trigger callback, so Setup() has to run again before zones count.
 */
#include "ui/Completed/ChanceMeter.h"

#include "core/Data/PrettyValue.h"
#include "core/Utilities/Utilities.h"
#include "data/Remote/RemoteVariables.h"
#include "ui/UiCommon.h"

namespace Vantorel::UI {

using Data::Remote::RemoteVariables;

// Read at each swing step, so a changed parameter also alters a swing already running.
// RemoteVariables must exist by then.
float ChanceMeter::m_IndicatorSpeed() const {
    return RemoteVariables::Instance()->m_Parameters.m_ChanceMeterIndicatorSpeed;
}
// Writes the shared parameter, not a copy held by this meter, so other readers of it see the new
// speed too.
void ChanceMeter::Set_m_IndicatorSpeed(float _speed) {
    RemoteVariables::Instance()->m_Parameters.m_ChanceMeterIndicatorSpeed = _speed;
}
float ChanceMeter::m_BtnCollectShowDelay() const {
    return RemoteVariables::Instance()->m_Parameters.m_BtnCollectShowDelay;
}
void ChanceMeter::Set_m_BtnCollectShowDelay(float _seconds) {
    RemoteVariables::Instance()->m_Parameters.m_BtnCollectShowDelay = _seconds;
}

namespace {

// The bonus as a 64-bit count; a product past the range wraps instead of overflowing.
std::int64_t Times(std::int64_t _amount, std::int32_t _multiplier) {
    // Multiplying unsigned keeps the wrap defined, and the cast back restores the sign: 100 times
    // -1 still gives -100.
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(_amount) *
                                     static_cast<std::uint64_t>(std::int64_t{_multiplier}));
}

}  // namespace

std::string ChanceMeter::Amount(std::int64_t _amount) const {
    return m_PrettyValue ? Core::Data::PrettyValue::GetPrettyValue(_amount)
                         : std::to_string(_amount);
}

void ChanceMeter::Setup(std::int64_t _reward) {
    // Only the container depends on the build kind; the steps below run in a Prototype build too.
    if (rt::Object* container = m_Container.get())
        container->set_active(CurrentProductionType() != Data::ProductionType::Prototype);
    if (Core::CollisionEmitter* emitter = m_SelectorCollisionEmitter.get()) {
        // Assigned rather than added, so a repeated Setup() leaves one callback. It holds a plain
        // this and relies on on_disabled() to clear it.
        emitter->onTriggerEnter2D = [this](rt::Collider2D& _collider, rt::Object& _object) {
            OnMultiplierChanged(_collider, _object);
        };
    }
    rt::Ref<rt::Object> collect;
    if (Core::UI::CoreButton* button = m_BtnCollect.get()) collect.reset(&button->object());
    if (collect) collect->set_active(false);
    if (rt::TextLabel* text = m_RewardText.get()) text->text = "+" + Amount(_reward);
    StartMeter(_reward);
    // Each set-up hides the button for its whole delay, whatever an earlier one still waits for.
    const int setup = ++m_SetupCount;
    // Example: with a 3 s delay, a second Setup() after 1 s raises m_SetupCount from 1 to 2. The
    // first call then finds 1 against 2 and does nothing, and the button appears 3 s after the
    // second.
    rt::Ref<ChanceMeter> self(this);
    Core::Utilities::Utilities::DelayedCall(m_BtnCollectShowDelay(), [self, setup, collect] {
        if (collect && self && self->m_SetupCount == setup) collect->set_active(true);
    });
}

void ChanceMeter::ShowReward(std::int64_t _reward) {
    // Stores the base without starting the swing. For 100 at the default multiplier of 2 the texts
    // read +100, 2 and, without m_PrettyValue, +200.
    m_BaseReward = _reward;
    if (rt::TextLabel* text = m_RewardText.get()) text->text = "+" + Amount(_reward);
    if (rt::TextLabel* text = m_RewardMultiplierText.get())
        text->text = std::to_string(m_SelectedMultiplyValue);
    if (rt::TextLabel* text = m_BonusRewardText.get())
        text->text = "+" + Amount(Times(_reward, m_SelectedMultiplyValue));
}

void ChanceMeter::StartMeter(std::int64_t _reward) {
    m_BaseReward = _reward;
    // Must be set before the routine starts, since DOIndicator() tests it first and would end at
    // once. The old routine is stopped explicitly because it shares this flag and would go on
    // swinging beside the new one.
    m_IsWorking = true;
    stop_routine(m_IndicatorRoutine);
    m_IndicatorRoutine = start_routine(DOIndicator(), "Indicator");
}

void ChanceMeter::StopMeter() {
    m_IsWorking = false;
}

rt::Routine ChanceMeter::DOIndicator() {
    float t = 0.0f;
    bool up = true;
    while (m_IsWorking) {
        // A step may carry t past an end; the direction turns on the next pass. At 1.03 with steps
        // of 0.04 it turns down and goes on to 0.99.
        if (t >= 1.0f)
            up = false;
        else if (t <= 0.0f)
            up = true;
        rt::Object* indicator = m_Indicator.get();
        rt::Object* from = m_StartPos.get();
        rt::Object* to = m_EndPos.get();
        if (indicator && from && to) {
            // Both ends are read anew at each step, so the swing follows them if they move. The
            // clamp holds the indicator between them while t overshoots.
            rt::Vec3 p =
                rt::lerp(from->transform().position(), to->transform().position(), rt::clamp01(t));
            p.y += m_IndicatorCurve.evaluate(t);
            indicator->transform().set_position(p);
            // Only after the move, so that the contacts are those of the new position.
            UpdateSelectorZone();
        }
        // At speed 0.5 a 0.02 s frame adds 0.01, so a sweep takes 100 frames, or 2 s. Progress
        // goes on even while the indicator or an end is unassigned.
        float step = rt::Time::delta_time() * m_IndicatorSpeed();
        t += up ? step : -step;
        co_await rt::NextFrame{};
    }
}

void ChanceMeter::UpdateSelectorZone() {
    Core::CollisionEmitter* emitter = m_SelectorCollisionEmitter.get();
    rt::Engine* engine = rt::Engine::current_or_null();
    if (!emitter || !engine) return;
    // An entry found here comes back through the emitter's callback, so m_SelectedMultiplyValue
    // may change during this call.
    if (const rt::Collider2D* selector = emitter->get_component<rt::Collider2D>())
        engine->ui().update_contacts_of(*selector);
}

void ChanceMeter::OnMultiplierChanged(rt::Collider2D& _collider, rt::Object&) {
    const Multiplier* zone = nullptr;
    for (const Multiplier& m : m_Multipliers) {
        if (m.m_Collider.get() == &_collider) {
            zone = &m;
            break;
        }
    }
    // A collider that belongs to no zone leaves the selection and the texts as they were. Should
    // two zones share a collider, the first in the list counts.
    if (!zone) return;
    // Set before the texts that are built from it: entering a zone of 5 with a base of 100 shows 5
    // and a bonus of 500.
    m_SelectedMultiplyValue = zone->m_Value;
    if (rt::TextLabel* text = m_RewardMultiplierText.get())
        text->text = std::to_string(m_SelectedMultiplyValue);
    if (rt::TextLabel* text = m_BonusRewardText.get())
        text->text = "+" + Amount(Times(m_BaseReward, m_SelectedMultiplyValue));
    if (rt::FeedbackPlayer* feedback = m_OnChangeValueFeedback.get()) feedback->play();
}

void ChanceMeter::OnBtnClickRewardClaim() {
    ReportDesignEvent("btn_rewardcalim_tapped");
    // Pay the zone the needle stands in as drawn, not the one the last physics step saw.
    if (m_IsWorking) UpdateSelectorZone();
    // Read before StopMeter() clears the flag; read afterwards, no tap could ever claim. The zone
    // update above comes earlier still, so the amount below uses the fresh multiplier.
    const bool swinging = m_IsWorking;
    StopMeter();
    if (swinging && onRewardClaimed.HasListeners())
        onRewardClaimed.Invoke(Times(m_BaseReward, m_SelectedMultiplyValue));
}

void ChanceMeter::OnBtnClickRewardCollect() {
    ReportDesignEvent("btn_rewardcollect_tapped");
    StopMeter();
    // Passes on the base reward without the multiplier, whether or not the meter was still
    // swinging.
    if (onRewardCollected.HasListeners()) onRewardCollected.Invoke(m_BaseReward);
}

void ChanceMeter::on_disabled() {
    if (Core::CollisionEmitter* emitter = m_SelectorCollisionEmitter.get())
        emitter->onTriggerEnter2D = nullptr;
}

// m_IsWorking, m_BaseReward and m_IndicatorRoutine are not listed; StartMeter() sets all three.
void ChanceMeter::Reflect(rt::Fields<ChanceMeter>& f) {
    f.field("m_Container", &ChanceMeter::m_Container);
    f.field("m_SelectorCollisionEmitter", &ChanceMeter::m_SelectorCollisionEmitter);
    f.field("m_Indicator", &ChanceMeter::m_Indicator);
    f.field("m_StartPos", &ChanceMeter::m_StartPos);
    f.field("m_EndPos", &ChanceMeter::m_EndPos);
    f.field("m_OnChangeValueFeedback", &ChanceMeter::m_OnChangeValueFeedback);
    f.field("m_BtnClaim", &ChanceMeter::m_BtnClaim);
    f.field("m_BtnCollect", &ChanceMeter::m_BtnCollect);
    f.field("m_RewardMultiplierText", &ChanceMeter::m_RewardMultiplierText);
    f.field("m_BonusRewardText", &ChanceMeter::m_BonusRewardText);
    f.field("m_RewardText", &ChanceMeter::m_RewardText);
    f.field("m_SelectedMultiplyValue", &ChanceMeter::m_SelectedMultiplyValue);
    f.field("m_Multipliers", &ChanceMeter::m_Multipliers);
    f.field("m_IndicatorCurve", &ChanceMeter::m_IndicatorCurve);
    f.field("m_PrettyValue", &ChanceMeter::m_PrettyValue);
    f.method("OnBtnClickRewardClaim", &ChanceMeter::OnBtnClickRewardClaim);
    f.method("OnBtnClickRewardCollect", &ChanceMeter::OnBtnClickRewardCollect);
}

}  // namespace Vantorel::UI

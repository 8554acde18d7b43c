#pragma once
// The chance meter of the completion screen: an indicator swings back and forth over a row
// of multiplier zones; the zone its selector last entered sets the multiplier of the bonus.
//
// The claim button stops the meter and claims the bonus, the base reward times the selected
// multiplier; it claims only while the meter swings, so a second tap claims nothing. The
// collect button stops it and collects the plain reward.

#include <cstdint>
#include <string>
#include <vector>

#include "core/CollisionEmitter.h"
#include "data/Incremental/IncrementalManager.h"
#include "platform/Runtime.h"
#include "platform/feedback/FeedbackPlayer.h"
#include "platform/ui/Collider2D.h"
#include "platform/ui/TextLabel.h"
#include "ui/Core/CoreButton.h"

namespace Vantorel::UI {

class ChanceMeter : public rt::Component {
public:
    // One zone: its collider and multiplier.
    struct Multiplier {
        rt::Ref<rt::Collider2D> m_Collider;
        std::int32_t m_Value = 1;

        static void Reflect(rt::Fields<Multiplier>& f) {
            f.field("m_Collider", &Multiplier::m_Collider);
            f.field("m_Value", &Multiplier::m_Value);
        }
    };
    using RewardNotification = IncrementalIdle::CallbackList<std::int64_t>;

    RewardNotification onRewardClaimed;
    RewardNotification onRewardCollected;
    rt::Ref<rt::Object> m_Container;
    rt::Ref<Core::CollisionEmitter> m_SelectorCollisionEmitter;
    rt::Ref<rt::Object> m_Indicator;
    rt::Ref<rt::Object> m_StartPos;
    rt::Ref<rt::Object> m_EndPos;
    rt::Ref<rt::FeedbackPlayer> m_OnChangeValueFeedback;
    rt::Ref<Core::UI::CoreButton> m_BtnClaim;
    rt::Ref<Core::UI::CoreButton> m_BtnCollect;
    rt::Ref<rt::TextLabel> m_RewardMultiplierText;
    rt::Ref<rt::TextLabel> m_BonusRewardText;
    rt::Ref<rt::TextLabel> m_RewardText;
    std::int32_t m_SelectedMultiplyValue = 2;
    std::vector<Multiplier> m_Multipliers;
    bool m_IsWorking = false;
    // Height added to the indicator by swing position (not clamped to the ends).
    rt::Curve m_IndicatorCurve;
    std::int64_t m_BaseReward = 0;
    bool m_PrettyValue = false;
    rt::RoutineHandle m_IndicatorRoutine;

    // Swing progress per second (1 is a full sweep); a remote parameter.
    float m_IndicatorSpeed() const;
    void Set_m_IndicatorSpeed(float _speed);
    // Seconds before the collect button appears; a remote parameter.
    float m_BtnCollectShowDelay() const;
    void Set_m_BtnCollectShowDelay(float _seconds);

    // Prepares the meter for a reward and starts it; the collect button comes after a delay.
    void Setup(std::int64_t _reward);
    // The texts for a reward before the meter starts, so a screen showing it again never
    // shows the last reward: the base, and the bonus at the multiplier still selected.
    void ShowReward(std::int64_t _reward);
    // A new start ends the swing that may still run.
    void StartMeter(std::int64_t _reward);
    // The swing ends at its next step; the last zone entered stays selected.
    void StopMeter();

    void OnBtnClickRewardClaim();
    void OnBtnClickRewardCollect();
    // The selector's trigger entered a 2D collider; zones are chosen by entry only.
    void OnMultiplierChanged(rt::Collider2D& _collider, rt::Object& _object);

    void on_disabled() override;

    static void Reflect(rt::Fields<ChanceMeter>& f);

private:
    rt::Routine DOIndicator();
    // The physics step finds the selector's zone entries only after the frame is drawn and
    // after the next frame's taps; the zone entered must follow the needle at once, so the
    // badge, the bonus and a claim always agree with where it stands.
    void UpdateSelectorZone();
    std::string Amount(std::int64_t _amount) const;

    int m_SetupCount = 0;
};

}  // namespace Vantorel::UI

#pragma once
// The reward count-up of the completion screen: a coin burst, then the amount counts up from
// nothing to the level's in-game coins, with feedbacks at the start and at the end.

#include <functional>

#include "platform/Runtime.h"
#include "platform/feedback/FeedbackPlayer.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UiParticleEmitter.h"

namespace Vantorel::Plugins::RewardAnimator {

class RewardAnimator : public rt::Component {
public:
    rt::Ref<rt::TextLabel> m_CurrencyAmountText;
    rt::Ref<rt::UiParticleEmitter> m_MoneyParticle;
    rt::Ref<rt::FeedbackPlayer> m_SpawnFeedbacks;
    rt::Ref<rt::FeedbackPlayer> m_ReachTargetFeedback;
    bool m_PrettyValue = false;
    // Count-up progress per second.
    float m_CurrencyUpdateSpeed = 1.0f;
    float m_CurrencyUpdateDelay = 1.0f;

    // onStart runs when the count-up starts, onComplete when it ends: after the delay and
    // 1.1 / m_CurrencyUpdateSpeed seconds, the full amount reached at 1 / m_CurrencyUpdateSpeed.
    void StartAnim(std::function<void()> _onStart, std::function<void()> _onComplete);

    void on_enabled() override;

    static void Reflect(rt::Fields<RewardAnimator>& f) {
        f.field("m_CurrencyAmountText", &RewardAnimator::m_CurrencyAmountText);
        f.field("m_MoneyParticle", &RewardAnimator::m_MoneyParticle);
        f.field("m_SpawnFeedbacks", &RewardAnimator::m_SpawnFeedbacks);
        f.field("m_ReachTargetFeedback", &RewardAnimator::m_ReachTargetFeedback);
        f.field("m_PrettyValue", &RewardAnimator::m_PrettyValue);
        f.field("m_CurrencyUpdateSpeed", &RewardAnimator::m_CurrencyUpdateSpeed);
        f.field("m_CurrencyUpdateDelay", &RewardAnimator::m_CurrencyUpdateDelay);
    }

private:
    rt::Routine DOCountUp(std::function<void()> _onStart, std::function<void()> _onComplete);
    void SetText(std::string _text);
};

}  // namespace Vantorel::Plugins::RewardAnimator

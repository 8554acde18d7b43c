#pragma once
// The completion screen: pays the level's reward into the in-level wallet, counts it up and
// then moves the game to the next level. The build kind picks the flow:
//   Prototype   an authored trigger calls StartRewardAndWait(); the next button follows the
//               count-up and its click calls NextLevel().
//   SoftLaunch  0.2 s after the show the chance meter starts; its claim counts up the bonus
//               and moves on. The continue button (OnClickContinueBtn) takes the plain reward.
//               Either way a showing pays one reward.
//   Launch      no meter: the continue button takes the plain reward and moves on.

#include <cstdint>

#include "ui/Bars/CurrencyBar.h"
#include "ui/Completed/ChanceMeter.h"
#include "ui/Completed/RewardAnimator.h"
#include "ui/Core/Screen.h"

namespace Vantorel::UI {

class CompletedScreen : public Core::UI::Screen<CompletedScreen> {
public:
    using Screen::Hide;
    using Screen::Show;

    rt::Ref<ChanceMeter> m_ChanceMeter;
    rt::Ref<Plugins::RewardAnimator::RewardAnimator> m_RewardAnimator;
    rt::Ref<CurrencyBar> m_CurrencyBar;
    rt::Ref<rt::Object> m_NextButton;

    void Show() override;
    // Counts the reward up (and the coin bar with it), then NextLevel().
    void StartReward(std::int64_t _reward);
    // Prototype only: counts the in-game coins up, then shows the next button.
    void StartRewardAndWait();
    void OnChanceMeterRewardCollected(std::int64_t _reward);
    void OnChanceMeterRewardClaimed(std::int64_t _reward);
    void OnClickNextBtn();
    // Claims the plain reward (the in-game coins) through the meter's claim notification:
    // once per showing, and not after the meter's claim.
    void OnClickContinueBtn();

    void on_enabled() override;
    void on_disabled() override;

    static void Reflect(rt::Fields<CompletedScreen>& f);

private:
    // Which meter notification this screen listens to while enabled, and its id there.
    ChanceMeter::RewardNotification* m_Subscribed = nullptr;
    int m_SubscriptionId = 0;
    rt::Ref<ChanceMeter> m_SubscribedMeter;
    bool m_RewardTaken = false;  // this showing has paid its reward
    int m_Showing = 0;           // counts showings, so a late call of an earlier one is dropped
};

}  // namespace Vantorel::UI

/*
 * Carries a finished level from its reward to the next level. Show() writes the reward into the
 * in-game coins, which the meter, the continue button and the Prototype count-up then read. A
 * meter notification leads to StartReward(), whose animator callbacks first roll the coin bar and
 * then call NextLevel(). The meter subscription lasts from enable to disable, while m_RewardTaken
 * and m_Showing belong to a single showing and hold back late or repeated calls.
 */
#include "ui/Completed/CompletedScreen.h"

#include <limits>

#include "core/Events.h"
#include "core/Utilities/Utilities.h"
#include "data/Incremental/IncrementalManager.h"
#include "data/Local/PlayerData.h"
#include "flow/GameManager.h"
#include "ui/UiCommon.h"

namespace Vantorel::UI {

using Data::ProductionType;
using Data::Local::PlayerData;
using Managers::GameManager;

namespace {

std::int64_t TotalCoins() {
    PlayerData* player = PlayerData::Instance();
    return player ? player->m_Data->m_Currencies.m_Coin.m_Value : 0;
}

std::int64_t InGameCoins() {
    PlayerData* player = PlayerData::Instance();
    return player ? player->m_Data->m_InGameCurrencies.m_Coin.m_Value : 0;
}

// The level's reward: the "Money" value at the current level index (its last step past the
// table), whole coins toward zero. None without the property.
bool LevelReward(std::int64_t& _reward) {
    auto* upgrades = IncrementalIdle::IncrementalManager::Instance();
    const IncrementalIdle::IncrementalValue* step =
        upgrades ? upgrades->LevelValue("Money") : nullptr;
    // Leaves _reward untouched; Show() then keeps the in-game coins as they are.
    if (!step) return false;
    _reward = Core::Utilities::Utilities::Truncate(step->m_Value);
    return true;
}

void NextLevel() {
    if (GameManager* game = GameManager::Instance()) game->NextLevel();
}

}  // namespace

void CompletedScreen::on_enabled() {
    // Comes before the meter check, so a screen without a meter still reacts to the show and hide
    // events.
    StartListeningShowHide(Events::LevelCompleteStart, Events::LevelCompleteEnd);
    ChanceMeter* meter = m_ChanceMeter.get();
    if (!meter) return;
    // Kept beside the raw m_Subscribed pointer so that on_disabled() can tell whether the meter it
    // points into still exists.
    m_SubscribedMeter.reset(meter);
    rt::Ref<CompletedScreen> self(this);
    // Launch takes this branch as well, although its meter never starts: the continue button
    // raises onRewardClaimed itself.
    if (CurrentProductionType() != ProductionType::Prototype) {
        m_Subscribed = &meter->onRewardClaimed;
        m_SubscriptionId = m_Subscribed->Add([self](std::int64_t _reward) {
            if (self) self->OnChanceMeterRewardClaimed(_reward);
        });
    } else {
        m_Subscribed = &meter->onRewardCollected;
        m_SubscriptionId = m_Subscribed->Add([self](std::int64_t _reward) {
            if (self) self->OnChanceMeterRewardCollected(_reward);
        });
    }
}

void CompletedScreen::on_disabled() {
    StopListeningShowHide(Events::LevelCompleteStart, Events::LevelCompleteEnd);
    // The callback list is a member of the meter, so it may be touched only while the meter is
    // there. The build kind is not asked again; m_Subscribed remembers which list was used.
    if (m_Subscribed && m_SubscribedMeter) m_Subscribed->Remove(m_SubscriptionId);
    m_Subscribed = nullptr;
    m_SubscribedMeter.reset();
}

void CompletedScreen::Show() {
    Screen::Show();
    m_RewardTaken = false;
    PlayerData* player = PlayerData::Instance();
    std::int64_t reward = 0;
    // Must precede the bars and the meter below, which read this value. It is set, not added, so a
    // repeated show does not double the reward.
    if (player && LevelReward(reward)) player->m_Data->m_InGameCurrencies.m_Coin.m_Value = reward;
    if (CurrencyBar* bar = m_CurrencyBar.get()) bar->SetCurrencyText(TotalCoins());
    // A bar that follows the level's coins would roll from the last level's count; this
    // screen opens on this level's numbers.
    for (CurrencyBar* bar : object().get_components_in_children<CurrencyBar>(true))
        if (bar != m_CurrencyBar.get() && bar->m_AutoUpdate &&
            bar->m_DataType == CurrencyBar::PlayerDataType::TempData)
            bar->UpdateCurrency(false);
    // Stays hidden until StartRewardAndWait() brings it back.
    if (rt::Object* next = m_NextButton.get()) next->set_active(false);
    const int showing = ++m_Showing;
    if (CurrentProductionType() == ProductionType::SoftLaunch) {
        rt::Ref<ChanceMeter> meter = m_ChanceMeter;
        // The show list brings the collect button back at once; until the meter runs it would
        // pay the plain reward and leave the meter to pay again.
        if (ChanceMeter* m = meter.get()) {
            if (Core::UI::CoreButton* collect = m->m_BtnCollect.get())
                collect->object().set_active(false);
            m->ShowReward(InGameCoins());
        }
        // If the screen is shown again within the 0.2 s, the first call holds 1 while m_Showing is
        // 2, and only the second sets up the meter. A continue tap in that time sets
        // m_RewardTaken, so no swing starts after the reward is paid.
        rt::Ref<CompletedScreen> self(this);
        Core::Utilities::Utilities::DelayedCall(0.2f, [self, meter, showing] {
            if (!self || self->m_Showing != showing || self->m_RewardTaken) return;
            if (meter) meter->Setup(InGameCoins());
        });
    }
}

void CompletedScreen::StartReward(std::int64_t _reward) {
    auto* animator = m_RewardAnimator.get();
    if (!animator) {
        Core::Logger::LogWarning(object().name(), "no reward animator; the level moves on at once");
        // Without this call a missing animator would leave the game on the completion screen.
        NextLevel();
        return;
    }
    // Held by reference and tested in the callback, since the bar may be gone by the time the
    // animator calls it.
    rt::Ref<CurrencyBar> bar = m_CurrencyBar;
    animator->StartAnim(
        [bar, _reward] {
            // The total is read when the callback runs: 500 coins and a reward of 120 roll the bar
            // from 500 to 620. Only the display moves; the total itself is not written here.
            std::int64_t total = TotalCoins();
            if (bar) bar->UpdateCurrency(total, total + _reward);
        },
        [] { NextLevel(); });
}

void CompletedScreen::StartRewardAndWait() {
    // The other build kinds pay through onRewardClaimed, so a trigger firing there must not start
    // a second count-up.
    if (CurrentProductionType() != ProductionType::Prototype) return;
    auto* animator = m_RewardAnimator.get();
    rt::Ref<rt::Object> next = m_NextButton;
    if (!animator) {
        // With no count-up to wait for, the button appears at once, so the player can still leave
        // the screen.
        if (next) next->set_active(true);
        return;
    }
    rt::Ref<CurrencyBar> bar = m_CurrencyBar;
    animator->StartAnim(
        [bar] {
            std::int64_t total = TotalCoins();
            if (bar) bar->UpdateCurrency(total, total + InGameCoins());
        },
        [next] {
            if (next) next->set_active(true);
        });
}

void CompletedScreen::OnChanceMeterRewardCollected(std::int64_t _reward) {
    // Subscribed in Prototype builds. Counts up the given amount and leaves the in-game coins as
    // Show() set them.
    StartReward(_reward);
}

void CompletedScreen::OnChanceMeterRewardClaimed(std::int64_t _reward) {
    // One showing pays one reward, whichever way the player took it first.
    if (m_RewardTaken) return;
    // Set before the count-up begins, so a further claim while it runs returns above and starts no
    // second one.
    m_RewardTaken = true;
    // The claimed amount is what the level pays: the next-level action saves the in-game
    // coins, and the count-up shows them.
    if (PlayerData* player = PlayerData::Instance())
        player->m_Data->m_InGameCurrencies.m_Coin.m_Value = _reward;
    // A reward of 120 claimed at a multiplier of 3 has replaced the 120 in-game coins with 360,
    // and the same 360 is counted up here.
    StartReward(_reward);
}

void CompletedScreen::OnClickNextBtn() {
    NextLevel();
}

void CompletedScreen::OnClickContinueBtn() {
    ChanceMeter* meter = m_ChanceMeter.get();
    if (!meter || m_RewardTaken) return;
    // Stops the swing before paying, so a later tap on the claim button finds the meter idle.
    // m_RewardTaken is not set here but by OnChanceMeterRewardClaimed(), which the notification
    // below reaches.
    meter->StopMeter();
    if (meter->onRewardClaimed.HasListeners()) meter->onRewardClaimed.Invoke(InGameCoins());
}

// The subscription and the state of a showing are not listed; on_enabled() and Show() take care of
// them at run time.
void CompletedScreen::Reflect(rt::Fields<CompletedScreen>& f) {
    f.include<Screen<CompletedScreen>>();
    f.field("m_ChanceMeter", &CompletedScreen::m_ChanceMeter);
    f.field("m_RewardAnimator", &CompletedScreen::m_RewardAnimator);
    f.field("m_CurrencyBar", &CompletedScreen::m_CurrencyBar);
    f.field("m_NextButton", &CompletedScreen::m_NextButton);
    f.method("StartRewardAndWait", &CompletedScreen::StartRewardAndWait);
    f.method("OnClickNextBtn", &CompletedScreen::OnClickNextBtn);
    f.method("OnClickContinueBtn", &CompletedScreen::OnClickContinueBtn);
}

}  // namespace Vantorel::UI

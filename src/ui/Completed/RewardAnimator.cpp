/*
 * Drives the coin reward display as a routine spread over many frames. StartAnim blanks the label
 * and starts the routine, which plays the spawn feedback, waits, rewrites the label once per frame
 * and calls the completion callback last. The coin total is read from the player data again on
 * each of those frames.
 */
#include "ui/Completed/RewardAnimator.h"

#include <algorithm>
#include <cmath>

#include "core/Utilities/Utilities.h"
#include "data/Local/PlayerData.h"

namespace Vantorel::Plugins::RewardAnimator {

namespace {

// Without a player instance the total is 0, so the count-up still runs to its end.
float InGameCoins() {
    auto* player = Data::Local::PlayerData::Instance();
    return player ? static_cast<float>(player->m_Data->m_InGameCurrencies.m_Coin.m_Value) : 0.0f;
}

}  // namespace

void RewardAnimator::SetText(std::string _text) {
    if (rt::TextLabel* label = m_CurrencyAmountText.get()) label->text = std::move(_text);
}

void RewardAnimator::StartAnim(std::function<void()> _onStart, std::function<void()> _onComplete) {
    SetText("");
    if (rt::UiParticleEmitter* burst = m_MoneyParticle.get()) burst->play();
    start_routine(DOCountUp(std::move(_onStart), std::move(_onComplete)), "Count Up");
}

rt::Routine RewardAnimator::DOCountUp(std::function<void()> _onStart,
                                      std::function<void()> _onComplete) {
    if (rt::FeedbackPlayer* spawn = m_SpawnFeedbacks.get()) spawn->play();
    if (_onStart) _onStart();
    float t = 0.0f;
    co_await rt::WaitSeconds{m_CurrencyUpdateDelay};
    // Progress runs past 1 and the clamp holds the full amount for the tail: with 200 coins and
    // plain formatting, t = 0.25 shows $50 and t = 1.05 shows $200.
    while (t < 1.1f) {
        float v = std::clamp(t, 0.0f, 1.0f) * InGameCoins();
        SetText("$" + (m_PrettyValue ? Core::Utilities::Utilities::GetPrettyValue(v)
                                     : rt::format_number(std::round(v), "#")));
        t += rt::Time::delta_time() * m_CurrencyUpdateSpeed;
        co_await rt::NextFrame{};
    }
    if (rt::FeedbackPlayer* reach = m_ReachTargetFeedback.get()) reach->play();
    if (_onComplete) _onComplete();
}

void RewardAnimator::on_enabled() {
    SetText("$0");
}

}  // namespace Vantorel::Plugins::RewardAnimator

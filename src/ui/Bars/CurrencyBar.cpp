/*
 * Shows a coin balance as text, either at once or counting towards it. Auto-updating bars ease
 * Currency towards the player's balance each frame; others read it once when enabled, and a
 * Specific bar shows only what callers pass in. The two-value UpdateCurrency animates the text
 * alone and leaves Currency untouched.
 */
#include "ui/Bars/CurrencyBar.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "core/Utilities/Utilities.h"
#include "data/Local/PlayerData.h"

namespace Vantorel::UI {

using Data::Local::PlayerData;

namespace {

using Core::Utilities::Utilities;

// Stays at the largest value, where adding one would overflow.
std::int64_t OneMore(std::int64_t _value) {
    return _value == std::numeric_limits<std::int64_t>::max() ? _value : _value + 1;
}

// The gap as a 64-bit count; the subtraction wraps instead of overflowing.
std::int64_t Gap(std::int64_t _from, std::int64_t _to) {
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(_to) -
                                     static_cast<std::uint64_t>(_from));
}

}  // namespace

// Gives 0 without player data. Only TempData reads the in-game coins; every other type reads
// m_Currencies.
std::int64_t CurrencyBar::GetCurrency() const {
    PlayerData* player = PlayerData::Instance();
    if (!player) return 0;
    const auto& data = *player->m_Data;
    return m_DataType == PlayerDataType::TempData ? data.m_InGameCurrencies.m_Coin.m_Value
                                                  : data.m_Currencies.m_Coin.m_Value;
}

void CurrencyBar::SetCurrencyText(std::int64_t _currency) {
    rt::TextLabel* label = m_CurrencyText.get();
    if (!label) return;
    label->text = m_PrettyValue ? Core::Data::PrettyValue(_currency).m_PrettyValue()
                                : std::to_string(static_cast<std::int32_t>(_currency));
}

void CurrencyBar::UpdateCurrency(bool _lerp) {
    std::int64_t a = GetCurrency();
    if (_lerp) {
        float b = static_cast<float>(Currency);
        // The speed is the share of the gap closed per call, not per second, so it must lie
        // between 0 and 1.
        float s = std::clamp(m_IncreaseSpeed, 0.0f, 1.0f);
        // On the way up one more coin lets the truncation reach the balance.
        if (Currency > a)
            b = b + (static_cast<float>(a) - b) * s;
        else
            b = b + (static_cast<float>(OneMore(a)) - b) * s;
        // With balance 100, speed 0.5 and Currency 99, aiming at 101 gives 100 and the next call
        // 100.5, cut to 100. Aiming at 100 would give 99.5 and stick at 99.
        a = Utilities::Truncate(b);
    }
    Currency = a;
    SetCurrencyText(a);
}

void CurrencyBar::UpdateCurrency(std::int64_t _currentCurrency, std::int64_t _targetCurrency) {
    start_routine(DOUpdate(_currentCurrency, _targetCurrency), "DOUpdate");
}

rt::Routine CurrencyBar::DOUpdate(std::int64_t _currentCurrency, std::int64_t _targetCurrency) {
    float t = 0.0f;
    const float from = static_cast<float>(_currentCurrency);
    const float gap = static_cast<float>(Gap(_currentCurrency, _targetCurrency));
    while (true) {
        SetCurrencyText(Utilities::Truncate(from + gap * std::clamp(t, 0.0f, 1.0f)));
        t += m_IncreaseSpeed * rt::Time::delta_time();
        co_await rt::NextFrame{};
        // The shown share is clamped at 1, so running on to 1.1 holds the full amount for a
        // moment. m_IncreaseSpeed must be positive or t never gets there.
        if (t >= 1.1f) break;
    }
    // Written from the integer, as a float cannot hold every whole number above 16777216.
    SetCurrencyText(_targetCurrency);
}

void CurrencyBar::on_enabled() {
    if (m_DataType == PlayerDataType::Specific || m_AutoUpdate) return;
    Currency = GetCurrency();
    SetCurrencyText(Currency);
}

void CurrencyBar::on_frame() {
    if (!PlayerData::Instance() || !m_AutoUpdate || m_DataType == PlayerDataType::Specific) return;
    UpdateCurrency(true);
}

void CurrencyBar::on_disabled() {
    if (rt::FeedbackPlayer* feedback = m_ShowFeedback.get()) feedback->reset();
}

}  // namespace Vantorel::UI

#pragma once
// The coin bar: shows a coin count and either follows the player's balance every frame,
// closing a share of the gap each time, or counts from one value to another on request.

#include <cstdint>

#include "core/Data/PrettyValue.h"
#include "data/Local/GameData.h"
#include "platform/Runtime.h"
#include "platform/feedback/FeedbackPlayer.h"
#include "platform/ui/TextLabel.h"

namespace Vantorel::UI {

class CurrencyBar : public rt::Component {
public:
    using PlayerDataType = Data::Local::PlayerDataType;

    rt::Ref<rt::TextLabel> m_CurrencyText;
    rt::Ref<rt::FeedbackPlayer> m_ShowFeedback;
    PlayerDataType m_DataType = PlayerDataType::PersistentData;
    // Share of the gap closed per frame when following (0..1), progress per second when
    // counting. The follow settles exactly on the balance for 0.5 up to (not including) 1.
    float m_IncreaseSpeed = 0.5f;
    bool m_AutoUpdate = true;
    bool m_PrettyValue = false;
    // The value the follow last settled on.
    std::int64_t Currency = 0;

    Core::Data::PrettyValue CurrencyPrettyValue() const {
        return Core::Data::PrettyValue(Currency);
    }

    // The in-game coins of the level for TempData, else the total coins (0 without player data).
    std::int64_t GetCurrency() const;
    // Short form ("1.5K") with m_PrettyValue, else the low 32 bits as a signed number.
    void SetCurrencyText(std::int64_t _currency);
    void UpdateCurrency(bool _lerp);
    // Starts DOUpdate on this bar.
    void UpdateCurrency(std::int64_t _currentCurrency, std::int64_t _targetCurrency);
    // Counts the text from one value to the other in about 1.1 / m_IncreaseSpeed seconds of game
    // time; Currency keeps its value.
    rt::Routine DOUpdate(std::int64_t _currentCurrency, std::int64_t _targetCurrency);

    void on_enabled() override;
    void on_frame() override;
    void on_disabled() override;

    static void Reflect(rt::Fields<CurrencyBar>& f) {
        f.field("m_CurrencyText", &CurrencyBar::m_CurrencyText);
        f.field("m_ShowFeedback", &CurrencyBar::m_ShowFeedback);
        f.field("m_DataType", &CurrencyBar::m_DataType);
        f.field("m_IncreaseSpeed", &CurrencyBar::m_IncreaseSpeed);
        f.field("m_AutoUpdate", &CurrencyBar::m_AutoUpdate);
        f.field("m_PrettyValue", &CurrencyBar::m_PrettyValue);
    }
};

}  // namespace Vantorel::UI

#include "data/LocalVariables.h"

#include "core/Utilities/Bounds.h"

namespace Vantorel::Data {

namespace {

void AddKey(rt::Curve& _chart, rt::Keyframe _key) {
    if (!_chart.add_key(_key) || _chart.keys().size() <= LocalVariables::kMaxChartKeys) return;
    auto& keys = _chart.keys();
    size_t kept = 0;
    // The first and the newest key stay; odd positions go.
    for (size_t i = 0; i < keys.size(); ++i)
        if (i % 2 == 0 || i + 1 == keys.size()) keys[kept++] = keys[i];
    keys.resize(kept);
}

}  // namespace

void LocalVariables::InitEconomyChart() {
    // A period of 0 adds two keys every frame; one of years never samples.
    m_EconomyChartUpdateFrequency =
        Core::Utilities::Bounded("LocalVariables", "m_EconomyChartUpdateFrequency",
                                 m_EconomyChartUpdateFrequency, 0.1f, 3600.0f, 5.0f);
    m_TotalEarnedMoney = 0;
    m_TotalSpentMoney = 0;
    m_EarnedMoneyChart = rt::Curve();
    m_SpentMoneyChart = rt::Curve();
    UpdateEconomyChart(0.0f);
    UpdateEconomyChart(0.5f);
}

void LocalVariables::UpdateEconomyChart(float _time) {
    AddKey(m_EarnedMoneyChart, {_time, static_cast<float>(m_TotalEarnedMoney), 0.0f, 0.0f});
    AddKey(m_SpentMoneyChart, {_time, static_cast<float>(m_TotalSpentMoney), 0.0f, 0.0f});
}

}  // namespace Vantorel::Data

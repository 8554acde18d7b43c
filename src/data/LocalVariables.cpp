/*
 * Samples the running earned and spent totals into two curves over time; starting a chart zeroes
 * both totals first, so its keys at 0 and 0.5 hold zero.
 */
#include "data/LocalVariables.h"

namespace Vantorel::Data {

void LocalVariables::InitEconomyChart() {
    m_TotalEarnedMoney = 0;
    m_TotalSpentMoney = 0;
    m_EarnedMoneyChart = rt::Curve();
    m_SpentMoneyChart = rt::Curve();
    UpdateEconomyChart(0.0f);
    UpdateEconomyChart(0.5f);
}

void LocalVariables::UpdateEconomyChart(float _time) {
    m_EarnedMoneyChart.add_key({_time, static_cast<float>(m_TotalEarnedMoney), 0.0f, 0.0f});
    m_SpentMoneyChart.add_key({_time, static_cast<float>(m_TotalSpentMoney), 0.0f, 0.0f});
}

}  // namespace Vantorel::Data

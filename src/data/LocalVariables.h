#pragma once
// Values that exist only on the device: the build kind and the run's economy chart.

#include <cstdint>

#include "core/Utilities/SingletonDataAsset.h"

namespace Vantorel::Data {

enum class ProductionType : std::int32_t { Prototype = 0, SoftLaunch = 1, Launch = 2 };
constexpr rt::EnumBounds enum_bounds(ProductionType) { return {0, 2}; }

class LocalVariables : public Core::Utilities::SingletonDataAsset<LocalVariables> {
public:
    ProductionType m_ProductionType = ProductionType::Prototype;
    float m_EconomyChartUpdateFrequency = 5.0f;
    std::int64_t m_TotalEarnedMoney = 0;
    std::int64_t m_TotalSpentMoney = 0;
    rt::Curve m_EarnedMoneyChart;
    rt::Curve m_SpentMoneyChart;

    // The most keys a chart keeps: past it every other key is dropped, so a game left running
    // keeps the whole run's shape in bounded memory.
    static constexpr size_t kMaxChartKeys = 4096;

    // Also brings the chart period into its range (logged once).
    void InitEconomyChart();
    // Adds one key per chart; a time already present is not added again.
    void UpdateEconomyChart(float _time);

    static void Reflect(rt::Fields<LocalVariables>& f) {
        f.field("m_ProductionType", &LocalVariables::m_ProductionType);
        f.field("m_EconomyChartUpdateFrequency", &LocalVariables::m_EconomyChartUpdateFrequency);
    }
};

}  // namespace Vantorel::Data

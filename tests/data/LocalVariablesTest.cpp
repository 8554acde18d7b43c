#include <gtest/gtest.h>

#include <vector>

#include "data/LocalVariables.h"
#include "platform/reflect/Json.h"
#include "support/GameFixture.h"
#include "support/LogCapture.h"

namespace {

using testing_support::LogCapture;
using Vantorel::Data::LocalVariables;

class LocalVariablesTest : public testing_support::GameFixture {};

TEST_F(LocalVariablesTest, EconomyChartStartsWithTwoKeysAndSkipsRepeatedTimes) {
    LocalVariables* locals = LocalVariables::Instance();
    ASSERT_NE(locals, nullptr);
    locals->InitEconomyChart();
    // Pulls out the key times, so a chart can be compared with one list.
    auto times = [](const rt::Curve& c) {
        std::vector<float> t;
        for (const auto& k : c.keys()) t.push_back(k.time);
        return t;
    };
    EXPECT_EQ(times(locals->m_EarnedMoneyChart), (std::vector<float>{0.0f, 0.5f}));
    EXPECT_EQ(times(locals->m_SpentMoneyChart), (std::vector<float>{0.0f, 0.5f}));

    locals->m_TotalEarnedMoney = 40;
    locals->m_TotalSpentMoney = 15;
    locals->UpdateEconomyChart(5.0f);
    // The repeated time must add nothing: two starting keys plus the one at 5 make three in each
    // chart.
    locals->UpdateEconomyChart(5.0f);
    ASSERT_EQ(locals->m_EarnedMoneyChart.keys().size(), 3u);
    ASSERT_EQ(locals->m_SpentMoneyChart.keys().size(), 3u);
    EXPECT_EQ(locals->m_EarnedMoneyChart.keys().back().value, 40.0f);
    EXPECT_EQ(locals->m_SpentMoneyChart.keys().back().value, 15.0f);
}

// A chart period of 0 would add two keys every frame; it is brought into range at boot, and a
// chart left running thins out instead of growing without end.
TEST_F(LocalVariablesTest, ChartPeriodAndSizeStayBounded) {
    LocalVariables* locals = LocalVariables::Instance();
    ASSERT_NE(locals, nullptr);
    locals->m_EconomyChartUpdateFrequency = 0.0f;
    LogCapture log;
    locals->InitEconomyChart();
    EXPECT_EQ(locals->m_EconomyChartUpdateFrequency, 0.1f);
    EXPECT_EQ(log.CountContaining(rt::LogLevel::Warning, {"m_EconomyChartUpdateFrequency"}), 1);

    for (int i = 1; i <= 3 * static_cast<int>(LocalVariables::kMaxChartKeys); ++i)
        locals->UpdateEconomyChart(static_cast<float>(i));
    const auto& keys = locals->m_EarnedMoneyChart.keys();
    EXPECT_LE(keys.size(), LocalVariables::kMaxChartKeys);
    EXPECT_GE(keys.size(), LocalVariables::kMaxChartKeys / 2);
    EXPECT_EQ(keys.front().time, 0.0f) << "the start stays";
    EXPECT_EQ(keys.back().time, static_cast<float>(3 * LocalVariables::kMaxChartKeys))
        << "the newest key stays";
}

// A build kind the game does not have would leave the completion flow without a button: the
// authored one stays, with a warning naming the field.
TEST_F(LocalVariablesTest, AnUnknownBuildKindKeepsTheAuthoredOne) {
    LocalVariables* locals = LocalVariables::Instance();
    ASSERT_NE(locals, nullptr);
    locals->m_ProductionType = Vantorel::Data::ProductionType::SoftLaunch;
    LogCapture log;
    rt::ReadContext context;
    rt::fields_of<LocalVariables>().read(locals, rt::parse_json(R"({"m_ProductionType": 7})"),
                                         context);
    EXPECT_EQ(locals->m_ProductionType, Vantorel::Data::ProductionType::SoftLaunch);
    EXPECT_EQ(log.CountContaining(rt::LogLevel::Warning, {"m_ProductionType"}), 1);
}

}  // namespace

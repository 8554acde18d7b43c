/*
 * Checks that the charts of earned and spent money start with the same two keys and then gain one
 * key for each new time, with the running total as its value.
 */
#include <gtest/gtest.h>

#include <vector>

#include "data/LocalVariables.h"
#include "support/GameFixture.h"

namespace {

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

}  // namespace

// Three levels played headless through the screens' own buttons, pressed by the bot with
// pointer events, for each build kind: each level pays the completion screen's reward (the
// "Money" value at the level's index; in the soft-launch kind times the chance meter's
// multiplier), the level index moves on, and the save file holds the result.

#include <cmath>
#include <sstream>
#include <vector>

#include <gtest/gtest.h>

#include "ScreenDriver.h"
#include "data/Incremental/IncrementalManager.h"
#include "data/Local/PlayerData.h"
#include "flow/GameManager.h"
#include "support/TestEngine.h"
#include "ui/Completed/CompletedScreen.h"
#include "platform/reflect/Json.h"

namespace {

using Vantorel::App::GameApp;
using Vantorel::Data::ProductionType;
using GameState = Vantorel::Managers::GameManager::State;

struct KindCase {
    const char* flag;
    ProductionType kind;
};

// The test's listed name carries the printed parameter, so it must print the same each run.
void PrintTo(const KindCase& _case, std::ostream* _out) {
    *_out << _case.flag;
}

// What one level's completion showed and paid.
struct LevelSeen {
    int index = -1;
    std::int64_t total_before = 0;
    std::int64_t reward = 0;
    int multiplier = 1;
    std::int64_t total_after = -1;
};

Vantorel::Data::Local::GameData& Record() {
    return *Vantorel::Data::Local::PlayerData::Instance()->m_Data;
}

std::int64_t MoneyAt(int _index) {
    auto* money = Vantorel::IncrementalIdle::IncrementalManager::Instance()->GetProperty("Money");
    const auto* step = money ? money->GetValue(_index) : nullptr;
    return step ? static_cast<std::int64_t>(std::trunc(step->m_Value)) : -1;
}

class ScreensPlayTest : public ::testing::TestWithParam<KindCase> {
protected:
    void SetUp() override { rt::set_log_threshold(rt::LogLevel::Error); }
    void TearDown() override { rt::set_log_threshold(rt::LogLevel::Info); }
};

TEST_P(ScreensPlayTest, ThreeLevelsPayTheCompletionRewardAndAreSaved) {
    const KindCase& c = GetParam();
    const auto dir = testing_support::fresh_data_dir("play");
    Vantorel::App::ParseResult parsed = Vantorel::App::ParseCommandLine(
        {"--headless", "--autoplay", "--levels", "3", "--frames", "20000", "--build-kind", c.flag,
         "--data-dir", dir.string()});
    ASSERT_EQ(parsed.error, "");
    std::ostringstream out;
    GameApp app(parsed.options, out);
    ASSERT_TRUE(app.Boot());

    std::vector<LevelSeen> levels;
    bool meter_was_working = false;
    bool completion_up = false;
    int frames = 0;
    for (bool more = true; more && frames < 20000; ++frames) {
        more = app.Frame();
        auto* game = Vantorel::Managers::GameManager::Instance();
        auto* done = Vantorel::UI::CompletedScreen::Instance();
        if (!game || !done) continue;
        const bool shown = done->m_State == Vantorel::UI::CompletedScreen::State::Shown;
        if (shown && !completion_up) {
            // The screen's show has set the level's reward as its in-game coins.
            LevelSeen seen;
            seen.index = Record().m_CurrentLevelIndex;
            seen.total_before = Record().m_Currencies.m_Coin.m_Value;
            seen.reward = Record().m_InGameCurrencies.m_Coin.m_Value;
            levels.push_back(seen);
        }
        completion_up = shown;
        Vantorel::UI::ChanceMeter& meter = *done->m_ChanceMeter;
        if (meter_was_working && !meter.m_IsWorking && !levels.empty()) {
            // The claim pays the bonus of the zone last entered into the level's coins.
            const std::int64_t paid = Record().m_InGameCurrencies.m_Coin.m_Value;
            LevelSeen& l = levels.back();
            EXPECT_EQ(paid % l.reward, 0) << paid;
            l.multiplier = static_cast<int>(paid / l.reward);
            bool a_zone = false;
            for (const auto& zone : meter.m_Multipliers) a_zone |= zone.m_Value == l.multiplier;
            EXPECT_TRUE(a_zone) << "x" << l.multiplier << " is one of the meter's zones";
        }
        meter_was_working = meter.m_IsWorking;
        // The next level's clear comes after the next-level action saved the in-game coins.
        if (game->m_State == GameState::ClearingLevel && !levels.empty() &&
            levels.back().total_after < 0)
            levels.back().total_after = Record().m_Currencies.m_Coin.m_Value;
    }
    ASSERT_LT(frames, 20000) << "the run never reached its level limit";
    const std::int64_t final_coins = Record().m_Currencies.m_Coin.m_Value;
    // The upgrade tables go with the game's objects when it finishes.
    std::int64_t money[3];
    for (int i = 0; i < 3; ++i) money[i] = MoneyAt(i);
    EXPECT_EQ(app.Finish(), 0);

    ASSERT_EQ(levels.size(), 3u);
    // The run ends with the last level's next-level action, which has saved its coins.
    if (levels[2].total_after < 0) levels[2].total_after = final_coins;
    for (int i = 0; i < 3; ++i) {
        const LevelSeen& l = levels[static_cast<std::size_t>(i)];
        SCOPED_TRACE("level index " + std::to_string(i));
        EXPECT_EQ(l.index, i);
        EXPECT_EQ(l.reward, money[i]) << "the reward is the Money value at the level index";
        if (c.kind == ProductionType::SoftLaunch)
            EXPECT_GE(l.multiplier, 2) << "claimed through the chance meter";
        else
            EXPECT_EQ(l.multiplier, 1);
        EXPECT_EQ(l.total_after, l.total_before + l.reward * l.multiplier);
    }
    EXPECT_GT(app.Bot()->Presses(), 6) << "at least play, complete and a reward per level";

    auto saved = rt::read_text_file(dir / "data.json");
    ASSERT_TRUE(saved);
    rt::Json json = rt::parse_json(*saved);
    EXPECT_EQ(json["m_CurrentLevelIndex"], 3);
    EXPECT_EQ(json["m_Currencies"]["m_Coin"]["m_Value"], final_coins);
    std::int64_t spent = 0;
    for (const LevelSeen& l : levels) spent += l.reward * l.multiplier;
    spent -= final_coins;
    // Whatever is missing from the rewards went into upgrades, which the save records.
    int upgrades = 0;
    for (const auto& p : json["m_IncrementalData"]["m_Data"])
        if (p["m_Id"] != "Money") upgrades += p["m_LevelIndex"].get<int>();
    EXPECT_GT(spent, 0) << "the bot bought what it could afford";
    EXPECT_GT(upgrades, 0);
}

INSTANTIATE_TEST_SUITE_P(Kinds, ScreensPlayTest,
                         ::testing::Values(KindCase{"prototype", ProductionType::Prototype},
                                           KindCase{"softlaunch", ProductionType::SoftLaunch},
                                           KindCase{"launch", ProductionType::Launch}),
                         [](const auto& info) { return std::string(info.param.flag); });

}  // namespace

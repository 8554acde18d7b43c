// The shipped levels played headless by the bot, as the executable runs them: what each
// level's summary reports (the gates passed with their values, the coins, the knock-backs and
// the gun at the end, how far the ending run got), that a seed plays the same run every time,
// and that steering to the line the bot reads from the track beats running straight down the
// middle.

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "CommandLine.h"
#include "GameApp.h"
#include "support/TestEngine.h"
#include "platform/reflect/Json.h"

namespace {

using Vantorel::App::GameApp;

// The sanitizers make a frame many times slower: the long comparison plays fewer levels.
#if defined(__SANITIZE_ADDRESS__)
constexpr int kComparedLevels = 2;
#else
constexpr int kComparedLevels = 5;
#endif

struct Played {
    int exit_code = -1;
    rt::Json summary;
};

// `_frames` cuts the run short; by default each level has time enough.
Played Play(int _levels, std::uint64_t _seed, bool _straight, int _frames = 0) {
    std::vector<std::string> args = {"--headless", "--autoplay"};
    if (_straight) args.push_back("straight");
    for (const std::string& a :
         {std::string("--levels"), std::to_string(_levels), std::string("--seed"),
          std::to_string(_seed), std::string("--build-kind"), std::string("launch"),
          std::string("--frames"), std::to_string(_frames ? _frames : _levels * 6000),
          std::string("--data-dir"), testing_support::fresh_data_dir("autoplay").string()})
        args.push_back(a);
    Vantorel::App::ParseResult parsed = Vantorel::App::ParseCommandLine(args);
    EXPECT_EQ(parsed.error, "");
    EXPECT_EQ(parsed.options.autoplay_straight, _straight);
    std::ostringstream out;
    Played played;
    {
        GameApp app(parsed.options, out);
        played.exit_code = app.Run();
    }
    std::string last, line;
    std::istringstream in(out.str());
    while (std::getline(in, line))
        if (!line.empty()) last = line;
    played.summary = rt::parse_json(last);
    return played;
}

class AutoplayRunTest : public ::testing::Test {
protected:
    void SetUp() override { rt::set_log_threshold(rt::LogLevel::Error); }
    void TearDown() override { rt::set_log_threshold(rt::LogLevel::Info); }
};

// What passing the gates in order does to a gun that starts at the upgrades' first values,
// with the shot data's limits.
struct Gun {
    float fire_rate = 1.0f;
    float range = 18.0f;
};

Gun AfterGates(const rt::Json& _gates) {
    Gun gun;
    for (const rt::Json& gate : _gates) {
        const float value = gate["value"].get<float>();
        if (gate["type"] == "FireRate") {
            const float amount = std::abs(value * 0.1f);
            gun.fire_rate = value < 0 ? std::max(gun.fire_rate - amount, 0.1f)
                                      : std::min(gun.fire_rate + amount, 2.8f);
        } else {
            const float amount = std::abs(value * 0.5f);
            gun.range = value < 0 ? std::max(gun.range - amount, 1.0f) : gun.range + amount;
        }
    }
    return gun;
}

TEST_F(AutoplayRunTest, TheFirstLevelPlayedByTheBotReportsItsGatesCoinsAndTheGunAtTheEnd) {
    const Played run = Play(1, 3, false);
    ASSERT_EQ(run.exit_code, 0);
    ASSERT_TRUE(run.summary.is_object());
    EXPECT_EQ(run.summary["levels_completed"], 1);
    ASSERT_EQ(run.summary["levels"].size(), 1u) << rt::dump_json(run.summary);
    const rt::Json& level = run.summary["levels"][0];
    EXPECT_EQ(level["level"], 1);
    EXPECT_EQ(level["scene"], "Level_01");
    // Played into the ending run: 40 to 70 seconds to the finish line at the runner's speed.
    EXPECT_GT(level["play_seconds"].get<double>(), 40.0);
    EXPECT_LT(level["play_seconds"].get<double>(), 80.0);
    EXPECT_EQ(level["finished"], true);
    // The first ending's lanes take a steering player well into it; the record is the
    // farthest platform's index (or cleared by the last platform).
    EXPECT_EQ(level["crossed_finish"], true);
    const int platform = level["ending_platform"].get<int>();
    EXPECT_GE(platform, 3) << rt::dump_json(level);
    EXPECT_EQ(level["high_score"].get<int>(), platform == 8 ? -1 : platform - 1);

    // A player's first level: the bot goes through most of its gates, and gains by them.
    const rt::Json& gates = level["gates"];
    EXPECT_EQ(level["gates_passed"], gates.size());
    EXPECT_GE(gates.size(), 5u) << rt::dump_json(level);
    int positive = 0;
    for (const rt::Json& gate : gates) positive += gate["value"].get<float>() > 0;
    EXPECT_GE(positive, static_cast<int>(gates.size()) - 1) << rt::dump_json(gates);
    EXPECT_GE(level["coins"].get<int>(), 100) << "coin rows of ten a coin";
    EXPECT_EQ(level["coins"].get<int>() % 10, 0);
    EXPECT_GE(level["knock_backs"].get<int>(), 0);

    // The gun at the end is what those gates made of the first upgrade values.
    const rt::Json& shot = level["shot"];
    const Gun expected = AfterGates(gates);
    EXPECT_NEAR(shot["fire_rate"].get<float>(), expected.fire_rate, 2e-3f);
    EXPECT_NEAR(shot["range"].get<float>(), expected.range, 2e-3f);
    EXPECT_GT(shot["fire_rate"].get<float>(), 1.5f);
    EXPECT_GT(shot["range"].get<float>(), 18.0f);
    EXPECT_EQ(shot["damage"].get<float>(), 1.0f) << "no upgrade bought before the first level";
    EXPECT_EQ(shot["year"].get<float>(), 1.0f);
    EXPECT_EQ(shot["spread"], 1);
}

// A run stopped by its frame limit in the middle of a level reports that level as it stood.
TEST_F(AutoplayRunTest, ARunStoppedMidLevelReportsTheOpenLevelAsFarAsItGot) {
    const Played run = Play(1, 3, false, 1800);  // 30 s: boot, the start screen, half a level
    ASSERT_EQ(run.exit_code, 0);
    EXPECT_EQ(run.summary["levels_completed"], 0);
    ASSERT_EQ(run.summary["levels"].size(), 1u) << rt::dump_json(run.summary);
    const rt::Json& level = run.summary["levels"][0];
    EXPECT_EQ(level["finished"], false);
    EXPECT_GT(level["play_seconds"].get<double>(), 5.0);
    EXPECT_LT(level["play_seconds"].get<double>(), 30.0);
    const rt::Json& gates = level["gates"];
    EXPECT_GE(gates.size(), 1u) << rt::dump_json(level);
    EXPECT_GT(level["coins"].get<int>(), 0);
    const Gun expected = AfterGates(gates);
    EXPECT_NEAR(level["shot"]["fire_rate"].get<float>(), expected.fire_rate, 2e-3f);
    EXPECT_NEAR(level["shot"]["range"].get<float>(), expected.range, 2e-3f);
    EXPECT_EQ(level["shot"]["damage"].get<float>(), 1.0f);
}

TEST_F(AutoplayRunTest, TheSameSeedPlaysTheSameLevelsTwice) {
    const Played a = Play(2, 9, false);
    const Played b = Play(2, 9, false);
    ASSERT_EQ(a.exit_code, 0);
    ASSERT_EQ(a.summary["levels"].size(), 2u);
    EXPECT_EQ(a.summary["levels"], b.summary["levels"]);
    EXPECT_EQ(a.summary["frames"], b.summary["frames"]);
    EXPECT_EQ(a.summary["coins"], b.summary["coins"]);
}

struct Totals {
    std::int64_t coins = 0;          // paid by the track's coins over the levels
    float fire_rate = 0, range = 0;  // the gun at each level's end, summed
    int gates = 0;
    int platforms = 0;  // reached in the ending runs
};

Totals Sum(const rt::Json& _levels) {
    Totals t;
    for (const rt::Json& level : _levels) {
        t.coins += level["coins"].get<std::int64_t>();
        t.fire_rate += level["shot"]["fire_rate"].get<float>();
        t.range += level["shot"]["range"].get<float>();
        t.gates += level["gates_passed"].get<int>();
        t.platforms += level["ending_platform"].get<int>();
    }
    return t;
}

// The same bot, the same seed, the same levels and the same way of buying upgrades: only the
// steering differs.
TEST_F(AutoplayRunTest, SteeringToTheBestLineEndsWithMoreCoinsAndAStrongerGunThanRunningStraight) {
    const Played line = Play(kComparedLevels, 5, false);
    const Played straight = Play(kComparedLevels, 5, true);
    ASSERT_EQ(line.summary["levels"].size(), static_cast<size_t>(kComparedLevels));
    ASSERT_EQ(straight.summary["levels"].size(), static_cast<size_t>(kComparedLevels));
    const Totals l = Sum(line.summary["levels"]);
    const Totals s = Sum(straight.summary["levels"]);
    const std::string both = "steering " + rt::dump_json(line.summary["levels"]) + "\nstraight " +
                             rt::dump_json(straight.summary["levels"]);
    EXPECT_GT(l.coins, s.coins * 3 / 2) << both;
    EXPECT_GT(l.fire_rate, s.fire_rate * 1.15f) << both;
    EXPECT_GT(l.range, s.range * 1.05f) << both;
    EXPECT_GT(l.platforms, s.platforms) << both;
    // Level by level the gun ends at least as strong.
    for (int i = 0; i < kComparedLevels; ++i) {
        const rt::Json& a = line.summary["levels"][i]["shot"];
        const rt::Json& b = straight.summary["levels"][i]["shot"];
        EXPECT_GE(a["fire_rate"].get<float>() + 1e-3f, b["fire_rate"].get<float>()) << i;
    }
}

}  // namespace

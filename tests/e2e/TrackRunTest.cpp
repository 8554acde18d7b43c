// The first shipped level played headless with a scripted finger: drags to the right, across
// to the left and back to the middle, through the same input a finger's drag takes. The
// runner follows within the steering limits, meets the track's effectors, crosses the finish
// line and the level completes in its ending run; the same seed plays the same run twice.

#include <algorithm>
#include <cmath>
#include <set>
#include <sstream>
#include <vector>

#include <gtest/gtest.h>

#include "CommandLine.h"
#include "GameApp.h"
#include "ScreenDriver.h"
#include "flow/GameManager.h"
#include "flow/LevelManager.h"
#include "interactables/Effectors/BaseEffector.h"
#include "runner/Runner.h"
#include "support/TestEngine.h"
#include "ui/Screens/GameScreen.h"
#include "ui/Screens/LevelLoopScreens.h"

namespace {

using Vantorel::App::GameApp;
using GameState = Vantorel::Managers::GameManager::State;
namespace Runners = Vantorel::RunnerGenerator;

// One finger's script, in frames after play starts: a step moves the finger by `dx` pixels
// each frame for `frames` frames (dx 0 holds it still).
struct Drag {
    int frames;
    float dx;
};
// +120 px (3.6 units), hold; -240 px (to -3.6), hold; +120 px back to the middle, lift.
const std::vector<Drag> kScript = {{1, 0}, {20, 6}, {90, 0}, {40, -6}, {90, 0}, {20, 6}, {30, 0}};

struct Sample {
    int frame;
    float offset;    // the movement container's local X
    float fraction;  // how far along the path
    bool operator==(const Sample&) const = default;
};

struct PlayedRun {
    std::vector<Sample> trace;  // every 30 frames of play
    float min_offset = 0, max_offset = 0;
    std::vector<float> offset_after_hold;  // at the end of each hold
    int effectors = 0, effectors_met = 0;
    bool completed = false;
    bool crossed_finish = false;
    float fraction_at_end = 0;
};

PlayedRun Play(std::uint64_t _seed) {
    PlayedRun run;
    Vantorel::App::ParseResult parsed = Vantorel::App::ParseCommandLine(
        {"--headless", "--levels", "1", "--seed", std::to_string(_seed), "--build-kind", "launch",
         "--data-dir", testing_support::fresh_data_dir("track").string()});
    EXPECT_EQ(parsed.error, "");
    std::ostringstream out;
    GameApp app(parsed.options, out);
    if (!app.Boot()) {
        ADD_FAILURE() << "no boot";
        return run;
    }
    {
        using namespace Vantorel::UI;
        e2e_testing::ScreenDriver player(app);
        if (!player.RunUntil([] { return e2e_testing::Settled<TapToPlayScreen>() != nullptr; }) ||
            !player.Press(
                e2e_testing::Named(TapToPlayScreen::Instance()->object(), "PlayButton")) ||
            !player.RunUntil([] { return e2e_testing::Settled<GameScreen>() != nullptr; }))
            return run;
    }
    auto* level = Vantorel::Managers::LevelManager::Instance();
    Runners::Runner* runner =
        level && level->m_Runner ? level->m_Runner->get_component<Runners::Runner>() : nullptr;
    if (!runner || !runner->m_MovementContainer || !runner->m_PathFollower) {
        ADD_FAILURE() << "the level has no runner on a path";
        return run;
    }
    std::vector<Runners::BaseEffector*> effectors = app.Engine().find_all<Runners::BaseEffector>();
    run.effectors = static_cast<int>(effectors.size());
    std::set<const Runners::BaseEffector*> met;

    // The script's finger, fed before each step as a finger's events are.
    std::size_t step = 0;
    int in_step = 0;
    bool down = false;
    rt::Vec2 at{270, 700};
    app.SetInputFeeder([&](rt::Input& _input) {
        if (step >= kScript.size()) {
            if (down) _input.finger_up(0, at), down = false;
            return;
        }
        if (!down) {
            _input.finger_down(0, at);
            down = true;
        } else if (kScript[step].dx != 0) {
            at.x += kScript[step].dx;
            _input.finger_move(0, at);
        }
        if (++in_step == kScript[step].frames) {
            ++step;
            in_step = 0;
        }
    });

    auto* game = Vantorel::Managers::GameManager::Instance();
    std::size_t last_step = 0;
    for (int frame = 0; frame < 6000; ++frame) {
        app.Frame();
        if (game->m_State != GameState::Playing) {
            // The level's end goes through its finishing state into the completion.
            for (int i = 0; i < 600 && game->m_State == GameState::Finishing; ++i) app.Frame();
            run.completed = game->m_State == GameState::Completed;
            run.crossed_finish = runner->m_State == Runners::Runner::State::Finish;
            break;
        }
        const float x = runner->m_MovementContainer->transform().local_position().x;
        run.min_offset = std::min(run.min_offset, x);
        run.max_offset = std::max(run.max_offset, x);
        if (step != last_step) {
            if (kScript[last_step].dx == 0) run.offset_after_hold.push_back(x);
            last_step = step;
        }
        run.fraction_at_end = runner->m_PathFollower->fraction();
        if (frame % 30 == 0) run.trace.push_back({frame, x, run.fraction_at_end});
        for (const auto* e : effectors)
            if (e->m_State != Runners::Interactable::State::None) met.insert(e);
    }
    run.effectors_met = static_cast<int>(met.size());
    app.SetInputFeeder({});
    app.Finish();
    return run;
}

TEST(TrackRunTest, ScriptedDragsSteerTheRunnerIntoTheEndingRunOfTheFirstLevel) {
    const PlayedRun run = Play(7);
    ASSERT_FALSE(run.trace.empty());
    // Steering limits are -4..4; the drags ask for +3.6 and -3.6 and get there.
    EXPECT_GE(run.min_offset, -4.0f);
    EXPECT_LE(run.max_offset, 4.0f);
    ASSERT_EQ(run.offset_after_hold.size(), 4u);
    EXPECT_NEAR(run.offset_after_hold[1], 3.6f, 0.05f) << "after the drag to the right";
    EXPECT_NEAR(run.offset_after_hold[2], -3.6f, 0.05f) << "after the drag across";
    EXPECT_NEAR(run.offset_after_hold[3], 0.0f, 0.05f) << "back in the middle";
    EXPECT_GT(run.effectors, 0);
    EXPECT_GT(run.effectors_met, 0)
        << "the runner went through none of the " << run.effectors << " effectors";
    EXPECT_TRUE(run.completed) << "the level did not complete";
    EXPECT_TRUE(run.crossed_finish) << "it completed before the finish line";
    // Past the finish line (about four fifths of the path), short of the road's end.
    EXPECT_GT(run.fraction_at_end, 0.8f);
    EXPECT_LT(run.fraction_at_end, 0.99f);
    // A level lasts 40 to 70 seconds at the default speed.
    const float seconds = static_cast<float>(run.trace.back().frame) / 60.0f;
    EXPECT_GT(seconds, 35.0f);
    EXPECT_LT(seconds, 75.0f);
}

TEST(TrackRunTest, TheSameSeedPlaysTheSameRunTwice) {
    const PlayedRun a = Play(11);
    const PlayedRun b = Play(11);
    ASSERT_FALSE(a.trace.empty());
    EXPECT_EQ(a.trace, b.trace);
    EXPECT_EQ(a.effectors_met, b.effectors_met);
}

}  // namespace

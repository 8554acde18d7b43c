// The level-loop driver walking the shipped ring: announcement order and level index,
// state delays, the tap-to-play and player-act gates, the finish decision, and restarts.

#include <algorithm>

#include "LoopTestSupport.h"
#include "support/RingTrace.h"

namespace flow_testing {
namespace {

using Vantorel::LevelLoop::ActionWaitPlayerAct;
using Vantorel::LevelLoop::ActionWaitTapToPlay;

using LevelLoopTest = LoopFixture;

// The gate is the name of the waiting state the level passes before play. The space matches the
// "name index" form of the trace entries.
std::vector<std::string> CompletedLevel(int index, const std::string& gate) {
    return testing_support::CompletedLevelAnnouncements(index, gate, " ");
}

// The first list is taken by value, so it can be extended and returned without touching the
// caller's.
std::vector<std::string> Concat(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Three levels in a row also show the change of gate: the first waits for the tap, the later ones
// for the player's act.
TEST_F(LevelLoopTest, CompletedLevelsAnnounceEveryStateInRingOrder) {
    BootGame();
    PlayLevel(true);
    PlayLevel(true);
    PlayLevel(true);
    std::vector<std::string> expected =
        Concat(Concat(CompletedLevel(0, "WaitTapToPlay"), CompletedLevel(1, "WaitPlayerAct")),
               CompletedLevel(2, "WaitPlayerAct"));
    std::vector<std::string> got = Trace();
    // The ring has already started the next level in the frame NextLevel ended.
    ASSERT_GE(got.size(), expected.size());
    // Cuts off what the next level has already announced. The size check must come first, since
    // resize would pad a short trace with empty strings.
    got.resize(expected.size());
    EXPECT_EQ(got, expected);
    EXPECT_EQ(Record().m_CurrentLevelIndex, 3);
}

// A failure goes from LevelFail straight back to LevelClear without a NextLevel, so the index
// stays 0. The tap gate is not repeated within the same run, even for the same level.
TEST_F(LevelLoopTest, FailedLevelReplaysTheSameIndexThroughPlayerAct) {
    BootGame();
    PlayLevel(false);
    ASSERT_TRUE(StepUntilEvent("WaitPlayerActStart"));
    std::vector<std::string> got = Trace();
    const std::vector<std::string> expected = {
        "LevelClearStart 0",    "LevelClearEnd 0",    "LevelSetupStart 0", "LevelSetupEnd 0",
        "WaitTapToPlayStart 0", "WaitTapToPlayEnd 0", "PlayStart 0",       "PlayEnd 0",
        "FinishStart 0",        "FinishEnd 0",        "LevelFailStart 0",  "LevelFailEnd 0",
        "LevelClearStart 0",    "LevelClearEnd 0",    "LevelSetupStart 0", "LevelSetupEnd 0",
        "WaitPlayerActStart 0"};
    EXPECT_EQ(got, expected);
    EXPECT_EQ(Record().m_CurrentLevelIndex, 0);
    EXPECT_EQ(Count("LevelCompleteStart"), 0);
}

// The "design" event comes once, ahead of the first start, and is not repeated by the second
// attempt.
TEST_F(LevelLoopTest, AnalyticsReportStartAtPlayFailurePerFailAndCompletionOnlyAfterNext) {
    BootGame();
    PlayLevel(false);
    PlayLevel(false);
    EXPECT_EQ(AnalyticsEvents(),
              (std::vector<std::string>{"design", "level_started", "level_failed", "level_started",
                                        "level_failed"}));

    // The third attempt is driven step by step so that the events can be counted between the
    // completion screen and the press of its button.
    ASSERT_TRUE(StepUntilState(GameState::WaitingPlayerAct));
    Controls::PlayerAct();
    ASSERT_TRUE(StepUntilState(GameState::Playing));
    Controls::DebugComplete();
    ASSERT_TRUE(StepUntilEvent("LevelCompleteStart"));
    Frames(120);  // the completed screen waits for its button, however long
    auto before_next = AnalyticsEvents();
    EXPECT_EQ(std::count(before_next.begin(), before_next.end(), "level_completed"), 0);
    EXPECT_EQ(std::count(before_next.begin(), before_next.end(), "level_started"), 3);
    Controls::Next();
    ASSERT_TRUE(StepUntilEvent("NextLevelEnd"));
    auto after_next = AnalyticsEvents();
    EXPECT_EQ(std::count(after_next.begin(), after_next.end(), "level_completed"), 1);
    EXPECT_EQ(std::count(after_next.begin(), after_next.end(), "level_failed"), 2);
}

// Without delays the only frames spent are those the actions need, so exact frame numbers can be
// compared.
TEST_F(LevelLoopTest, ZeroDelayStatesChainInOneFrameAndStartTheirActionAtOnce) {
    SetAllDelays(0.0f, 0.0f);
    BootGame();
    ASSERT_TRUE(StepUntilEvent("WaitTapToPlayStart"));
    EXPECT_EQ(Game()->m_State, GameState::WaitingTapToPlay)
        << "action must run in the frame of its announcement";
    // The event's frame is still the current one, so the game state checked above was set in the
    // frame of the announcement and not in a later one.
    EXPECT_EQ(Nth("WaitTapToPlayStart").frame, rt::Time::frame_count());
    Controls::TapToPlay();
    ASSERT_TRUE(StepUntilEvent("PlayStart"));
    EXPECT_EQ(Game()->m_State, GameState::Playing);
    EXPECT_EQ(Nth("PlayStart").frame, rt::Time::frame_count());
    Controls::DebugComplete();
    ASSERT_TRUE(StepUntilEvent("LevelCompleteStart"));
    Controls::Next();
    ASSERT_TRUE(StepUntilEvent("LevelSetupEnd", 2));

    // Every end is followed by the next state's start in the same frame.
    for (size_t i = 0; i + 1 < m_Events.size(); ++i) {
        const auto& e = m_Events[i];
        // Starts are skipped because an action may take frames before its end; only the step from
        // an end to the next start must be immediate.
        if (!e.name.ends_with("End")) continue;
        EXPECT_EQ(m_Events[i + 1].frame, e.frame) << e.name << " -> " << m_Events[i + 1].name;
    }
    // The first level-clear has nothing to unload: one frame.
    EXPECT_EQ(Nth("LevelClearEnd").frame - Nth("LevelClearStart").frame, 1u);
    // A completed level passes the finish state in one frame.
    EXPECT_EQ(Nth("FinishEnd").frame - Nth("FinishStart").frame, 1u);
    EXPECT_EQ(Nth("PlayEnd").frame, Nth("FinishStart").frame);
}

// Delays are in seconds at 60 frames each. The row 0.25 and 1.0 gives 0.25 * 60 = 15 frames before
// the start, then 1 for the action and 60 for the end delay, 61 in all. Negative delays count as
// zero, so the last row equals the first.
struct DelayCase {
    float start_delay;
    float end_delay;
    std::uint64_t start_gap;  // frames from PlayEnd to FinishStart
    std::uint64_t length;     // frames from FinishStart to FinishEnd (the action takes one)
};

class LevelLoopDelayTest : public LoopFixture, public ::testing::WithParamInterface<DelayCase> {};

// The start delay runs before FinishStart is announced and the end delay after the action but
// before FinishEnd, so neither can show up in the other's count.
TEST_P(LevelLoopDelayTest, FinishStateWaitsItsDelaysAroundItsAction) {
    const DelayCase c = GetParam();
    StateNamed("Finish")->m_StartDelay = c.start_delay;
    StateNamed("Finish")->m_EndDelay = c.end_delay;
    BootGame();
    ASSERT_TRUE(StepUntilState(GameState::WaitingTapToPlay));
    Controls::TapToPlay();
    ASSERT_TRUE(StepUntilState(GameState::Playing));
    Controls::DebugComplete();
    ASSERT_TRUE(StepUntilEvent("FinishEnd"));
    // Frame numbers are unsigned, so events in the wrong order would give a huge gap and fail here
    // too.
    EXPECT_EQ(Nth("FinishStart").frame - Nth("PlayEnd").frame, c.start_gap);
    EXPECT_EQ(Nth("FinishEnd").frame - Nth("FinishStart").frame, c.length);
}

INSTANTIATE_TEST_SUITE_P(Delays, LevelLoopDelayTest,
                         ::testing::Values(DelayCase{0.0f, 0.0f, 0, 1},
                                           DelayCase{1.5f, 0.0f, 90, 1},
                                           DelayCase{0.0f, 0.5f, 0, 31},
                                           DelayCase{0.25f, 1.0f, 15, 61},
                                           DelayCase{-1.0f, -3.0f, 0, 1}));

// Only this state's start delay is changed: 1.5 s is 90 frames, counted from the end of the state
// before it and not from that state's start.
TEST_F(LevelLoopTest, StartDelayCountsFromThePreviousEnd) {
    StateNamed("LevelSetup")->m_StartDelay = 1.5f;
    BootGame();
    ASSERT_TRUE(StepUntilEvent("LevelSetupStart"));
    EXPECT_EQ(Nth("LevelSetupStart").frame - Nth("LevelClearEnd").frame, 90u);
}

// A missing action is an error in the log but does not stop the ring: the state still takes one
// frame and hands over to LevelSetup, the third entry of the trace.
TEST_F(LevelLoopTest, StateWithoutActionLogsAndStillAnnouncesBothEnds) {
    StateNamed("LevelClear")->m_Action.reset();
    BootGame();
    ASSERT_TRUE(StepUntilEvent("WaitTapToPlayStart"));
    EXPECT_TRUE(LogContains("[LevelClear] Action Can Not Be Null", rt::LogLevel::Error));
    EXPECT_EQ(Nth("LevelClearEnd").frame - Nth("LevelClearStart").frame, 1u);
    EXPECT_EQ(Trace().front(), "LevelClearStart 0");
    EXPECT_EQ(Trace()[2], "LevelSetupStart 0");
}

// With the tap asked for in every loop, the player-act state is not entered at all, not even after
// a failure. Two completed levels and one failed give index 2.
TEST_F(LevelLoopTest, TapToPlayEveryLoopGatesEveryLevel) {
    ActionOf<ActionWaitTapToPlay>("WaitTapToPlay")->m_IsActiveEveryLoop = true;
    BootGame();
    PlayLevel(true);
    PlayLevel(false);
    PlayLevel(true);
    EXPECT_EQ(Count("WaitTapToPlayStart"), 3);
    EXPECT_EQ(Count("WaitPlayerActStart"), 0);
    EXPECT_EQ(Record().m_CurrentLevelIndex, 2);
}

// An inactive gate is still passed and announced, but its start and end fall in one frame, and the
// second level (index 1) plays with no input from the test.
TEST_F(LevelLoopTest, InactivePlayerActGateLetsLaterLevelsPlayWithoutInput) {
    ActionOf<ActionWaitPlayerAct>("WaitPlayerAct")->m_IsActive = false;
    BootGame();
    PlayLevel(true);
    ASSERT_TRUE(StepUntilEvent("PlayStart", 2, 200));
    EXPECT_EQ(Game()->m_State, GameState::Playing);
    EXPECT_EQ(Nth("WaitPlayerActStart").frame, Nth("WaitPlayerActEnd").frame);
    EXPECT_EQ(Nth("PlayStart", 2).levelindex, 1);
}

// The label becomes the last part of the test's name, so it must be unique and made of letters,
// digits or underscores.
struct FinishingCase {
    const char* label;
    GameState decided;
    const char* next_start;
};

class LevelLoopFinishingTest : public LoopFixture,
                               public ::testing::WithParamInterface<FinishingCase> {};

// Of the states in the table, only Completed leads to LevelComplete; the others, even Playing and
// NextLevel, end in LevelFail.
TEST_P(LevelLoopFinishingTest, FinishWaitsWhileFinishingThenFollowsTheOutcome) {
    BootGame();
    ASSERT_TRUE(StepUntilState(GameState::WaitingTapToPlay));
    Controls::TapToPlay();
    ASSERT_TRUE(StepUntilState(GameState::Playing));
    // Unlike the debug button used elsewhere, this leaves the outcome open, so the finish state
    // has something to wait for.
    Game()->FinishLevel();
    ASSERT_TRUE(StepUntilEvent("FinishStart"));
    EXPECT_EQ(Nth("PlayEnd").frame, Nth("FinishStart").frame);
    Frames(300);  // the finish sequence may run as long as it likes
    EXPECT_EQ(Count("FinishEnd"), 0);
    // Stands in for the finish sequence reaching its decision, which the waiting action has to
    // notice on a later frame.
    Game()->m_State = GetParam().decided;
    ASSERT_TRUE(StepUntilEvent(GetParam().next_start, 1, 200));
    // A sum of 1 means that one branch was taken and the other was not entered as well.
    EXPECT_EQ(Count("LevelCompleteStart") + Count("LevelFailStart"), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Outcomes, LevelLoopFinishingTest,
    ::testing::Values(FinishingCase{"Completed", GameState::Completed, "LevelCompleteStart"},
                      FinishingCase{"Failed", GameState::Failed, "LevelFailStart"},
                      FinishingCase{"Playing", GameState::Playing, "LevelFailStart"},
                      FinishingCase{"NextLevel", GameState::NextLevel, "LevelFailStart"}),
    [](const auto& info) { return std::string(info.param.label); });

// The action must set the next state on whichever state runs it, and not look for one called
// "Finish".
TEST_F(LevelLoopTest, FinishActionLinksTheStateThatRunsItWhateverItsName) {
    BootGame();
    ASSERT_TRUE(StepUntilEvent("LevelClearStart"));
    // The pointer is fetched before the renaming, as the old name no longer fits afterwards.
    auto* finish = StateNamed("Finish");
    finish->set_name("Ending");
    // Emptied so that the link found at the end can only have been set during the run.
    finish->m_NextState.reset();
    PlayLevel(true);
    EXPECT_EQ(Count("EndingEnd"), 1);
    EXPECT_EQ(Count("LevelCompleteStart"), 1);
    EXPECT_EQ(finish->m_NextState.get(), StateNamed("LevelComplete"));
    EXPECT_FALSE(LogContains("no next state", rt::LogLevel::Error));
}

// The tap gate belongs to the run of the program and not to the level: index 1 would wait for the
// player's act, but after a restart it waits for the tap. The saved index is kept.
TEST_F(LevelLoopTest, ProcessRestartBeginsAtTheFirstStateAndGatesWithTapToPlayAgain) {
    BootGame();
    PlayLevel(true);
    ASSERT_TRUE(StepUntilState(GameState::WaitingPlayerAct));
    // The recorded events outlive the restart, so this marks where the new run's trace begins. For
    // the same reason the test waits for the second WaitTapToPlayStart.
    const size_t before = m_Events.size();
    Restart();
    BootGame();
    ASSERT_TRUE(StepUntilEvent("WaitTapToPlayStart", 2));
    const std::vector<std::string> expected = {"LevelClearStart 1", "LevelClearEnd 1",
                                               "LevelSetupStart 1", "LevelSetupEnd 1",
                                               "WaitTapToPlayStart 1"};
    EXPECT_EQ(Trace(before), expected);
    EXPECT_EQ(Game()->GetCurrentLevel(), "Level_02");
    EXPECT_TRUE(Engine().scenes().is_loaded("Level_02"));
}

}  // namespace
}  // namespace flow_testing

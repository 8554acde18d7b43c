/*
 * Checks the logger's line format and levels through a log capture, then what its on-screen label
 * shows: colours, runtime errors, the line limit, and which of two loggers owns the screen. The
 * screen fixture puts a label and a logger on one object, and the static log calls find that
 * logger by themselves. The state tests after that run a level-loop state's action as a routine
 * and count the frames until it is done.
 */
#include <algorithm>

#include <gtest/gtest.h>

#include "core/LevelLoop/State.h"
#include "support/LogCapture.h"
#include "core/Logger.h"
#include "support/TestEngine.h"

namespace {

using testing_support::LogCapture;
using Vantorel::Core::Logger;

struct FormatCase {
    const char* tag;
    const char* message;
    const char* line;
};

class LoggerFormat : public ::testing::TestWithParam<FormatCase> {};

TEST_P(LoggerFormat, WritesTagThenMessage) {
    // No engine or logger component is created here, so the static calls have to work without
    // either.
    LogCapture log;
    Logger::Log(GetParam().tag, GetParam().message);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, rt::LogLevel::Info);
    EXPECT_EQ(log.Lines()[0].text, GetParam().line);
}

// Tag and message are joined by one space and the message is not trimmed: " Loaded" ends up with
// two spaces before it.
INSTANTIATE_TEST_SUITE_P(Table, LoggerFormat,
                         ::testing::Values(FormatCase{"A", "b", "[A] b"},
                                           FormatCase{"PlayerData", " Loaded",
                                                      "[PlayerData]  Loaded"},
                                           FormatCase{"Tag", "", "[Tag] "}));

TEST(LoggerLevels, WarningsAndErrorsKeepTheirLevel) {
    LogCapture log;
    Logger::LogWarning("W", "careful");
    Logger::LogError("E", "broken");
    EXPECT_TRUE(log.Has(rt::LogLevel::Warning, "[W] careful"));
    EXPECT_TRUE(log.Has(rt::LogLevel::Error, "[E] broken"));
}

class LoggerScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        rt::Object* o = rt::Object::create("DebugLog");
        m_Label = o->add_component<rt::TextLabel>();
        m_Logger = o->add_component<Logger>();
        // Label and colours are set after the logger has been added, so it has to read them when
        // it shows a line and not just when it wakes.
        m_Logger->logText.reset(m_Label);
        m_Logger->warningColor = {1.0f, 1.0f, 0.0f, 1.0f};
        // An alpha of 0.5 is 127.5 out of 255 and is written as 80 in hex, which is 128.
        m_Logger->errorColor = {1.0f, 0.0f, 0.0f, 0.5f};
    }

    testing_support::TestEngine m_Engine;
    LogCapture m_Log;
    rt::TextLabel* m_Label = nullptr;
    Logger* m_Logger = nullptr;
};

TEST_F(LoggerScreenTest, ColoursWarningsAndErrorsOnScreen) {
    Logger::Log("A", "info");
    Logger::LogWarning("B", "warn");
    Logger::LogError("C", "err");
    // Lines are joined by a newline with none at the end, and info lines get no colour tag. The
    // error also goes to the runtime log, whose errors are shown too, yet it must appear once.
    EXPECT_EQ(m_Label->text,
              "[A] info\n"
              "<color=#FFFF00FF>[B] warn</color>\n"
              "<color=#FF000080>[C] err</color>");
}

TEST_F(LoggerScreenTest, PlainTextWhenColoursAreOff) {
    m_Logger->enableTextColor = false;
    Logger::LogWarning("B", "warn");
    Logger::LogError("C", "err");
    EXPECT_EQ(m_Label->text, "[B] warn\n[C] err");
}

TEST_F(LoggerScreenTest, RuntimeErrorsShowWholeAndOnlyOnce) {
    // Written straight to the runtime's log. Of these three levels just the error reaches the
    // screen, in the error colour and with no tag added.
    rt::log_error("[Files] cannot write save.tmp");
    rt::log_warning("[Files] not shown");
    rt::log_info("[Files] not shown either");
    EXPECT_EQ(m_Label->text, "<color=#FF000080>[Files] cannot write save.tmp</color>");
}

TEST_F(LoggerScreenTest, KeepsOnlyTheLatestLines) {
    for (int i = 0; i < 250; ++i) Logger::Log("L", std::to_string(i));
    const std::string& text = m_Label->text;
    // 250 lines are written and the last 200 stay, numbers 50 to 249, with 199 newlines between
    // them.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 199);
    EXPECT_TRUE(text.starts_with("[L] 50\n"));
    EXPECT_TRUE(text.ends_with("\n[L] 249"));
}

TEST_F(LoggerScreenTest, ASecondLoggerWarnsAndTheFirstKeepsTheScreen) {
    rt::Object* other = rt::Object::create("OtherLog");
    auto* otherLabel = other->add_component<rt::TextLabel>();
    other->add_component<Logger>()->logText.reset(otherLabel);
    EXPECT_EQ(
        m_Log.Count(rt::LogLevel::Warning, "[Logger] There is more than one Logger in the scene."),
        1);

    // Starts from an empty label, so the next line stands alone and shows which of the two labels
    // received it.
    m_Label->text.clear();
    Logger::Log("A", "after");
    EXPECT_EQ(m_Label->text, "[A] after");
    EXPECT_EQ(otherLabel->text, "");
}

// A state whose action takes two frames.
class TwoFrameAction : public Vantorel::Core::LevelLoop::StateAction {
public:
    int m_Runs = 0;
    int m_Resets = 0;
    // The part before the first wait runs as soon as the routine is started, so `m_Runs` is 1
    // before a frame has passed.
    rt::Routine Action() override {
        ++m_Runs;
        co_await rt::NextFrame{};
        co_await rt::NextFrame{};
    }
    void Reset() override { ++m_Resets; }
};

// Carries routines in tests.
class Carrier : public rt::Component {};

class StateTest : public ::testing::Test {
protected:
    // A state is an asset and cannot carry a routine, so a component has to start it.
    void SetUp() override { m_Runner = rt::Object::create("Runner")->add_component<Carrier>(); }

    testing_support::TestEngine m_Engine;
    rt::Component* m_Runner = nullptr;
};

TEST_F(StateTest, WithoutAnActionLogsAndWaitsOneFrame) {
    using Vantorel::Core::LevelLoop::State;
    State* state = m_Engine.engine().assets().create<State>("Broken");
    LogCapture log;
    rt::RoutineHandle h = m_Runner->start_routine(state->DoAction());
    EXPECT_TRUE(log.Has(rt::LogLevel::Error, "[Broken] Action Can Not Be Null"));
    // The error comes at the start, but the routine still takes a frame, so a loop over such
    // states yields instead of spinning within one frame.
    EXPECT_FALSE(h.done());
    m_Engine.frames(1);
    EXPECT_TRUE(h.done());
    state->Reset();  // nothing to reset
}

TEST_F(StateTest, RunsItsActionToTheEndAndForwardsReset) {
    using Vantorel::Core::LevelLoop::State;
    rt::AssetDatabase& assets = m_Engine.engine().assets();
    State* state = assets.create<State>("Play");
    auto* action = assets.create<TwoFrameAction>("Action_Play");
    state->m_Action.reset(action);

    rt::RoutineHandle h = m_Runner->start_routine(state->DoAction());
    EXPECT_EQ(action->m_Runs, 1);
    // The action's two waits take two frames; the state adds none of its own.
    m_Engine.frames(1);
    EXPECT_FALSE(h.done());
    m_Engine.frames(1);
    EXPECT_TRUE(h.done());

    state->Reset();
    EXPECT_EQ(action->m_Resets, 1);
}

}  // namespace

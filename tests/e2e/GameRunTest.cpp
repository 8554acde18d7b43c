// The whole game as the executable runs it: boot scene, level loop, shipped levels,
// headless on a fixed step, played by the bot or by scripted button presses.

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <optional>
#include <iostream>
#include <sstream>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "support/RingTrace.h"

#include "CommandLine.h"
#include "GameApp.h"
#include "ScreenQueries.h"
#include "ScreenDriver.h"
#include "data/Local/PlayerData.h"
#include "data/Remote/RemoteVariables.h"
#include "flow/GameManager.h"
#include "support/GameFixture.h"
#include "support/LogCapture.h"
#include "ui/Completed/CompletedScreen.h"
#include "ui/Screens/GameScreen.h"
#include "ui/Screens/LevelLoopScreens.h"
#include "platform/reflect/Json.h"

namespace {

using Vantorel::App::GameApp;

// One run's outcome, taken apart from its exit code and printed text, so that tests compare plain
// values instead of searching the output.
struct RunOutput {
    // Starts at -1 so that a run whose code was not filled in cannot pass for a clean exit of 0.
    int exit_code = -1;
    std::vector<std::string> events;  // "event: ..." lines of the level loop
    std::vector<std::string> lines;
    rt::Json summary;
};

// Splits the text into lines and files the level loop's ones under events with the 7-character
// prefix cut off: "event: PlayStart levelindex=0" is kept as "PlayStart levelindex=0", the form
// the expected traces use.
RunOutput Collect(int exit_code, const std::string& text) {
    RunOutput r;
    r.exit_code = exit_code;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        r.lines.push_back(line);
        // The level loop's announcements; gameplay events (coins, the gun's weapon changes)
        // come in between.
        if (line.starts_with("event: ") && line.find(" levelindex=") != std::string::npos)
            r.events.push_back(line.substr(7));
    }
    // The summary is read from the last line, so nothing may be printed after it. With no output
    // there is no last line, and summary keeps its default value.
    if (!r.lines.empty()) r.summary = rt::parse_json(r.lines.back());
    return r;
}

// Uses EXPECT because a fatal assertion would need a function returning void: a parse error marks
// the test as failed, but the options are still handed back.
Vantorel::App::AppOptions Options(const std::vector<std::string>& args) {
    Vantorel::App::ParseResult parsed = Vantorel::App::ParseCommandLine(args);
    EXPECT_EQ(parsed.error, "");
    return parsed.options;
}

// Plays a run inside the test process, with the game's output going to a string that Collect then
// takes apart.
RunOutput RunGame(const std::vector<std::string>& args) {
    std::ostringstream out;
    int code = -1;
    {
        // The inner scope destroys the app before the text is read, so whatever it prints while
        // shutting down is included; out is declared outside because the app writes to it.
        GameApp app(Options(args), out);
        code = app.Run();
    }
    return Collect(code, out.str());
}

std::vector<std::string> AutoplayArgs(const std::filesystem::path& dir, const char* levels = "3") {
    // The frame cap only guards against a hang; three levels take well under a thousand frames.
    return {"--headless", "--autoplay",     "--levels",   levels,      "--frames",
            "20000",      "--trace-events", "--data-dir", dir.string()};
}

// The trace of one completed level. The gate names the waiting step before play, and the "
// levelindex=" separator matches the filter in Collect.
std::vector<std::string> Level(int index, const std::string& gate) {
    return testing_support::CompletedLevelAnnouncements(index, gate, " levelindex=");
}

// Expected trace of count levels completed in one run. The first waits at the tap-to-play screen
// and later ones at WaitPlayerAct, so Levels(3, 3) covers indices 3, 4 and 5, with WaitTapToPlay
// for index 3 alone.
std::vector<std::string> Levels(int first, int count) {
    std::vector<std::string> all;
    for (int i = first; i < first + count; ++i) {
        auto one = Level(i, i == first ? "WaitTapToPlay" : "WaitPlayerAct");
        all.insert(all.end(), one.begin(), one.end());
    }
    return all;
}

// The trace up to the last level's NextLevelEnd (the ring starts the next level in that frame).
std::vector<std::string> UpToLastNextLevelEnd(std::vector<std::string> events) {
    while (!events.empty() && !events.back().starts_with("NextLevelEnd")) events.pop_back();
    // A trace without any NextLevelEnd comes back empty, so a run that completed nothing cannot
    // match the levels expected.
    return events;
}

class GameRunTest : public ::testing::Test {
protected:
    // TearDown sets the threshold to Info rather than to what it was before, so a test that wants
    // another level has to set it after SetUp.
    void SetUp() override { rt::set_log_threshold(rt::LogLevel::Error); }
    void TearDown() override { rt::set_log_threshold(rt::LogLevel::Info); }
};

TEST_F(GameRunTest, AutoplayCompletesThreeLevelsAndReportsThem) {
    const auto dir = testing_support::fresh_data_dir("run");
    RunOutput run = RunGame(AutoplayArgs(dir));
    EXPECT_EQ(run.exit_code, 0);
    EXPECT_EQ(UpToLastNextLevelEnd(run.events), Levels(0, 3));

    // Fatal, because the checks below index into the summary and mean nothing if it is not an
    // object.
    ASSERT_TRUE(run.summary.is_object()) << "last line: " << run.lines.back();
    for (const char* key : {"levels_completed", "levels_failed", "level_index", "coins", "frames",
                            "sim_seconds", "wall_seconds", "levels"})
        EXPECT_TRUE(run.summary.contains(key)) << key;
    ASSERT_EQ(run.summary["levels"].size(), 3u);
    // Levels are reported from 1 while the trace counts from 0: i = 0 is level 1 in scene
    // "Level_01". The fixed "0" in the scene name suits one-digit levels.
    for (int i = 0; i < 3; ++i) {
        const rt::Json& level = run.summary["levels"][i];
        EXPECT_EQ(level["level"], i + 1);
        EXPECT_EQ(level["scene"], "Level_0" + std::to_string(i + 1));
        for (const char* key : {"gates_passed", "gates", "coins", "knock_backs", "shot"})
            EXPECT_TRUE(level.contains(key)) << key;
    }
    EXPECT_EQ(run.summary["levels_completed"], 3);
    EXPECT_EQ(run.summary["levels_failed"], 0);
    // The index points at the next level to play: indices 0, 1 and 2 are done, which leaves 3.
    EXPECT_EQ(run.summary["level_index"], 3);
    const double frames = run.summary["frames"].get<double>();
    EXPECT_GT(frames, 0);
    // At the default 60 steps a second, 600 frames make 10 simulated seconds. The tolerance of
    // 0.01 is smaller than one step (about 0.0167), so being a single frame off already fails.
    EXPECT_NEAR(run.summary["sim_seconds"].get<double>(), frames / 60.0, 0.01);
}

TEST_F(GameRunTest, SecondRunOnTheSameDataContinuesWhereTheFirstStopped) {
    const auto dir = testing_support::fresh_data_dir("run");
    // Fatal, because the second run's expected start at index 3 rests on the first having saved
    // its three levels.
    ASSERT_EQ(RunGame(AutoplayArgs(dir)).exit_code, 0);
    RunOutput again = RunGame(AutoplayArgs(dir));
    EXPECT_EQ(again.exit_code, 0);
    EXPECT_EQ(UpToLastNextLevelEnd(again.events), Levels(3, 3)) << "a new run taps to play again";
    EXPECT_EQ(again.summary["level_index"], 6);
}

// Sets an environment variable for the scope (each test runs in a process of its own).
class ScopedEnv {
public:
    ScopedEnv(const char* name, const std::string& value) : m_Name(name) {
        // Copied into a string, since the pointer from getenv may stop being valid once setenv
        // replaces the value. An empty optional means the variable was not set, which is different
        // from set to an empty string.
        if (const char* old = std::getenv(name)) m_Old = old;
        ::setenv(name, value.c_str(), 1);
    }
    ~ScopedEnv() {
        if (m_Old)
            ::setenv(m_Name, m_Old->c_str(), 1);
        else
            ::unsetenv(m_Name);
    }

private:
    // Holds the pointer and not a copy, so the name must outlive the object; string literals do.
    const char* m_Name;
    std::optional<std::string> m_Old;
};

// The play script's headless fallback gives no --data-dir: the bot must leave the player's
// save alone and say where its own went.
TEST_F(GameRunTest, BotWithoutADataFolderPlaysOnAFreshTemporaryOne) {
    std::filesystem::path root = testing_support::fresh_data_dir("env");
    // The tmp folder is made up front while share is not, so share existing afterwards means that
    // a run created it.
    std::filesystem::create_directories(root / "tmp");
    ScopedEnv home("XDG_DATA_HOME", (root / "share").string());
    ScopedEnv tmp("TMPDIR", (root / "tmp").string());
    std::vector<std::filesystem::path> used;
    testing_support::LogCapture log;
    for (int run = 0; run < 2; ++run) {
        std::ostringstream out;
        GameApp app(Options({"--headless", "--autoplay", "--frames", "30"}), out);
        EXPECT_EQ(app.Run(), 0);
        // Noted while the app is still alive, as the engine that knows the folder goes with it at
        // the end of the iteration.
        used.push_back(app.Engine().data_folder());
    }
    EXPECT_FALSE(std::filesystem::exists(root / "share")) << "the player's data folder";
    ASSERT_NE(used[0], used[1]) << "each bot run starts fresh";
    for (const std::filesystem::path& dir : used) {
        EXPECT_EQ(dir.parent_path(), root / "tmp");
        EXPECT_TRUE(std::filesystem::exists(dir / "data.json")) << dir;
        // The folder's path is part of the search, so the two runs' messages are told apart and
        // each must appear exactly once.
        EXPECT_EQ(log.CountContaining(rt::LogLevel::Info, {"fresh data folder", dir.string()}), 1);
    }
}

TEST_F(GameRunTest, DamagedSaveIsKeptAsideAndTheRunCompletes) {
    const auto dir = testing_support::fresh_data_dir("run");
    // Cut off before the closing brace, so it does not parse, yet the 7 can still be read by eye.
    // Had the run picked it up, three levels would end at index 10 instead of the 3 expected
    // below.
    testing_support::write_file(dir / "data.json", "{\"m_CurrentLevelIndex\": 7,");
    RunOutput run = RunGame(AutoplayArgs(dir));
    EXPECT_EQ(run.exit_code, 0);
    EXPECT_EQ(run.summary["levels_completed"], 3);
    EXPECT_EQ(run.summary["level_index"], 3);
    auto kept = rt::read_text_file(dir / "data.json.corrupt-1");
    ASSERT_TRUE(kept);
    // The damaged text must survive unchanged under the new name, while data.json holds a new save
    // with the run's own progress.
    EXPECT_EQ(*kept, "{\"m_CurrentLevelIndex\": 7,");
    auto saved = rt::read_text_file(dir / "data.json");
    ASSERT_TRUE(saved);
    EXPECT_EQ(rt::parse_json(*saved)["m_CurrentLevelIndex"], 3);
}

// The two runs need separate folders: sharing one, the second would continue from the first's save
// and play other levels. Wall time is left out of the comparison because it differs between equal
// runs.
TEST_F(GameRunTest, SameSeedGivesTheSameTraceAndFrameCount) {
    auto args_a = AutoplayArgs(testing_support::fresh_data_dir("a"));
    auto args_b = AutoplayArgs(testing_support::fresh_data_dir("b"));
    for (auto* args : {&args_a, &args_b}) args->insert(args->end(), {"--seed", "7"});
    RunOutput a = RunGame(args_a);
    RunOutput b = RunGame(args_b);
    EXPECT_EQ(a.events, b.events);
    EXPECT_EQ(a.summary["frames"], b.summary["frames"]);
    EXPECT_EQ(a.summary["sim_seconds"], b.summary["sim_seconds"]);
}

// A player who fails the first level and completes it on the retry, pressing each screen's
// button where it is drawn (the remote debug switch on, for the game screen's outcome
// buttons).
TEST_F(GameRunTest, ScriptedPlayerFailsOnceThenCompletes) {
    using namespace Vantorel::UI;
    using e2e_testing::Named;
    using e2e_testing::Settled;
    const auto dir = testing_support::fresh_data_dir("run");
    std::ostringstream out;
    int code = -1;
    {
        // Without --autoplay no bot plays, so progress comes from the presses below. The limit of
        // 2 is used up by one failed and one completed attempt.
        GameApp app(Options({"--headless", "--levels", "2", "--trace-events", "--data-dir",
                             dir.string(), "--build-kind", "launch"}),
                    out);
        ASSERT_TRUE(app.Boot());
        e2e_testing::ScreenDriver player(app);
        // A press is made once its screen has settled; the wait comes before each successful one,
        // since the button has to be there to be hit.
        ASSERT_TRUE(player.RunUntil([] { return Settled<TapToPlayScreen>() != nullptr; }));
        // Set after Boot, which precedes any use of the remote variables here, and before the game
        // screen comes up with its debug buttons.
        Vantorel::Data::Remote::RemoteVariables::Instance()->m_Parameters.m_IsDebug = true;
        ASSERT_TRUE(player.Press(Named(TapToPlayScreen::Instance()->object(), "PlayButton")));
        ASSERT_TRUE(player.RunUntil([] { return Settled<GameScreen>() != nullptr; }));
        ASSERT_TRUE(player.Press(Named(GameScreen::Instance()->object(), "DebugFail")));
        ASSERT_TRUE(player.RunUntil([] { return Settled<FailedScreen>() != nullptr; }));
        EXPECT_FALSE(player.Press(Named(GameScreen::Instance()->object(), "DebugComplete")))
            << "the game screen is gone with its buttons";
        ASSERT_TRUE(player.Press(Named(FailedScreen::Instance()->object(), "RestartButton")));
        ASSERT_TRUE(player.RunUntil([] { return Settled<WaitPlayerActScreen>() != nullptr; }));
        ASSERT_TRUE(player.Press(Named(WaitPlayerActScreen::Instance()->object(), "PlayButton")));
        ASSERT_TRUE(player.RunUntil([] { return Settled<GameScreen>() != nullptr; }));
        ASSERT_TRUE(player.Press(Named(GameScreen::Instance()->object(), "DebugComplete")));
        ASSERT_TRUE(player.RunUntil([] { return Settled<CompletedScreen>() != nullptr; }));
        ASSERT_TRUE(player.Press(Named(CompletedScreen::Instance()->object(), "ContinueButton")));
        bool more = true;
        // The frame cap turns a run that does not stop into a failed assertion instead of a hang.
        for (int frames = 0; more && frames < 3000; ++frames) more = app.Frame();
        ASSERT_FALSE(more) << "the run never reached its level limit";
        code = app.Finish();
    }
    RunOutput run = Collect(code, out.str());
    EXPECT_EQ(run.exit_code, 0);
    // A failed attempt goes from Finish to LevelFail and has no NextLevel events, so the retry
    // below starts again at index 0.
    const std::vector<std::string> failed = {
        "LevelClearStart levelindex=0",    "LevelClearEnd levelindex=0",
        "LevelSetupStart levelindex=0",    "LevelSetupEnd levelindex=0",
        "WaitTapToPlayStart levelindex=0", "WaitTapToPlayEnd levelindex=0",
        "PlayStart levelindex=0",          "PlayEnd levelindex=0",
        "FinishStart levelindex=0",        "FinishEnd levelindex=0",
        "LevelFailStart levelindex=0",     "LevelFailEnd levelindex=0"};
    std::vector<std::string> expected = failed;
    auto retry = Level(0, "WaitPlayerAct");
    expected.insert(expected.end(), retry.begin(), retry.end());
    EXPECT_EQ(UpToLastNextLevelEnd(run.events), expected);
    EXPECT_EQ(run.summary["levels_completed"], 1);
    EXPECT_EQ(run.summary["levels_failed"], 1);
    // The failure did not advance the index; the one completion moved it from 0 to 1.
    EXPECT_EQ(run.summary["level_index"], 1);
}

// A headless run told to stop by a signal saves, prints its summary and exits with 128 + the
// signal's number, as a shell reports a run a signal ended.
class GameRunSignalTest : public GameRunTest, public ::testing::WithParamInterface<int> {};

TEST_P(GameRunSignalTest, HeadlessRunSavesAndReportsThenExitsWithTheSignal) {
    const int signal_number = GetParam();
    // The disposition the test checks for afterwards is set here, not inherited: a parent that
    // ignores the signal (a shell's background job) would otherwise hand down SIG_IGN.
    struct Disposition {
        // Declared before the app, so it is destroyed after it, and the process gets back the
        // disposition it had before the test whichever way the test ends.
        int number;
        struct sigaction kept {};
        explicit Disposition(int _number) : number(_number) {
            struct sigaction plain {};
            plain.sa_handler = SIG_DFL;
            sigemptyset(&plain.sa_mask);
            ::sigaction(number, &plain, &kept);
        }
        ~Disposition() { ::sigaction(number, &kept, nullptr); }
    } disposition(signal_number);
    const auto dir = testing_support::fresh_data_dir("run");
    std::ostringstream out;
    int code = -1;
    int frames_after = 0;
    {
        // Fifty levels keep the run from reaching its own limit before the signal is raised at
        // index 2.
        GameApp app(Options({"--headless", "--autoplay", "--levels", "50", "--frames", "20000",
                             "--data-dir", dir.string()}),
                    out);
        ASSERT_TRUE(app.Boot());
        bool more = true;
        for (int frames = 0; more && frames < 20000; ++frames) {
            more = app.Frame();
            // Checked for null, as the player data may not exist in the first frames. Index 2
            // means that levels 0 and 1 are completed.
            auto* player = Vantorel::Data::Local::PlayerData::Instance();
            if (player && player->m_Data->m_CurrentLevelIndex == 2) break;
        }
        ASSERT_TRUE(more) << "the run ended before two levels";
        // raise returns after the handler has run, so the next Frame call already sees the
        // request. That call must return false, which leaves frames_after at 0; the cap of 100
        // ends the loop if the signal is ignored.
        ASSERT_EQ(::raise(signal_number), 0);
        while (app.Frame() && frames_after < 100) ++frames_after;
        code = app.Finish();
    }
    EXPECT_EQ(frames_after, 0) << "the run stops in the frame the signal arrived";
    // SIGINT is 2 and SIGTERM is 15, so the codes are 130 and 143.
    EXPECT_EQ(code, 128 + signal_number);
    RunOutput run = Collect(code, out.str());
    ASSERT_TRUE(run.summary.is_object()) << out.str();
    EXPECT_EQ(run.summary["level_index"], 2);
    auto saved = rt::read_text_file(dir / "data.json");
    ASSERT_TRUE(saved);
    EXPECT_EQ(rt::parse_json(*saved)["m_CurrentLevelIndex"], 2) << "the last levels are saved";

    // The handler is gone with the run: the signal's own disposition is back.
    struct sigaction now {};
    // With a null new action, sigaction just reports the current one and changes nothing.
    ASSERT_EQ(::sigaction(signal_number, nullptr, &now), 0);
    EXPECT_EQ(now.sa_handler, SIG_DFL);
}

INSTANTIATE_TEST_SUITE_P(Signals, GameRunSignalTest, ::testing::Values(SIGINT, SIGTERM),
                         [](const auto& info) {
                             // Test names must be unique within the suite, so a third signal needs
                             // a name of its own here; as written it would also become
                             // "Terminate".
                             return std::string(info.param == SIGINT ? "Interrupt" : "Terminate");
                         });

// Swaps a standard stream's buffer for a string one for the scope.
class StreamCapture {
public:
    explicit StreamCapture(std::ostream& stream)
        : m_Stream(stream), m_Old(stream.rdbuf(m_Text.rdbuf())) {}
    // Has to put the old buffer back before m_Text is destroyed, or the stream would go on writing
    // into a dead buffer.
    ~StreamCapture() { m_Stream.rdbuf(m_Old); }
    std::string Text() const { return m_Text.str(); }

private:
    std::ostream& m_Stream;
    // Must stay declared above m_Old: members are initialised in this order, and m_Old's
    // initialiser already hands m_Text's buffer to the stream.
    std::ostringstream m_Text;
    std::streambuf* m_Old;
};

class CommandLineMistakeTest : public ::testing::TestWithParam<std::vector<std::string>> {};

TEST_P(CommandLineMistakeTest, PrintsUsageOnStderrAndExitsWithTwo) {
    std::vector<std::string> args = {"vantorel"};
    args.insert(args.end(), GetParam().begin(), GetParam().end());
    std::vector<char*> argv;
    // The pointers lead into the strings of args, so args must be complete before this loop and
    // stay unchanged until RunMain returns.
    for (auto& a : args) argv.push_back(a.data());
    int code = -1;
    std::string err, out;
    {
        StreamCapture capture_err(std::cerr);
        StreamCapture capture_out(std::cout);
        code = Vantorel::App::RunMain(static_cast<int>(argv.size()), argv.data());
        // Read inside the scope, while the captures exist; the checks come after it, when both
        // streams are back to normal.
        err = capture_err.Text();
        out = capture_out.Text();
    }
    EXPECT_EQ(code, 2);
    EXPECT_NE(err.find("usage: vantorel"), std::string::npos) << err;
    // Ends up as the last argument starting with "--": "--at-frame" for the screenshot case, and
    // "--seed" for {"--seed", "-1"}, since "-1" has a single dash.
    std::string option;
    for (const auto& a : GetParam())
        if (a.starts_with("--")) option = a;
    EXPECT_NE(err.find(option), std::string::npos) << "names the bad option: " << err;
    EXPECT_EQ(out, "");
}

// Several values sit just past a limit: a fixed step of 0.0009 is below the 0.001 accepted in the
// next test, and frame 700 lies beyond a run of 500.
INSTANTIATE_TEST_SUITE_P(Mistakes, CommandLineMistakeTest,
                         ::testing::Values(std::vector<std::string>{"--bogus"},
                                           std::vector<std::string>{"--levels", "x"},
                                           std::vector<std::string>{"--levels", "0"},
                                           std::vector<std::string>{"--headless", "--levels"},
                                           std::vector<std::string>{"--data-dir"},
                                           std::vector<std::string>{"--seed", "-1"},
                                           std::vector<std::string>{"--fixed-dt", "0"},
                                           std::vector<std::string>{"--fixed-dt", "1e-30"},
                                           std::vector<std::string>{"--fixed-dt", "0.0009"},
                                           std::vector<std::string>{"--width", "0"},
                                           std::vector<std::string>{"--height", "tall"},
                                           std::vector<std::string>{"--screenshot", "a.png",
                                                                    "--frames", "500",
                                                                    "--at-frame", "700"}));

TEST(CommandLineTest, SmallestFixedStepIsAccepted) {
    Vantorel::App::ParseResult parsed = Vantorel::App::ParseCommandLine({"--fixed-dt", "0.001"});
    EXPECT_EQ(parsed.error, "");
    EXPECT_EQ(parsed.options.fixed_dt, 0.001f);
}

// Phone systems end a backgrounded game without warning. Killed right after a level's
// completion, the save holds that level and its coins.
class KillAfterCompletion : public std::streambuf {
public:
    explicit KillAfterCompletion(int _pipe) : m_Pipe(_pipe) {}

protected:
    // No put area is set, so the stream hands over its characters one by one here. That lets the
    // kill strike at the newline ending the announcement, before the game runs any further code.
    int overflow(int _c) override {
        if (_c == '\n') {
            if (m_Line.starts_with("event: NextLevelEnd")) {
                auto* player = Vantorel::Data::Local::PlayerData::Instance();
                const std::string seen =
                    std::to_string(player->m_Data->m_CurrentLevelIndex) + " " +
                    std::to_string(player->m_Data->m_Currencies.m_Coin.m_Value) + "\n";
                // Sent before the kill and straight to the pipe, without a buffer of this process
                // that would be lost. What the pipe holds stays readable after the writer's death.
                [[maybe_unused]] auto written = ::write(m_Pipe, seen.data(), seen.size());
                ::raise(SIGKILL);
            }
            m_Line.clear();
        } else if (_c != EOF) {
            m_Line.push_back(static_cast<char>(_c));
        }
        return _c;
    }

private:
    int m_Pipe;
    std::string m_Line;
};

// A forked child plays and kills itself, as SIGKILL cannot be caught and would take the test with
// it. The parent then compares the save on disk with the values the child last held in memory.
TEST_F(GameRunTest, AKillRightAfterALevelsCompletionKeepsItInTheSave) {
    const auto dir = testing_support::fresh_data_dir("kill");
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(fds[0]);
        KillAfterCompletion watcher(fds[1]);
        std::ostream out(&watcher);
        {
            // A limit of two levels means that the first completion is not also the end of the
            // run, so a save made on finishing cannot hide a missing one.
            GameApp app(Options(AutoplayArgs(dir, "2")), out);
            app.Run();
        }
        ::_exit(3);  // the run ended without a completion
    }
    ::close(fds[1]);
    // Reading goes on until end of file, which comes when the child dies. The parent must have
    // closed its own write end by then, or read would wait forever.
    std::string seen;
    char buffer[64];
    for (ssize_t n; (n = ::read(fds[0], buffer, sizeof buffer)) > 0;)
        seen.append(buffer, static_cast<size_t>(n));
    ::close(fds[0]);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // A child that ran to its end exits with 3 instead of dying by signal, and is caught here.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;
    std::istringstream numbers(seen);
    int index = -1;
    long long coins = -1;
    ASSERT_TRUE(numbers >> index >> coins) << "'" << seen << "'";
    // Level 0 is done and the index has already moved on to 1 when NextLevelEnd is announced.
    EXPECT_EQ(index, 1);
    EXPECT_GT(coins, 0) << "the level paid a reward";
    auto saved = rt::read_text_file(dir / "data.json");
    ASSERT_TRUE(saved) << "no save file";
    const rt::Json record = rt::parse_json(*saved);
    EXPECT_EQ(record["m_CurrentLevelIndex"], index);
    EXPECT_EQ(record["m_Currencies"]["m_Coin"]["m_Value"], coins);
}

using Vantorel::App::ObjectsOutsideTheLevel;

// What a level makes (its pools' containers among them) belongs to the level and goes with
// it: the boot and UI scenes hold the same objects at the start of every level.
TEST_F(GameRunTest, ObjectsOutsideTheLevelStayFlatFromLevelToLevel) {
    const auto dir = testing_support::fresh_data_dir("flat");
    std::ostringstream out;
    GameApp app(Options({"--headless", "--autoplay", "--levels", "4", "--frames", "30000",
                         "--data-dir", dir.string()}),
                out);
    ASSERT_TRUE(app.Boot());
    std::vector<size_t> counts;
    bool more = true;
    // Remembers the previous frame's state, so that a count is taken once per level, on the frame
    // where play begins, and not throughout it.
    bool wasPlaying = false;
    while (more) {
        more = app.Frame();
        auto* game = Vantorel::Managers::GameManager::Instance();
        const bool playing =
            game && game->m_State == Vantorel::Managers::GameManager::State::Playing;
        if (playing && !wasPlaying) counts.push_back(ObjectsOutsideTheLevel(app.Engine()));
        wasPlaying = playing;
    }
    app.Finish();
    ASSERT_EQ(counts.size(), 4u) << out.str();
    // The second level is the baseline: the first count is not compared, which allows for objects
    // made once after it, but growth from then on fails.
    EXPECT_EQ(counts[2], counts[1]);
    EXPECT_EQ(counts[3], counts[1]);
}

// Remote values that once hung the run or read past a buffer: a meter needle past the float
// range, upgrade tables without steps, steering limits past the float range, a save period
// of 0. The level still ends and the completion flow pays.
TEST_F(GameRunTest, HostileRemoteValuesStillPlayALevelToItsEnd) {
    const auto dir = testing_support::fresh_data_dir("hostile");
    // 1e39 is a valid JSON number that fits a double but exceeds the largest float, about 3.4e38.
    testing_support::write_file(
        dir / "remote.json",
        R"({"Parameters": {"m_ChanceMeterIndicatorSpeed": 1e39, "m_SavePeriod": 0,)"
        R"( "m_RunnerHorizontalLimits": {"x": -1e39, "y": 1e39}, "m_BtnCollectShowDelay": 0.5},)"
        R"( "Incremental": {"m_List": [{"m_Id": "Damage", "m_Values": []},)"
        R"( {"m_Id": "FireRate", "m_Values": []}, {"m_Id": "Money", "m_Values": []}]}})");
    auto args = AutoplayArgs(dir, "1");
    args.insert(args.end(), {"--remote-config", (dir / "remote.json").string(), "--build-kind",
                             "softlaunch"});
    RunOutput run = RunGame(args);
    EXPECT_EQ(run.exit_code, 0);
    EXPECT_EQ(run.summary["levels_completed"], 1);
    // Fewer frames than the cap shows that the run ended through its level limit and was not cut
    // off.
    EXPECT_LT(run.summary["frames"].get<double>(), 20000);
}

}  // namespace

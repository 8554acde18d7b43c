/*
 * Runs the game from the command line to the exit code: RunMain parses the arguments, then Run
 * goes through Boot, Frame until it returns false, and Finish. Boot builds the engine, the
 * optional display and the bot, and hooks OnEvent into the event bus before it loads the first
 * scene. Each Frame gathers input, steps the engine and checks the limits, while bus events fill
 * the level reports and counts. Finish prints these as the summary.
 */
#include "GameApp.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <iostream>
#include <thread>

#include <signal.h>

#include "GameTypes.h"
#include "core/EventManager.h"
#include "core/Events.h"
#include "data/Local/PlayerData.h"
#include "data/LocalVariables.h"
#include "flow/GameManager.h"
#include "interactables/Gates/GateDefault.h"
#include "runner/Runner.h"
#include "screws/EndingGroundController.h"
#include "shooting/RunnerShooterController.h"
#include "platform/reflect/Json.h"

namespace Vantorel::App {

namespace {

constexpr const char* kBootScene = "LoaderScene";
constexpr int kDefaultAutoplayLevels = 3;
constexpr std::int64_t kDefaultHeadlessFrames = 600;
constexpr double kWindowFrame = 1.0 / 60.0;

// The signal that asked a headless run to stop (0: none). The handler only stores it: the
// frame loop sees it and ends the run as a quit does, with the save and the summary.
volatile std::sig_atomic_t g_StopSignal = 0;
struct sigaction g_OldInterrupt {};
struct sigaction g_OldTerminate {};

// Storing to a volatile sig_atomic_t is allowed at whatever point the signal strikes; logging or
// saving from inside a handler is not.
void OnStopSignal(int _signal) {
    g_StopSignal = _signal;
}

void HoldStopSignals() {
    // Clears a signal left from an earlier run in the same process, which would otherwise end this
    // one after its first frame.
    g_StopSignal = 0;
    struct sigaction action {};
    action.sa_handler = OnStopSignal;
    sigemptyset(&action.sa_mask);
    // A second signal while the run saves and reports ends the process at once.
    action.sa_flags = SA_RESETHAND | SA_RESTART;
    sigaction(SIGINT, &action, &g_OldInterrupt);
    sigaction(SIGTERM, &action, &g_OldTerminate);
}

void ReleaseStopSignals() {
    sigaction(SIGINT, &g_OldInterrupt, nullptr);
    sigaction(SIGTERM, &g_OldTerminate, nullptr);
}

// A steady clock does not jump when the system time is changed. Its zero has no meaning, so only
// the difference between two readings is of use.
double WallSeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

namespace {
// Keeps three decimals by default: 1.23456 becomes 1234.56, then 1235, then 1.235.
double Rounded(double _value, double _unit = 1000.0) {
    return std::round(_value * _unit) / _unit;
}
}  // namespace

rt::Json LevelReport::ToJson() const {
    rt::Json j = rt::Json::object();
    j["level"] = level;
    j["scene"] = scene;
    j["gates_passed"] = static_cast<int>(gates.size());
    rt::Json list = rt::Json::array();
    for (const Gate& g : gates) {
        rt::Json gate = rt::Json::object();
        gate["type"] = g.type;
        gate["value"] = Rounded(g.value);
        list.push_back(gate);
    }
    j["gates"] = list;
    j["coins"] = coins;
    j["knock_backs"] = knock_backs;
    rt::Json shot = rt::Json::object();
    shot["damage"] = Rounded(damage);
    shot["fire_rate"] = Rounded(fire_rate);
    shot["range"] = Rounded(range);
    shot["year"] = Rounded(year);
    shot["spread"] = spread;
    j["shot"] = shot;
    j["play_seconds"] = Rounded(play_seconds);
    j["crossed_finish"] = crossed_finish;
    j["ending_platform"] = ending_platform;
    j["high_score"] = high_score;
    j["finished"] = finished;
    return j;
}

std::string RunSummary::ToJson() const {
    rt::Json j = rt::Json::object();
    j["levels_completed"] = levels_completed;
    j["levels_failed"] = levels_failed;
    j["level_index"] = level_index;
    j["coins"] = coins;
    j["high_score"] = high_score;
    j["frames"] = frames;
    j["sim_seconds"] = Rounded(sim_seconds);
    j["wall_seconds"] = Rounded(wall_seconds);
    rt::Json list = rt::Json::array();
    for (const LevelReport& level : levels) list.push_back(level.ToJson());
    j["levels"] = list;
    return rt::dump_json(j);
}

GameApp::GameApp(AppOptions _options, std::ostream& _out)
    : m_Options(std::move(_options)), m_Out(_out) {
    if (m_Options.headless) LimitHeadlessRun();
}

// Changes nothing once either limit is set. The constructor calls it for a run that was asked to
// be headless, and Boot for one that could not open its window.
void GameApp::LimitHeadlessRun() {
    // Nobody can close a headless run, so it gets an end when none was asked for.
    if (m_Options.levels || m_Options.frames) return;
    // A picture asked for at frame 900 stretches the default 600 frames to 900. A bot run gets a
    // level limit and no frame limit here, so it is not stretched.
    if (m_Options.autoplay)
        m_Options.levels = kDefaultAutoplayLevels;
    else
        m_Options.frames = kDefaultHeadlessFrames;
    // An asked-for picture is the point of the run: it goes on to that frame.
    if (!m_Options.screenshot.empty() && m_Options.frames)
        m_Options.frames = std::max(*m_Options.frames, m_Options.screenshot_frame);
}

// The trace sink and the render callback both hold this object's pointer. The sink is emptied
// before anything is torn down, so an event raised while the engine goes cannot reach an app that
// is half gone.
GameApp::~GameApp() {
    if (m_HoldsSignals) ReleaseStopSignals();
    if (m_LowersLogThreshold) rt::set_log_threshold(rt::LogLevel::Info);
    Managers::EventManager::SetTraceSink({});
    // The renderer's GL objects go while the display's context is still there.
    m_Renderer.reset();
    m_Display.reset();
    m_Engine.reset();
}

// False makes Run return 1 without calling Finish, so a failed start prints no summary; the
// destructor still undoes what was set up by then.
bool GameApp::Boot() {
    m_WallStart = WallSeconds();
    m_LastFrameWall = m_WallStart;
    RegisterGameTypes();

    rt::EngineConfig config;
    config.assets_root = m_Options.assets_dir.empty() ? std::filesystem::path(VANTOREL_ASSETS_DIR)
                                                      : m_Options.assets_dir;
    config.data_dir = m_Options.data_dir.empty() ? rt::default_data_dir() : m_Options.data_dir;
    // A bot must not play on the player's own save: it would leave them at its level with its
    // coins.
    if (m_Options.autoplay && m_Options.data_dir.empty()) {
        std::optional<std::filesystem::path> fresh = rt::make_fresh_temp_folder("vantorel-autoplay");
        if (!fresh) {
            rt::log_error("[App] the bot needs a data folder of its own; give one with --data-dir");
            return false;
        }
        config.data_dir = *fresh;
        rt::log_info("[App] the bot plays on a fresh data folder, " + fresh->string() +
                     " (--data-dir chooses one)");
    }
    if (m_Options.debug_log) {
        rt::set_log_threshold(rt::LogLevel::Debug);
        m_LowersLogThreshold = true;
    }
    config.remote_config_file = m_Options.remote_config;
    config.seed = m_Options.seed;
    m_Engine = std::make_unique<rt::Engine>(config);
    // Needs the engine built first, and comes before the boot scene loads. The bot's
    // CompletionButton reads the same field, so the bot follows the chosen flow too.
    if (m_Options.build_kind) {
        if (auto* local = Data::LocalVariables::Instance())
            local->m_ProductionType = *m_Options.build_kind;
        else
            rt::log_error("[App] no local variables to take the build kind");
    }

    m_Engine->input().set_screen_size(
        {static_cast<float>(m_Options.width), static_cast<float>(m_Options.height)});
    bool wants_pixels =
        !m_Options.headless || !m_Options.screenshot.empty() || m_Options.draw_offscreen ||
        m_Options.draw_on_request;
    if (wants_pixels && !OpenRenderer(config.assets_root)) {
        // From here on the run counts as headless, which is why this comes before the sound and
        // signal steps below: they test the same flag.
        m_Options.headless = true;
        LimitHeadlessRun();
    }
    if (m_Options.autoplay) {
        m_AutoPlayer.emplace(m_Options.seed);
        if (m_Options.autoplay_straight) m_AutoPlayer->SetSteering(AutoPlayer::Steering::Straight);
    }
    // A headless run has no listener: it opens sound only when a driver is named (the disk
    // driver records the run for tests).
    if (!m_Options.headless || std::getenv("SDL_AUDIODRIVER")) m_Engine->audio().open();
    // A window gets its quit from the window system; a headless run only from a signal.
    if (m_Options.headless) {
        HoldStopSignals();
        m_HoldsSignals = true;
    }

    // Has to be in place before the scene loads: events raised by the load would otherwise miss
    // the trace, the bot and the level reports.
    Managers::EventManager::SetTraceSink(
        [this](const std::string& name, const Managers::EventParams* params) {
            OnEvent(name, params);
        });

    if (!m_Engine->scenes().load(kBootScene)) {
        rt::log_error("[App] the boot scene '" + std::string(kBootScene) + "' could not be loaded");
        return false;
    }
    return true;
}

// The display is opened before the renderer because the renderer's GL objects need its context. If
// either fails, both are dropped, so that the run has both or neither.
bool GameApp::OpenRenderer(const std::filesystem::path& _assets) {
    rt::DisplayOptions display;
    display.width = m_Options.width;
    display.height = m_Options.height;
    display.offscreen = m_Options.headless;
    std::string error;
    m_Display = rt::Display::open(display, &error);
    if (m_Display) m_Renderer = rt::FrameRenderer::create(_assets, &error);
    if (!m_Display || !m_Renderer) {
        rt::log_warning("[App] no " + std::string(m_Display ? "renderer" : "window") + " (" +
                        error + "); running headless");
        m_Renderer.reset();
        m_Display.reset();
        return false;
    }
    // Kept even when no frame is drawn: the engine lays the canvases out again before it, so
    // the game runs as a drawn one does.
    m_Engine->set_render_callback([this] {
        // The same test as in Frame(): the wanted frame is drawn during the engine's step, and
        // Frame() saves it once the step is over.
        const bool screenshot =
            !m_Options.screenshot.empty() &&
            static_cast<std::int64_t>(rt::Time::frame_count()) == m_Options.screenshot_frame;
        if (!m_Options.draw_on_request || screenshot) DrawFrame();
    });
    return true;
}

// Lays the canvases out itself, because this drawing happens outside the engine's step. Gives
// false, drawing nothing, in a run without a renderer.
bool GameApp::DrawNow() {
    if (!m_Display || !m_Renderer) return false;
    m_Engine->ui().before_render();
    DrawFrame();
    return true;
}

// The UI is drawn after the scene so that it lies on top. Both use the one size read at the start,
// so they agree when the window changes size.
void GameApp::DrawFrame() {
    rt::Vec2 size = m_Display->size();
    m_Display->begin_frame();
    m_Renderer->begin_frame();
    m_Renderer->draw_scene(size);
    rt::build_ui_draw_list(size, m_UiDrawList);
    m_Renderer->draw_ui(m_UiDrawList, size);
    m_Display->present();
}

// A level report is open from PlayStart to PlayEnd, and coins and the finish count only in
// between; m_LevelOpen also ensures that m_Levels.back() exists. The completed and failed counts
// wait for NextLevelEnd and LevelFailEnd, so closing a report does not by itself bring the level
// limit nearer.
void GameApp::OnEvent(const std::string& _name, const Managers::EventParams* _params) {
    if (m_Options.trace_events) {
        m_Out << "event: " << _name;
        if (_params)
            if (const auto* index = _params->Get<std::int32_t>(Events::Keys::LevelIndex))
                m_Out << " levelindex=" << *index;
        m_Out << '\n';
    }
    if (m_AutoPlayer) m_AutoPlayer->OnEvent(_name);
    if (_name == Events::PlayStart) {
        LevelReport report;
        // The event's index is raised by one for the report: index 4 becomes level 5.
        if (_params)
            if (const auto* index = _params->Get<std::int32_t>(Events::Keys::LevelIndex))
                report.level = *index + 1;
        if (const auto* game = Managers::GameManager::Instance())
            report.scene = game->GetCurrentLevel();
        m_Levels.push_back(report);
        m_LevelOpen = true;
        m_PlayStarted = rt::frame_clock().time;
    } else if (_name == Events::OnCollectMoney && m_LevelOpen && _params) {
        if (const auto* amount = _params->Get<std::int32_t>(Events::Keys::Amount))
            m_Levels.back().coins += *amount;
    } else if (_name == Events::OnFinish && m_LevelOpen) {
        m_Levels.back().crossed_finish = true;
    } else if (_name == Events::PlayEnd && m_LevelOpen) {
        CloseLevelReport();
    }
    if (_name == Events::NextLevelEnd)
        ++m_Completed;
    else if (_name == Events::LevelFailEnd)
        ++m_Failed;
}

// Reads the results out of the scene's own objects, so it has to run while the level is still
// loaded. Clearing m_LevelOpen first means a second PlayEnd cannot add the gates again.
void GameApp::CloseLevelReport() {
    m_LevelOpen = false;
    LevelReport& report = m_Levels.back();
    report.play_seconds = rt::frame_clock().time - m_PlayStarted;
    // Gates a related gate closed, or that a lock kept shut, were not passed.
    for (const auto* gate : m_Engine->find_all<RunnerGenerator::GateDefault>(true))
        if (gate->m_PassedByRunner)
            report.gates.push_back(
                {gate->m_GateType == Data::GateType::Range ? "Range" : "FireRate", gate->m_Value});
    // The furthest platform whose state is not None wins, and its index is raised by one:
    // platforms 0, 1 and 2 give 3.
    for (const auto* platform : m_Engine->find_all<RunnerGenerator::EndingGroundController>(true))
        if (platform->m_State != RunnerGenerator::Interactable::State::None)
            report.ending_platform = std::max(report.ending_platform, platform->m_ChildIndex + 1);
    if (const auto* player = Data::Local::PlayerData::Instance())
        report.high_score = player->m_Data->m_FinishHighScore;
    const auto* runner = RunnerGenerator::Runner::Find();
    // Without a runner the knock-backs and gun values keep the report's defaults; without a
    // shooter, just the gun values do.
    if (!runner) return;
    report.knock_backs = runner->m_JumpBackCount;
    if (const auto* shooter = runner->m_RunnerShooterController.get()) {
        const RunnerGenerator::ShootData& shot = shooter->m_ShootData;
        report.damage = shot.m_Damage;
        report.fire_rate = shot.m_FireRate;
        report.range = shot.m_Range;
        report.year = shot.m_Year;
        report.spread = shot.m_Spread;
    }
}

// A failed level counts like a completed one: 2 completed and 1 failed reach --levels 3. With both
// limits set, the first one reached ends the run.
bool GameApp::LimitReached() const {
    if (m_Options.levels && m_Completed + m_Failed >= *m_Options.levels) return true;
    if (m_Options.frames && static_cast<std::int64_t>(rt::Time::frame_count()) >= *m_Options.frames)
        return true;
    return false;
}

// Input is gathered before the step so that the engine sees it in the same frame. The limits are
// tested last, so the final frame is fully run, and its picture saved, before the loop ends.
bool GameApp::Frame() {
    rt::Input& input = m_Engine->input();
    float dt = m_Options.fixed_dt;
    if (m_Display && !m_Options.headless) {
        if (m_Options.window_real_time) {
            // A window runs at about 60 frames a second even where the swap does not wait.
            double since = WallSeconds() - m_LastFrameWall;
            // If 5 ms have passed since the last frame, this sleeps about 11.7 ms more. dt is
            // measured after the sleep, so a sleep that runs over is counted in the frame's
            // length.
            if (since < kWindowFrame)
                std::this_thread::sleep_for(std::chrono::duration<double>(kWindowFrame - since));
            double now = WallSeconds();
            dt = static_cast<float>(now - m_LastFrameWall);
            m_LastFrameWall = now;
        }
        // Mouse and touches become fingers, which the UI turns into pointer events.
        if (!m_Display->pump_events(input)) m_Quit = true;
    } else {
        input.begin_frame();
        // An offscreen surface has no window events; its size is still the screen's.
        if (m_Display) input.set_screen_size(m_Display->size());
    }
    // The bot's finger goes through the same input as the player's.
    if (m_AutoPlayer) m_AutoPlayer->Feed(input, dt);
    if (m_InputFeeder) m_InputFeeder(input);
    m_Engine->step(dt);
    if (m_Display) {
        if (!m_Options.screenshot.empty() &&
            static_cast<std::int64_t>(rt::Time::frame_count()) == m_Options.screenshot_frame) {
            m_ScreenshotTaken = m_Display->save_screenshot(m_Options.screenshot);
            if (m_ScreenshotTaken)
                rt::log_info("[App] screenshot " + m_Options.screenshot.string());
        }
    }
    if (m_HoldsSignals && g_StopSignal != 0) m_Quit = true;
    return !(m_Quit || m_Engine->quit_requested() || LimitReached());
}

RunSummary GameApp::Summary() const {
    RunSummary s;
    s.levels_completed = m_Completed;
    s.levels_failed = m_Failed;
    if (auto* player = Data::Local::PlayerData::Instance()) {
        s.level_index = player->m_Data->m_CurrentLevelIndex;
        s.coins = player->m_Data->m_Currencies.m_Coin.m_Value;
        s.high_score = player->m_Data->m_FinishHighScore;
    }
    s.frames = rt::Time::frame_count();
    s.sim_seconds = rt::frame_clock().time;
    s.wall_seconds = WallSeconds() - m_WallStart;
    s.levels = m_Levels;
    return s;
}

// The order counts: the open report and the summary read the scene and the player data, so both
// come before the shutdown. wall_seconds is taken again afterwards, to include the time the
// shutdown took.
int GameApp::Finish() {
    // Read once, so the log line and the exit code name the same signal. SIGINT (2) gives exit
    // code 130, SIGTERM (15) gives 143.
    const int signal = m_HoldsSignals ? static_cast<int>(g_StopSignal) : 0;
    if (signal != 0)
        rt::log_warning(std::string("[App] stopped by ") +
                        (signal == SIGINT ? "SIGINT" : "SIGTERM") + "; saving and ending the run");
    // A level the run stopped in reports what it got to, read while its scene is still there.
    if (m_LevelOpen) {
        CloseLevelReport();
        m_Levels.back().finished = false;
    }
    // Covers a run that ended too soon, such as a bot run whose levels were over at frame 700 with
    // the picture set for 900.
    if (!m_Options.screenshot.empty() && !m_ScreenshotTaken &&
        static_cast<std::int64_t>(rt::Time::frame_count()) < m_Options.screenshot_frame)
        rt::log_error("[App] no screenshot: the run ended at frame " +
                      std::to_string(rt::Time::frame_count()) + ", before frame " +
                      std::to_string(m_Options.screenshot_frame));
    RunSummary summary = Summary();
    m_Engine->shutdown();
    m_Engine->audio().close();
    summary.wall_seconds = WallSeconds() - m_WallStart;
    m_Out << summary.ToJson() << std::endl;
    // As a shell reports a process a signal ended.
    return signal != 0 ? 128 + signal : 0;
}

int GameApp::Run() {
    if (!Boot()) return 1;
    while (Frame()) {
    }
    return Finish();
}

// Returns 2 for arguments that cannot be accepted, 0 for the help text, 1 when Boot fails, and
// otherwise what Finish gives. The error is tested before the help flag, so "--help --levels x"
// still returns 2.
int RunMain(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string program =
        argc > 0 ? std::filesystem::path(argv[0]).filename().string() : "vantorel";
    ParseResult parsed = ParseCommandLine(args);
    if (!parsed.error.empty()) {
        std::cerr << program << ": " << parsed.error << "\n" << Usage(program);
        return 2;
    }
    if (parsed.options.help) {
        std::cout << Usage(program);
        return 0;
    }
    GameApp app(parsed.options, std::cout);
    return app.Run();
}

}  // namespace Vantorel::App

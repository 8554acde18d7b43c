#pragma once
// The game as a program: boots the engine on the boot scene and runs frames, in a window
// or headless, until a limit or a quit.

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "AutoPlayer.h"
#include "CommandLine.h"
#include "core/EventParams.h"
#include "platform/Runtime.h"
#include "platform/ui/UiDrawList.h"
#include "platform/video/Display.h"
#include "platform/video/FrameRenderer.h"

namespace Vantorel::App {

// One played level: what the runner went through and the gun it had at the end.
struct LevelReport {
    struct Gate {
        std::string type;  // "FireRate" or "Range"
        float value = 0.0f;
        bool operator==(const Gate&) const = default;
    };
    int level = 0;  // the level number (index + 1)
    std::string scene;
    std::vector<Gate> gates;  // passed by the runner, in track order, with their values then
    std::int64_t coins = 0;   // paid by the track's coins
    int knock_backs = 0;
    float damage = 0.0f, fire_rate = 0.0f, range = 0.0f, year = 0.0f;
    int spread = 0;
    double play_seconds = 0.0;
    bool crossed_finish = false;  // the finish line raised "OnFinish"
    int ending_platform = 0;      // the farthest ending platform reached (1-based), 0 for none
    int high_score = -1;          // the saved record (a platform index) when play ended
    bool finished = true;         // false for the level a stopped run left open, as it stood then

    rt::Json ToJson() const;
    bool operator==(const LevelReport&) const = default;
};

struct RunSummary {
    int levels_completed = 0;
    int levels_failed = 0;
    int level_index = 0;
    std::int64_t coins = 0;
    int high_score = -1;
    std::uint64_t frames = 0;
    double sim_seconds = 0.0;
    double wall_seconds = 0.0;
    std::vector<LevelReport> levels;  // in the order they were played

    std::string ToJson() const;
};

class GameApp {
public:
    explicit GameApp(AppOptions _options, std::ostream& _out);
    ~GameApp();

    // Engine up, boot scene loaded; false (with a logged reason) when the game cannot start.
    bool Boot();
    // One frame: input, engine step, bot, drawing. False once the run should end.
    bool Frame();
    // Quit hooks (the game saves) and the summary; returns the exit code (128 + the signal's
    // number when SIGINT or SIGTERM ended a headless run).
    int Finish();
    // Boot, frames until done, finish.
    int Run();

    rt::Engine& Engine() { return *m_Engine; }
    RunSummary Summary() const;
    // The renderer and its surface when the run draws pixels, else null.
    rt::FrameRenderer* Renderer() { return m_Renderer.get(); }
    rt::Display* Display() { return m_Display.get(); }
    // Draws the game as the last frame left it; false without a renderer.
    bool DrawNow();
    // The bot when the run is autoplayed, else null.
    AutoPlayer* Bot() { return m_AutoPlayer ? &*m_AutoPlayer : nullptr; }
    // Called each frame before the engine step, after the window's events and the bot, so
    // a test can put its own fingers on the screen.
    void SetInputFeeder(std::function<void(rt::Input&)> _feeder) {
        m_InputFeeder = std::move(_feeder);
    }

private:
    void OnEvent(const std::string& _name, const Managers::EventParams* _params);
    bool LimitReached() const;
    // Ends the report of the level being played, from the level scene still loaded.
    void CloseLevelReport();
    void LimitHeadlessRun();
    bool OpenRenderer(const std::filesystem::path& _assets);
    void DrawFrame();

    AppOptions m_Options;
    std::ostream& m_Out;
    std::unique_ptr<rt::Engine> m_Engine;
    std::unique_ptr<rt::Display> m_Display;
    std::unique_ptr<rt::FrameRenderer> m_Renderer;
    rt::UiDrawList m_UiDrawList;
    std::optional<AutoPlayer> m_AutoPlayer;
    std::function<void(rt::Input&)> m_InputFeeder;
    std::vector<LevelReport> m_Levels;
    bool m_LevelOpen = false;
    double m_PlayStarted = 0.0;
    int m_Completed = 0;
    int m_Failed = 0;
    bool m_Quit = false;
    bool m_ScreenshotTaken = false;
    bool m_HoldsSignals = false;  // a headless run turns SIGINT and SIGTERM into a quit
    bool m_LowersLogThreshold = false;  // --debug-log, undone when the run ends
    double m_WallStart = 0.0;
    double m_LastFrameWall = 0.0;
};

// main(): parse, run, report.
int RunMain(int argc, char** argv);

}  // namespace Vantorel::App

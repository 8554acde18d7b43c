// The UI scene as the game runs it: booted to the tap-to-play screen over the first level,
// then with every screen brought in at once (splash, start screens, in-game HUD, joystick,
// failed, completion with its meter, adverts). Frames of the executable itself: headless, and
// drawn offscreen at phone size, with the draw calls and UI shapes of each frame.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

#include "BenchSupport.h"
#include "GameApp.h"
#include "ScreenQueries.h"
#include "platform/feedback/FeedbackPlayer.h"
#include "platform/ui/UiSystem.h"
#include "ui/Screens/LevelLoopScreens.h"

namespace {

using Vantorel::App::GameApp;

using Vantorel::App::Named;

// The game booted until its first start screen stands still.
std::unique_ptr<GameApp> Boot(std::ostringstream& _out, bool _draw, int _width, int _height) {
    rt::set_log_threshold(rt::LogLevel::Error);
    Vantorel::App::AppOptions o;
    o.headless = true;
    o.draw_offscreen = _draw;
    o.width = _width;
    o.height = _height;
    o.data_dir = bench::FreshDataDir("ui");
    auto app = std::make_unique<GameApp>(o, _out);
    if (!app->Boot()) return nullptr;
    for (int i = 0; i < 600; ++i) {
        app->Frame();
        auto* tap = Vantorel::UI::TapToPlayScreen::Instance();
        if (tap && tap->m_State == Vantorel::UI::TapToPlayScreen::State::Shown) break;
    }
    for (int i = 0; i < 60; ++i) app->Frame();
    return app;
}

// Plays every screen's show list and opens what the build kind keeps closed.
void ShowEveryScreen(GameApp& _app) {
    rt::SceneManager& scenes = _app.Engine().scenes();
    for (int i = 0; i < scenes.scene_count(); ++i) {
        rt::Scene* scene = scenes.scene_at(i);
        if (scene->name() != "UIScene") continue;
        for (const auto& root : scene->roots()) {
            // The screen's own show list sits beside its content (bars carry lists of theirs).
            for (const auto& child : root->children())
                if (child->name() == "ShowFeedback")
                    if (auto* player = child->get_component<rt::FeedbackPlayer>()) player->play();
            for (const char* closed : {"ChanceMeter", "NextButton", "Panel", "Toast"})
                if (rt::Object* o = Named(*root, closed)) o->set_active(true);
        }
    }
    for (int i = 0; i < 60; ++i) _app.Frame();
}

void Run(benchmark::State& _state, bool _draw) {
    const bool every_screen = _state.range(0) != 0;
    const int width = _draw ? static_cast<int>(_state.range(1)) : 1080;
    const int height = _draw ? static_cast<int>(_state.range(2)) : 1920;
    std::ostringstream out;
    std::unique_ptr<GameApp> app = Boot(out, _draw, width, height);
    if (!app || (_draw && !app->Renderer())) {
        _state.SkipWithError("the game did not boot with a renderer");
        return;
    }
    if (every_screen) ShowEveryScreen(*app);
    for (auto _ : _state) app->Frame();
    rt::UiDrawList list =
        rt::build_ui_draw_list({static_cast<float>(width), static_cast<float>(height)});
    _state.counters["ui_quads"] = static_cast<double>(list.quads.size());
    _state.counters["ui_texts"] = static_cast<double>(list.texts.size());
    if (_draw) {
        const rt::FrameStats& stats = app->Renderer()->stats();
        _state.counters["draw_calls"] = stats.draw_calls;
        _state.counters["glyphs"] = stats.ui_glyphs;
    }
    app->Finish();
}

void BM_UiSceneHeadless(benchmark::State& state) {
    Run(state, false);
}
BENCHMARK(BM_UiSceneHeadless)
    ->ArgNames({"every_screen"})
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMicrosecond);

void BM_UiSceneOffscreen(benchmark::State& state) {
    Run(state, true);
}
BENCHMARK(BM_UiSceneOffscreen)
    ->ArgNames({"every_screen", "w", "h"})
    ->Args({0, 1080, 1920})
    ->Args({1, 1080, 1920})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(300);

// Only the CPU side of the UI's drawing: the draw list of every screen at once.
void BM_UiDrawListEveryScreen(benchmark::State& state) {
    std::ostringstream out;
    std::unique_ptr<GameApp> app = Boot(out, false, 1080, 1920);
    if (!app) {
        state.SkipWithError("the game did not boot");
        return;
    }
    ShowEveryScreen(*app);
    rt::UiDrawList list;
    for (auto _ : state) {
        rt::build_ui_draw_list({1080, 1920}, list);
        benchmark::DoNotOptimize(list.order.data());
    }
    state.counters["ui_quads"] = static_cast<double>(list.quads.size());
    state.counters["ui_texts"] = static_cast<double>(list.texts.size());
    app->Finish();
}
BENCHMARK(BM_UiDrawListEveryScreen)->Unit(benchmark::kMicrosecond);

}  // namespace

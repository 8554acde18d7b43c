#pragma once
// The executable's flags.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "data/LocalVariables.h"

namespace Vantorel::App {

struct AppOptions {
    bool headless = false;
    bool autoplay = false;
    // `--autoplay straight`: the bot taps and buys but never steers.
    bool autoplay_straight = false;
    bool trace_events = false;
    // Debug lines (one per joystick move, among others) on standard error too.
    bool debug_log = false;
    bool help = false;
    std::optional<int> levels;
    std::optional<std::int64_t> frames;
    std::uint64_t seed = 1;
    float fixed_dt = 1.0f / 60.0f;
    std::filesystem::path data_dir;
    std::filesystem::path remote_config;
    std::filesystem::path assets_dir;
    std::filesystem::path screenshot;
    std::int64_t screenshot_frame = 1;
    // Replaces the local variables' production type for the run (the completion flow).
    std::optional<Data::ProductionType> build_kind;
    // Draws every frame offscreen even in a headless run (screenshots taken by code).
    bool draw_offscreen = false;
    // Opens the same offscreen surface but draws only the frames GameApp::DrawNow() asks
    // for (and a --screenshot frame): a test that reads a few frames need not fill every one.
    bool draw_on_request = false;
    // A window's frames follow the wall clock; tests of a real window step it with the fixed
    // step instead, so what they see does not depend on how fast the machine is.
    bool window_real_time = true;
    int width = 540;  // window or offscreen surface, and the screen a headless run lays out for
    int height = 960;
};

struct ParseResult {
    AppOptions options;
    std::string error;  // empty when the command line was fine
};

ParseResult ParseCommandLine(const std::vector<std::string>& _args);
std::string Usage(const std::string& _program);

}  // namespace Vantorel::App

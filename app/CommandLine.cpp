/*
 * Turns the arguments into an AppOptions, stopping at the first one it cannot accept.
 * ParseCommandLine walks the list once; options that take a value pull it from the next argument,
 * and numbers go through ParseNumber. An error comes back as text in ParseResult instead of being
 * printed, and the caller has to check it before using the options. Limits the user did not give
 * stay empty, which lets GameApp choose its own.
 */
#include "CommandLine.h"

#include <charconv>
#include <cmath>

namespace Vantorel::App {

namespace {

// Shorter steps make a run of a few levels take billions of frames: it would never end.
constexpr double kMinFixedStep = 0.001;
constexpr double kMaxFixedStep = 0.25;
// The error text for --width and --height is built from these two constants, so it follows a
// change here. The fixed step's bounds are also written out by hand, in their error message and in
// Usage.
constexpr int kMinSide = 16;
constexpr int kMaxSide = 8192;

// The whole text must be the number: "12x", "+5" and " 5" are refused, and so is a value too large
// for T. from_chars reads a minus sign only for signed types, so a seed of -1 is refused too.
template <class T>
bool ParseNumber(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    auto result = std::from_chars(text.data(), end, out);
    return result.ec == std::errc() && result.ptr == end;
}

}  // namespace

// The defaults and ranges in this text are typed by hand; they have to follow AppOptions, the step
// limits above and the two headless defaults in GameApp.
std::string Usage(const std::string& _program) {
    return "usage: " + _program +
           " [options]\n"
           "  --headless             no window; runs on a fixed time step\n"
           "  --autoplay [straight]  a bot plays by pressing the screens' buttons and steering to\n"
           "                         the best line; straight: it never steers\n"
           "  --levels N             quit after N finished levels (headless autoplay default: 3)\n"
           "  --frames N             quit after N frames (headless default without autoplay: 600)\n"
           "  --seed S               random seed (default 1)\n"
           "  --fixed-dt SECONDS     frame length of a headless run, 0.001 to 0.25 (default 1/60)\n"
           "  --data-dir DIR         persistent data folder (save file, analytics); a bot run\n"
           "                         without it gets a fresh temporary folder\n"
           "  --remote-config FILE   remote configuration values (default DIR/remote-config.json)\n"
           "  --assets DIR           content folder (default: the one the game was built with)\n"
           "  --trace-events         print every bus event on standard output\n"
           "  --debug-log            print debug lines on standard error too\n"
           "  --screenshot FILE      write a PNG of frame --at-frame N (default 1); a headless run\n"
           "                         without --frames or --levels goes on to that frame\n"
           "  --at-frame N\n"
           "  --width W, --height H  window or screenshot size in pixels (default 540 x 960)\n"
           "  --build-kind KIND      prototype, softlaunch or launch: the completion flow for\n"
           "                         this run (default: the local variables' production type)\n"
           "  --help                 this text\n";
}

ParseResult ParseCommandLine(const std::vector<std::string>& _args) {
    ParseResult result;
    AppOptions& o = result.options;
    // Returns a copy of the result as filled so far, with the error set; a non-empty error is what
    // marks the options as unusable.
    auto fail = [&](std::string message) {
        result.error = std::move(message);
        return result;
    };
    for (size_t i = 0; i < _args.size(); ++i) {
        const std::string& a = _args[i];
        // Moves i onto the value, so the loop's own ++i then passes over it. The next argument is
        // taken whatever it looks like: after --screenshot, "--headless" would be a file name.
        auto value = [&](std::string& out) {
            if (i + 1 >= _args.size()) return false;
            out = _args[++i];
            return true;
        };
        std::string v;
        if (a == "--headless")
            o.headless = true;
        else if (a == "--autoplay") {
            o.autoplay = true;
            // The word is optional, so it is looked at before it is taken. Anything else stays for
            // the next turn: "--autoplay 3" fails on '3' as an unknown option.
            if (i + 1 < _args.size() && _args[i + 1] == "straight") {
                o.autoplay_straight = true;
                ++i;
            }
        } else if (a == "--trace-events")
            o.trace_events = true;
        else if (a == "--debug-log")
            o.debug_log = true;
        else if (a == "--help" || a == "-h")
            o.help = true;
        else if (a == "--levels") {
            int n = 0;
            if (!value(v) || !ParseNumber(v, n) || n < 1)
                return fail("--levels needs a whole number of 1 or more");
            o.levels = n;
        } else if (a == "--frames") {
            std::int64_t n = 0;
            if (!value(v) || !ParseNumber(v, n) || n < 1)
                return fail("--frames needs a whole number of 1 or more");
            o.frames = n;
        } else if (a == "--seed") {
            if (!value(v) || !ParseNumber(v, o.seed)) return fail("--seed needs a whole number");
        } else if (a == "--fixed-dt") {
            double dt = 0;
            // Written as a negated range because from_chars accepts "nan". Both comparisons are
            // false for it, so the negation refuses it, where separate tests for too small and too
            // large would let it through.
            if (!value(v) || !ParseNumber(v, dt) || !(dt >= kMinFixedStep && dt <= kMaxFixedStep))
                return fail("--fixed-dt needs seconds between 0.001 and 0.25");
            o.fixed_dt = static_cast<float>(dt);
        } else if (a == "--data-dir") {
            if (!value(v) || v.empty()) return fail("--data-dir needs a folder");
            o.data_dir = v;
        } else if (a == "--remote-config") {
            if (!value(v) || v.empty()) return fail("--remote-config needs a file");
            o.remote_config = v;
        } else if (a == "--assets") {
            if (!value(v) || v.empty()) return fail("--assets needs a folder");
            o.assets_dir = v;
        } else if (a == "--screenshot") {
            if (!value(v) || v.empty()) return fail("--screenshot needs a file");
            o.screenshot = v;
        } else if (a == "--width" || a == "--height") {
            int n = 0;
            if (!value(v) || !ParseNumber(v, n) || n < kMinSide || n > kMaxSide)
                return fail(a + " needs a whole number of pixels from " + std::to_string(kMinSide) +
                            " to " + std::to_string(kMaxSide));
            (a == "--width" ? o.width : o.height) = n;
        } else if (a == "--build-kind") {
            if (!value(v)) return fail("--build-kind needs prototype, softlaunch or launch");
            if (v == "prototype")
                o.build_kind = Data::ProductionType::Prototype;
            else if (v == "softlaunch")
                o.build_kind = Data::ProductionType::SoftLaunch;
            else if (v == "launch")
                o.build_kind = Data::ProductionType::Launch;
            else
                return fail("--build-kind needs prototype, softlaunch or launch, not '" + v + "'");
        } else if (a == "--at-frame") {
            if (!value(v) || !ParseNumber(v, o.screenshot_frame) || o.screenshot_frame < 1)
                return fail("--at-frame needs a whole number of 1 or more");
        } else {
            return fail("unknown option '" + a + "'");
        }
    }
    // Checked after the loop because the options can come in either order. With --frames 100, a
    // picture of frame 100 is accepted, since GameApp::Frame saves it before it tests the limit,
    // and 101 is refused.
    if (!o.screenshot.empty() && o.frames && o.screenshot_frame > *o.frames)
        return fail("--at-frame " + std::to_string(o.screenshot_frame) + " is past --frames " +
                    std::to_string(*o.frames) + ": the run would end before the picture");
    return result;
}

}  // namespace Vantorel::App

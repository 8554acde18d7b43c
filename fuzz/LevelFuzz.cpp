// A level played with the decoded remote values: the input is a remote-configuration file
// (the "Parameters", "Incremental" and "LevelOrder" keys), and the real game boots on it
// headless and the bot plays one level. A level that never ends is a finding like a crash:
// remote values must not be able to hang the game.

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "FuzzSupport.h"
#include "GameApp.h"

namespace {

// Far more than a level of the shipped content takes at the slowest runner speed allowed.
constexpr const char* kFrameCap = "40000";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz_support::prepare();
    const std::filesystem::path run = fuzz_support::scratch_dir() / "level";
    std::error_code ec;
    std::filesystem::remove_all(run, ec);
    std::filesystem::create_directories(run, ec);
    const std::filesystem::path remote = run / "remote.json";
    std::ofstream(remote, std::ios::binary) << fuzz_support::text_of(data, size);

    Vantorel::App::ParseResult parsed = Vantorel::App::ParseCommandLine(
        {"--headless", "--autoplay", "--levels", "1", "--frames", kFrameCap, "--build-kind",
         "softlaunch", "--remote-config", remote.string(), "--data-dir", (run / "data").string()});
    if (!parsed.error.empty()) std::abort();
    std::ostringstream out;
    Vantorel::App::RunSummary summary;
    {
        Vantorel::App::GameApp app(parsed.options, out);
        if (!app.Boot()) std::abort();
        while (app.Frame()) {
        }
        summary = app.Summary();
        app.Finish();
    }
    if (summary.levels_completed + summary.levels_failed != 1) std::abort();
    return 0;
}

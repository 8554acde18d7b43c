/*
 * Sets up what the fuzz targets share, each part behind a function-local static whose initializer
 * runs once. engine() calls prepare() and scratch_dir() itself, so a target may start with
 * whichever it needs.
 */
#include "FuzzSupport.h"

#include <cstdlib>
#include <memory>
#include <string>

#include "GameTypes.h"

namespace fuzz_support {

namespace {

std::filesystem::path make_scratch_dir() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "vantorel-fuzz-XXXXXX").string();
    // mkdtemp writes the chosen name over the six X's in place, so afterwards the same string
    // holds the real path.
    if (!mkdtemp(pattern.data())) std::abort();
    return pattern;
}

void remove_scratch_dir() {
    std::error_code ec;
    std::filesystem::remove_all(scratch_dir(), ec);
}

}  // namespace

void prepare() {
    // Targets call this for each input; after the first call only the static's guard is checked.
    static bool done = [] {
        rt::set_log_sink([](rt::LogLevel, std::string_view) {});
        Vantorel::RegisterGameTypes();
        return true;
    }();
    (void)done;
}

const std::filesystem::path& scratch_dir() {
    static const std::filesystem::path dir = [] {
        auto made = make_scratch_dir();
        std::atexit(remove_scratch_dir);
        return made;
    }();
    return dir;
}

rt::Engine& engine() {
    // Never destroyed: a fuzzer leaves through exit() or a crash, and the engine's
    // teardown at exit would only race the other statics.
    static rt::Engine* made = [] {
        // Comes first so the log is already silent while the engine is constructed.
        prepare();
        rt::EngineConfig config;
        config.assets_root = VANTOREL_ASSETS_DIR;
        config.data_dir = scratch_dir() / "data";
        std::filesystem::create_directories(config.data_dir);
        return new rt::Engine(config);
    }();
    return *made;
}

}  // namespace fuzz_support

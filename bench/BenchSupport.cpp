/*
 * Gives benchmarks their engine configuration, a booted game and allocation figures. Config owns
 * the process's data folder, FreshDataDir makes emptied folders inside it, and PlayFirstLevel
 * boots a game in one of those.
 */
#include "BenchSupport.h"

#include <unistd.h>

#include <filesystem>
#include <string>

#include "flow/GameManager.h"
#include "support/CountingNew.h"

namespace {

// Removed when the program ends, so runs never share or leave files behind.
struct DataDir {
    // The process id keeps benchmark programs running at the same time in separate folders.
    std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("vantorel-bench-" + std::to_string(::getpid()));
    DataDir() { std::filesystem::create_directories(path); }
    ~DataDir() {
        // The error code overload reports failure without throwing, since an exception leaving a
        // destructor would end the program.
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};

}  // namespace

namespace bench {

std::unique_ptr<Vantorel::App::GameApp> PlayFirstLevel(benchmark::State& state,
                                                       Vantorel::App::AppOptions& options,
                                                       std::ostream& out,
                                                       const std::string& data_name) {
    rt::set_log_threshold(rt::LogLevel::Error);
    options.headless = true;
    options.autoplay = true;
    // The settings are filled in before GameApp is constructed from them.
    options.data_dir = FreshDataDir(data_name);
    auto app = std::make_unique<Vantorel::App::GameApp>(options, out);
    if (!app->Boot()) {
        state.SkipWithError("the game did not boot");
        return nullptr;
    }
    using GameState = Vantorel::Managers::GameManager::State;
    // The frame limit ends the wait even if Playing is never reached.
    for (int i = 0; i < 3000; ++i) {
        app->Frame();
        auto* game = Vantorel::Managers::GameManager::Instance();
        if (game && game->m_State == GameState::Playing) break;
    }
    return app;
}

rt::EngineConfig Config() {
    // Created on the first call, shared by later ones and destroyed at program exit, which removes
    // the folder.
    static DataDir dir;
    rt::EngineConfig c;
    c.assets_root = VANTOREL_ASSETS_DIR;
    c.data_dir = dir.path;
    return c;
}

std::filesystem::path FreshDataDir(const std::string& name) {
    const std::filesystem::path dir = Config().data_dir / name;
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    std::filesystem::create_directories(dir);
    return dir;
}

std::uint64_t Allocations() {
    return counting_new::allocations();
}

void ReportAllocations(benchmark::State& state, std::uint64_t since) {
    // kAvgIterations divides by the iteration count: 600 allocations over 200 iterations are
    // reported as 3.
    state.counters["allocs"] = benchmark::Counter(static_cast<double>(Allocations() - since),
                                                  benchmark::Counter::kAvgIterations);
}

}  // namespace bench

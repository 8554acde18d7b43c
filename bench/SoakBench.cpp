// A game left running: thousands of levels in one process, headless, each played to its end
// by the steering bot through every screen. Memory and the objects outside the level scene
// (boot and UI scenes) must stay flat.
//
//     build/release/bench/vantorel_bench --benchmark_filter=Soak
//
// Counters: resident memory after the 10th level and after the last, its growth per level
// over that span, and the objects in the boot and UI scenes at the same two moments.

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>

#include "BenchSupport.h"
#include "GameApp.h"
#include "ScreenQueries.h"
#include "data/Local/PlayerData.h"

namespace {

double ResidentMegabytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE)) /
           (1024.0 * 1024.0);
}

void BM_SoakLevels(benchmark::State& state) {
    const int levels = static_cast<int>(state.range(0));
    constexpr int kFirstMeasured = 10;
    for (auto _ : state) {
        Vantorel::App::AppOptions o;
        o.levels = levels;
        std::ostringstream out;
        auto app = bench::PlayFirstLevel(state, o, out, "soak");
        if (!app) return;
        int played = 0;
        double rssFirst = 0.0;
        size_t objectsFirst = 0;
        std::int32_t index = 0;
        while (app->Frame()) {
            auto* player = Vantorel::Data::Local::PlayerData::Instance();
            if (!player || player->m_Data->m_CurrentLevelIndex == index) continue;
            index = player->m_Data->m_CurrentLevelIndex;
            if (++played == kFirstMeasured) {
                rssFirst = ResidentMegabytes();
                objectsFirst = Vantorel::App::ObjectsOutsideTheLevel(app->Engine());
            }
        }
        const double rssLast = ResidentMegabytes();
        const size_t objectsLast = Vantorel::App::ObjectsOutsideTheLevel(app->Engine());
        app->Finish();
        state.counters["levels"] = played;
        state.counters["rss_mb_first"] = rssFirst;
        state.counters["rss_mb_last"] = rssLast;
        state.counters["kb_per_level"] =
            played > kFirstMeasured ? (rssLast - rssFirst) * 1024.0 / (played - kFirstMeasured)
                                    : 0.0;
        state.counters["objects_first"] = static_cast<double>(objectsFirst);
        state.counters["objects_last"] = static_cast<double>(objectsLast);
    }
}
BENCHMARK(BM_SoakLevels)->Arg(3000)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

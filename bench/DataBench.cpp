// Costs of boot steps that grow with the remote data: joining the upgrade tables with the
// saved levels, and building the level list from the remote level order.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "BenchSupport.h"
#include "GameTypes.h"
#include "data/Incremental/IncrementalManager.h"
#include "data/Local/PlayerData.h"
#include "data/Remote/RemoteVariables.h"
#include "flow/GameManager.h"
#include "platform/Runtime.h"

namespace {

using Vantorel::Data::Local::PlayerData;
using Vantorel::Data::Remote::RemoteVariables;

rt::EngineConfig GameConfig() {
    rt::EngineConfig c = bench::Config();
    c.data_dir = bench::FreshDataDir("data");
    return c;
}

void BM_IncrementalInit(benchmark::State& state) {
    rt::set_log_threshold(rt::LogLevel::Error);
    Vantorel::RegisterGameTypes();
    rt::Engine engine(GameConfig());
    auto& remote = RemoteVariables::Instance()->m_IncrementalData.m_List;
    remote.clear();
    for (int i = 0; i < state.range(0); ++i) {
        remote.emplace_back();
        remote.back().m_Id = "Property" + std::to_string(i);
        remote.back().m_Values.push_back({0, 1.0f});
    }
    auto* manager = rt::Object::create("Upgrades")
                        ->add_component<Vantorel::IncrementalIdle::IncrementalManager>();
    for (auto _ : state) {
        // A first boot: the saved list is filled from the tables, then joined with them.
        PlayerData::Instance()->m_Data->m_IncrementalData.m_Data.clear();
        manager->Init();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_IncrementalInit)->RangeMultiplier(4)->Range(1 << 8, 1 << 14)->Complexity();

void BM_RegisterLevels(benchmark::State& state) {
    rt::set_log_threshold(rt::LogLevel::Error);
    Vantorel::RegisterGameTypes();
    rt::Engine engine(GameConfig());
    auto& order = RemoteVariables::Instance()->m_LevelOrderData.m_LevelList;
    order.assign(static_cast<size_t>(state.range(0)), std::string(128, 'L'));
    RemoteVariables::Instance()->m_Parameters.m_StartLoopLevel = 1;
    auto* game = rt::Object::create("Game")->add_component<Vantorel::Managers::GameManager>();
    for (auto _ : state) {
        game->RegisterLevels();
        benchmark::DoNotOptimize(game->m_Levels.size());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_RegisterLevels)->Arg(4)->Arg(4096);

}  // namespace

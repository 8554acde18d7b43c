#pragma once
// Pieces every benchmark program shares: an engine over the shipped content writing into a
// private folder, and a count of heap allocations.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>

#include "GameApp.h"
#include "platform/Runtime.h"

namespace bench {

// An engine configuration over the shipped assets and a data folder of this process.
rt::EngineConfig Config();

// An empty folder of its own inside this process's data folder (emptied again on each call),
// for a game booted from nothing.
std::filesystem::path FreshDataDir(const std::string& name);

// The game booted headless from nothing (its data in FreshDataDir(`data_name`)) and played
// by the bot until its first level is being played; null, with the benchmark skipped, when it
// does not boot. `options` gets the run's settings.
std::unique_ptr<Vantorel::App::GameApp> PlayFirstLevel(benchmark::State& state,
                                                       Vantorel::App::AppOptions& options,
                                                       std::ostream& out,
                                                       const std::string& data_name);

// Heap allocations (operator new) made by this process so far.
std::uint64_t Allocations();

// Reports the allocations made since `since`, per iteration, as the "allocs" counter.
void ReportAllocations(benchmark::State& state, std::uint64_t since);

}  // namespace bench

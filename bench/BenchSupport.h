#pragma once
// Pieces every benchmark program shares: an engine over the shipped content writing into a
// private folder, and a count of heap allocations.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "platform/Runtime.h"

namespace bench {

// An engine configuration over the shipped assets and a data folder of this process.
rt::EngineConfig Config();

// An empty folder of its own inside this process's data folder (emptied again on each call),
// for a game booted from nothing.
std::filesystem::path FreshDataDir(const std::string& name);

// Heap allocations (operator new) made by this process so far.
std::uint64_t Allocations();

// Reports the allocations made since `since`, per iteration, as the "allocs" counter.
void ReportAllocations(benchmark::State& state, std::uint64_t since);

}  // namespace bench

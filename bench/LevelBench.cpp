// A shipped level played headless by the steering bot, as the executable runs it: how many
// simulated seconds one wall second buys, and how much of the frame the physics step takes.

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

#include "BenchSupport.h"
#include "GameApp.h"
#include "platform/physics/PhysicsWorld.h"

namespace {

using Clock = std::chrono::steady_clock;

void BM_LevelHeadless(benchmark::State& state) {
    Vantorel::App::AppOptions o;
    std::ostringstream out;
    auto app = bench::PlayFirstLevel(state, o, out, "level");
    if (!app) return;
    const rt::PhysicsWorld* physics = app->Engine().physics_if_made();
    const rt::PhysicsWorld::StepCosts before =
        physics ? physics->step_costs() : rt::PhysicsWorld::StepCosts{};
    const Clock::time_point start = Clock::now();
    for (auto _ : state) app->Frame();
    const double wall = std::chrono::duration<double>(Clock::now() - start).count();
    physics = app->Engine().physics_if_made();
    const rt::PhysicsWorld::StepCosts after =
        physics ? physics->step_costs() : rt::PhysicsWorld::StepCosts{};
    const double sim = static_cast<double>(state.iterations()) * o.fixed_dt;
    state.counters["sim_s_per_wall_s"] = wall > 0.0 ? sim / wall : 0.0;
    state.counters["physics_share"] =
        wall > 0.0 ? (after.simulate_seconds - before.simulate_seconds) / wall : 0.0;
    state.counters["contact_hooks_share"] =
        wall > 0.0 ? (after.deliver_seconds - before.deliver_seconds) / wall : 0.0;
    state.counters["colliders"] = physics ? physics->collider_count() : 0;
    app->Finish();
}
// 2400 frames: forty seconds of play on the first level, which lasts a little longer.
BENCHMARK(BM_LevelHeadless)->Iterations(2400)->Unit(benchmark::kMicrosecond);

}  // namespace

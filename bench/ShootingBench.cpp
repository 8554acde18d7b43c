// A shipped level played headless by the bot with the gun at its fire-rate cap and spread 3:
// simulated seconds per wall second, the share of the frame in the physics step, and the
// floor: the same number of bullet look-ahead sphere casts done alone on the same world.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <sstream>
#include <vector>

#include "BenchSupport.h"
#include "GameApp.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/video/FrameRenderer.h"
#include "runner/Runner.h"
#include "shooting/Bullet.h"
#include "shooting/RunnerShooterController.h"

namespace {

using Clock = std::chrono::steady_clock;
using Vantorel::RunnerGenerator::Bullet;
using Vantorel::RunnerGenerator::RunnerShooterController;
using Vantorel::RunnerGenerator::ShootData;

int LiveBullets(RunnerShooterController& _gun) {
    int n = 0;
    for (const auto& o : _gun.m_BulletPooler->m_Pools[0].m_PooledObjects)
        if (o && o->active_self()) ++n;
    return n;
}

// The first level being played, with a gun on its runner.
std::unique_ptr<Vantorel::App::GameApp> PlayFirstLevel(benchmark::State& _state,
                                                       Vantorel::App::AppOptions& _o,
                                                       std::ostringstream& _out) {
    auto app = bench::PlayFirstLevel(_state, _o, _out, "shooting");
    if (!app) return nullptr;
    RunnerShooterController* gun = Vantorel::RunnerGenerator::Runner::FindShooter();
    if (!gun || !gun->m_BulletPooler) {
        _state.SkipWithError("no gun on the level's runner");
        return nullptr;
    }
    return app;
}

// The gun at its cap with three bullets a shot; gates passed may lower it again.
void Arm(RunnerShooterController& _gun) {
    if (_gun.m_ShootData.m_FireRate == ShootData::kMaxFireRate && _gun.m_ShootData.m_Spread == 3)
        return;
    _gun.m_ShootData.SetFireRate(ShootData::kMaxFireRate);
    _gun.m_ShootData.SetSpread(3);
}

void BM_ShootingLevel(benchmark::State& state) {
    Vantorel::App::AppOptions o;
    std::ostringstream out;
    auto app = PlayFirstLevel(state, o, out);
    if (!app) return;
    RunnerShooterController* gun = Vantorel::RunnerGenerator::Runner::FindShooter();
    Arm(*gun);
    rt::PhysicsWorld& physics = app->Engine().physics();
    const rt::PhysicsWorld::StepCosts before = physics.step_costs();
    std::uint64_t casts = 0;  // one per live bullet per physics step
    std::uint64_t steps_before = rt::frame_clock().fixed_step;
    const Clock::time_point start = Clock::now();
    for (auto _ : state) {
        app->Frame();
        const std::uint64_t steps = rt::frame_clock().fixed_step;
        casts += static_cast<std::uint64_t>(LiveBullets(*gun)) * (steps - steps_before);
        steps_before = steps;
        Arm(*gun);
    }
    const double wall = std::chrono::duration<double>(Clock::now() - start).count();
    const rt::PhysicsWorld::StepCosts after = physics.step_costs();
    const double sim = static_cast<double>(state.iterations()) * o.fixed_dt;
    const double stepping = after.simulate_seconds - before.simulate_seconds;

    // The floor: the same casts on the same world, from where the pool's bullets are, ahead
    // along their heading by one step of a bullet at 50 units a second.
    std::vector<const Bullet*> bullets;
    for (const auto& b : gun->m_BulletPooler->m_Pools[0].m_PooledObjects)
        if (b)
            if (const Bullet* bullet = b->get_component<Bullet>()) bullets.push_back(bullet);
    double floor = 0.0;
    if (!bullets.empty()) {
        rt::QueryFilter filter;
        filter.layer_mask = bullets.front()->m_ImpactLayers;
        int hits = 0;
        const Clock::time_point cast_start = Clock::now();
        for (std::uint64_t i = 0; i < casts; ++i) {
            const Bullet& b = *bullets[i % bullets.size()];
            rt::CastHit hit;
            hits += physics.sphere_cast(b.transform().position(), b.m_Radius,
                                        b.transform().forward(), hit, 1.0f, filter);
        }
        floor = std::chrono::duration<double>(Clock::now() - cast_start).count();
        benchmark::DoNotOptimize(hits);
    }

    const double per_level = sim > 0.0 ? 60.0 / sim : 0.0;  // scaled to a 60-second level
    state.counters["sim_s_per_wall_s"] = wall > 0.0 ? sim / wall : 0.0;
    state.counters["physics_share"] = wall > 0.0 ? stepping / wall : 0.0;
    const double physics_steps = static_cast<double>(after.steps - before.steps);
    state.counters["live_bullets"] =
        physics_steps > 0.0 ? static_cast<double>(casts) / physics_steps : 0.0;
    state.counters["casts"] = static_cast<double>(casts);
    state.counters["game_s_per_level"] = wall * per_level;
    state.counters["casts_alone_s_per_level"] = floor * per_level;
    state.counters["floor_s_per_level"] = (floor + stepping) * per_level;
    state.counters["game_over_floor"] = floor + stepping > 0.0 ? wall / (floor + stepping) : 0.0;
    state.counters["colliders"] = physics.collider_count();
    app->Finish();
}
// 2400 frames: forty seconds of play on the first level.
BENCHMARK(BM_ShootingLevel)->Iterations(2400)->Unit(benchmark::kMicrosecond);

// The same play drawn offscreen at phone size: the most draw calls and mesh instances of a
// frame, with the bullets, coins and pieces on screen, instanced by mesh and material.
void BM_ShootingLevelDrawn(benchmark::State& state) {
    Vantorel::App::AppOptions o;
    o.draw_offscreen = true;
    o.width = 540;
    o.height = 960;
    std::ostringstream out;
    auto app = PlayFirstLevel(state, o, out);
    if (!app) return;
    if (!app->Renderer()) {
        state.SkipWithError("no offscreen renderer");
        return;
    }
    RunnerShooterController* gun = Vantorel::RunnerGenerator::Runner::FindShooter();
    Arm(*gun);
    int most_calls = 0;
    int most_instances = 0;
    int most_bullets = 0;
    for (auto _ : state) {
        app->Frame();
        Arm(*gun);
        const rt::FrameStats& stats = app->Renderer()->stats();
        most_calls = std::max(most_calls, stats.draw_calls);
        most_instances = std::max(most_instances, stats.instances);
        most_bullets = std::max(most_bullets, LiveBullets(*gun));
    }
    state.counters["most_draw_calls"] = most_calls;
    state.counters["most_instances"] = most_instances;
    state.counters["most_live_bullets"] = most_bullets;
    app->Finish();
}
// 900 frames: fifteen seconds of play, past the first gates and coin rows.
BENCHMARK(BM_ShootingLevelDrawn)->Iterations(900)->Unit(benchmark::kMillisecond);

}  // namespace

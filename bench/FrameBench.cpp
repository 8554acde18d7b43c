// Costs the frame loop carries for what gameplay multiplies: idle components, sleeping
// routines, pooled objects switched on and off, objects destroyed with their routines,
// level scene loads, singleton look-ups that miss, analytics events.

#include <cstdint>
#include <vector>

#include "BenchSupport.h"
#include "GameTypes.h"
#include "core/Utilities/SingletonComponent.h"

namespace {

using bench::Config;

constexpr float kFrame = 1.0f / 60.0f;

// Takes part in no frame pass: markers, data holders, colliders without scripts.
class Quiet : public rt::Component {};

// Takes part in the per-frame pass only.
class Mover : public rt::Component {
public:
    float x = 0.0f;
    void on_frame() override { x += rt::Time::delta_time(); }
};

rt::Routine Sleep() {
    while (true) co_await rt::WaitSeconds{1.0e6f};
}

// A pooled bullet's lifetime: it switches itself off after a while.
rt::Routine Lifetime() {
    co_await rt::WaitSeconds{2.0f};
}

class Bullet : public rt::Component {
public:
    bool with_routine = false;
    void on_enabled() override {
        if (with_routine) start_routine(Lifetime());
    }
};

void Quietly() {
    rt::set_log_threshold(rt::LogLevel::Error);
}

// One frame over N live components that override no hook.
void BM_IdleComponents(benchmark::State& state) {
    Quietly();
    rt::Engine engine(Config());
    for (int i = 0; i < state.range(0); ++i) rt::Object::create("Idle")->add_component<Quiet>();
    engine.step(kFrame);
    const std::uint64_t before = bench::Allocations();
    for (auto _ : state) engine.step(kFrame);
    bench::ReportAllocations(state, before);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_IdleComponents)->Arg(1000)->Arg(10000);

// One frame over N components that override on_frame() only.
void BM_UpdatingComponents(benchmark::State& state) {
    Quietly();
    rt::Engine engine(Config());
    for (int i = 0; i < state.range(0); ++i) rt::Object::create("Mover")->add_component<Mover>();
    engine.step(kFrame);
    const std::uint64_t before = bench::Allocations();
    for (auto _ : state) engine.step(kFrame);
    bench::ReportAllocations(state, before);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_UpdatingComponents)->Arg(1000);

// One frame with N routines asleep in a long timed wait.
void BM_SleepingRoutines(benchmark::State& state) {
    Quietly();
    rt::Engine engine(Config());
    auto* owner = rt::Object::create("Owner")->add_component<Quiet>();
    for (int i = 0; i < state.range(0); ++i) owner->start_routine(Sleep());
    engine.step(kFrame);
    const std::uint64_t before = bench::Allocations();
    for (auto _ : state) engine.step(kFrame);
    bench::ReportAllocations(state, before);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SleepingRoutines)->Arg(1000)->Arg(10000);

rt::Routine WaitWhileLoop() {
    const std::uint64_t* frame = &rt::frame_clock().frame;
    while (true) {
        std::uint64_t at = *frame;
        co_await rt::WaitWhile{[frame, at] { return *frame == at; }};
    }
}

// One frame in which each of N routines ends a condition wait and begins a new one.
void BM_ConditionWaits(benchmark::State& state) {
    Quietly();
    rt::Engine engine(Config());
    auto* owner = rt::Object::create("Owner")->add_component<Quiet>();
    for (int i = 0; i < state.range(0); ++i) owner->start_routine(WaitWhileLoop());
    engine.step(kFrame);
    const std::uint64_t before = bench::Allocations();
    for (auto _ : state) engine.step(kFrame);
    bench::ReportAllocations(state, before);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ConditionWaits)->Arg(1000);

// Destroying N objects (deferred, as gameplay does) whose component owns R sleeping routines,
// and the frame that carries it out.
void BM_DestroyObjectsWithRoutines(benchmark::State& state) {
    Quietly();
    rt::Engine engine(Config());
    const auto count = static_cast<size_t>(state.range(0));
    const int routines = static_cast<int>(state.range(1));
    std::vector<rt::Object*> objects(count);
    for (auto _ : state) {
        state.PauseTiming();
        for (auto& o : objects) {
            o = rt::Object::create("Doomed");
            auto* c = o->add_component<Quiet>();
            for (int r = 0; r < routines; ++r) c->start_routine(Sleep());
        }
        state.ResumeTiming();
        for (rt::Object* o : objects) rt::destroy(o);
        engine.step(kFrame);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_DestroyObjectsWithRoutines)
    ->Args({4000, 0})
    ->Args({4000, 1})
    ->Unit(benchmark::kMillisecond);

// A pool of N bullets (an updating part, a quiet part, and optionally a lifetime routine
// started on enable) switched off and on again once per frame, among 1000 sleeping routines
// of other objects.
void BM_PooledActivateCycle(benchmark::State& state) {
    Quietly();
    rt::Engine engine(Config());
    auto* other = rt::Object::create("Other")->add_component<Quiet>();
    for (int i = 0; i < 1000; ++i) other->start_routine(Sleep());
    rt::Object* pool = rt::Object::create("Pool");
    std::vector<rt::Object*> bullets;
    for (int i = 0; i < state.range(0); ++i) {
        rt::Object* b = rt::Object::create("Bullet", *pool);
        b->add_component<Mover>();
        b->add_component<Quiet>();
        b->add_component<Bullet>()->with_routine = state.range(1) != 0;
        b->set_active(false);
        b->set_active(true);
        bullets.push_back(b);
    }
    engine.step(kFrame);
    const std::uint64_t before = bench::Allocations();
    for (auto _ : state) {
        for (rt::Object* b : bullets) b->set_active(false);
        for (rt::Object* b : bullets) b->set_active(true);
        engine.step(kFrame);
    }
    bench::ReportAllocations(state, before);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_PooledActivateCycle)->Args({500, 0})->Args({500, 1});

// Loading a shipped level scene additively and unloading it again, frames included.
void BM_LevelSceneLoad(benchmark::State& state) {
    Quietly();
    Vantorel::RegisterGameTypes();
    rt::Engine engine(Config());
    auto cycle = [&] {
        bool loaded = engine.scenes().load("Level_01", rt::LoadMode::Additive) != nullptr;
        engine.step(kFrame);
        auto op = engine.scenes().unload_async("Level_01");
        while (op && !op->is_done()) engine.step(kFrame);
        return loaded;
    };
    if (!cycle()) return state.SkipWithError("Level_01 did not load");
    const std::uint64_t before = bench::Allocations();
    for (auto _ : state) cycle();
    bench::ReportAllocations(state, before);
}
BENCHMARK(BM_LevelSceneLoad)->Unit(benchmark::kMicrosecond);

class AbsentManager : public Vantorel::Core::Utilities::SingletonComponent<AbsentManager> {};

// Instance() of a singleton that no loaded scene holds, among N active objects.
void BM_SingletonMiss(benchmark::State& state) {
    Quietly();
    rt::Engine engine(Config());
    rt::Object* root = rt::Object::create("Root");
    for (int i = 0; i < state.range(0); ++i)
        rt::Object::create("Node", *root)->add_component<Quiet>();
    engine.step(kFrame);
    const std::uint64_t before = bench::Allocations();
    for (auto _ : state) benchmark::DoNotOptimize(AbsentManager::Instance());
    bench::ReportAllocations(state, before);
}
BENCHMARK(BM_SingletonMiss)->Arg(100)->Arg(1000);

// One analytics event written to the analytics file.
void BM_AnalyticsEvent(benchmark::State& state) {
    Quietly();
    rt::Engine engine(Config());
    rt::Analytics& analytics = *engine.services().analytics;
    for (auto _ : state) analytics.design_event("bench", 3);
}
BENCHMARK(BM_AnalyticsEvent);

}  // namespace

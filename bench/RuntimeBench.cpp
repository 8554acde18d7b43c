// Costs of the hot paths the game leans on: bus dispatch, routine resumption, cloning.

#include <benchmark/benchmark.h>

#include "BenchSupport.h"
#include "core/EventManager.h"

namespace {

using Vantorel::Managers::EventManager;
using Vantorel::Managers::EventParams;
using Vantorel::Managers::Listener;

using bench::Config;

struct Receiver {
    int hits = 0;
    void OnEvent(const EventParams*) { ++hits; }
};

void BM_EventDispatch(benchmark::State& state) {
    rt::set_log_threshold(rt::LogLevel::Error);
    rt::Engine engine(Config());
    rt::Object::create("Bus")->add_component<EventManager>();
    // Sized in full before anyone subscribes: each listener keeps the address of its receiver, and
    // growing the vector afterwards would move the receivers and leave those addresses dangling.
    std::vector<Receiver> receivers(static_cast<size_t>(state.range(0)));
    for (auto& r : receivers)
        EventManager::StartListening("PlayStart", Listener(&r, &Receiver::OnEvent));
    // Built once outside the loop, so the timing covers dispatch and not the making of the
    // parameters.
    EventParams params{{"levelindex", 3}};
    for (auto _ : state) EventManager::TriggerEvent("PlayStart", params);
    // Counts deliveries rather than triggers: with 64 receivers, 10 iterations make 640 items.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_EventDispatch)->Arg(1)->Arg(8)->Arg(64);

class Idle : public rt::Component {};

rt::Routine Spin(int* counter) {
    // Never finishes, so the number of waiting routines stays the same however many frames are
    // timed.
    while (true) {
        ++*counter;
        co_await rt::NextFrame{};
    }
}

void BM_RoutineResume(benchmark::State& state) {
    rt::set_log_threshold(rt::LogLevel::Error);
    rt::Engine engine(Config());
    auto* owner = rt::Object::create("Owner")->add_component<Idle>();
    int counter = 0;
    for (int i = 0; i < state.range(0); ++i) owner->start_routine(Spin(&counter));
    // One frame before the allocation count is read, which keeps the cost of the first step out of
    // the figures.
    engine.step(1.0f / 60.0f);
    const std::uint64_t before = bench::Allocations();
    for (auto _ : state) engine.step(1.0f / 60.0f);
    bench::ReportAllocations(state, before);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_RoutineResume)->Arg(100)->Arg(1000);

class Linked : public rt::Component {
public:
    rt::Ref<rt::Object> target;
    float value = 1.0f;
    static void Reflect(rt::Fields<Linked>& f) {
        f.field("target", &Linked::target);
        f.field("value", &Linked::value);
    }
};

void BM_CloneTemplate100(benchmark::State& state) {
    rt::set_log_threshold(rt::LogLevel::Error);
    rt::Engine engine(Config());
    // A detached 100-object template whose components point at their neighbours.
    auto root = std::make_unique<rt::Object>("Template");
    std::vector<rt::Object*> nodes{root.get()};
    for (int i = 1; i < 100; ++i) {
        auto child = std::make_unique<rt::Object>("Node");
        // Four children to a parent: nodes 1 to 4 hang from the root, 5 to 8 from node 1, and node
        // 99 from node 24. The index is below i, so the parent is already in the list.
        rt::Object* parent = nodes[static_cast<size_t>((i - 1) / 4)];
        nodes.push_back(parent->add_child(std::move(child)));
    }
    // The references form a ring that stays inside the template: node 99 wraps round to the root.
    for (size_t i = 0; i < nodes.size(); ++i)
        nodes[i]->add_component<Linked>()->target = nodes[(i + 1) % nodes.size()];
    rt::Object* prototype = engine.templates().add(std::move(root));
    for (auto _ : state) {
        rt::Object* copy = engine.instantiate(*prototype);
        benchmark::DoNotOptimize(copy);
        // Destroyed within the same iteration so copies do not pile up; the timing therefore
        // covers clone, destruction and a zero-length frame together.
        engine.destroy_now(copy);
        engine.step(0.0f);
    }
    state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(BM_CloneTemplate100);

}  // namespace

BENCHMARK_MAIN();

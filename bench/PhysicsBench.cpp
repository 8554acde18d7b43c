// The physics step as the shooting levels load it: 200 pieces standing along a track (solid
// blocks and trigger gates) and N bullets, each a rigid body with a sphere collider flying
// down the track and sweeping a sphere ahead of itself every physics step; a bullet that hits
// something or reaches its range starts again at the gun. Beside it, the same casts alone
// (the floor) and a pool of bullets switched off and on.

#include <benchmark/benchmark.h>

#include <vector>

#include "BenchSupport.h"

namespace {

constexpr float kStep = 0.02f;
constexpr float kSpeed = 30.0f;
constexpr float kRange = 60.0f;

// Flies its range and starts again at the gun; when casting, sweeps a sphere one step ahead
// every physics step (counting the hits, so every variant flies the same way).
class Bullet : public rt::Component {
public:
    bool cast = true;
    int hits = 0;
    float travelled = 0.0f;
    rt::Vec3 start;
    rt::Collider* collider = nullptr;
    std::uint32_t mask = rt::kAllLayers;

    void on_physics_step() override {
        if (cast) hits += Cast(transform().position());
        Advance();
    }
    bool Cast(rt::Vec3 from) const {
        rt::CastHit hit;
        rt::QueryFilter filter;
        filter.ignore = collider;
        filter.layer_mask = mask;
        return rt::physics().sphere_cast(from, 0.1f, {0, 0, 1}, hit, kSpeed * kStep, filter);
    }
    void Advance() {
        if ((travelled += kSpeed * kStep) < kRange) return;
        travelled = 0.0f;
        transform().set_position(start);
    }
};

struct Track {
    std::vector<Bullet*> bullets;
};

// Bullets fly on their own layer, which neither meets itself nor is cast against.
Track Build(int bullets) {
    Track track;
    const int layer = rt::layer_from_name("Bullet");
    rt::physics().set_layers_collide(layer, layer, false);
    for (int i = 0; i < 200; ++i) {
        rt::Object* piece = rt::Object::create("Piece");
        piece->transform().set_position({(i % 5) * 1.5f - 3.0f, 0.5f, 8.0f + i * 1.2f});
        auto* box = piece->add_component<rt::BoxCollider>();
        box->set_size({1.0f, 1.0f, 0.3f});
        box->set_trigger(i % 2 == 0);  // gates are triggers, blocks are solid
    }
    rt::Object* pool = rt::Object::create("Bullets");
    for (int i = 0; i < bullets; ++i) {
        rt::Object* o = rt::Object::create("Bullet", *pool);
        o->set_layer(layer);
        auto* b = o->add_component<Bullet>();
        b->mask = ~(1u << layer);
        b->start = {(i % 7) * 1.0f - 3.0f, 0.5f, -static_cast<float>(i % 11)};
        o->transform().set_position(b->start);
        auto* sphere = o->add_component<rt::SphereCollider>();
        sphere->set_radius(0.1f);
        sphere->set_trigger(true);
        b->collider = sphere;
        auto* body = o->add_component<rt::Rigidbody>();
        body->set_use_gravity(false);
        body->set_velocity({0, 0, kSpeed});
        // Spread them along their flight so the track is full from the first step.
        b->travelled = static_cast<float>(i % 50) * 1.2f;
        o->transform().set_position(b->start + rt::Vec3{0, 0, b->travelled});
        track.bullets.push_back(b);
    }
    return track;
}

void Quietly() {
    rt::set_log_threshold(rt::LogLevel::Error);
}

// One frame of exactly one physics step: the bullets' fixed updates cast, the world steps,
// contacts go out.
void BM_PhysicsFrameWithBullets(benchmark::State& state) {
    Quietly();
    rt::Engine engine(bench::Config());
    Track track = Build(static_cast<int>(state.range(0)));
    for (int i = 0; i < 200; ++i) engine.step(kStep);  // every pool and list at its size
    const std::uint64_t before = bench::Allocations();
    for (auto _ : state) engine.step(kStep);
    bench::ReportAllocations(state, before);
    int hits = 0;
    for (Bullet* b : track.bullets) hits += b->hits;
    state.counters["hits_per_step"] = benchmark::Counter(hits, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_PhysicsFrameWithBullets)->Arg(20)->Arg(100)->Arg(300)->Unit(benchmark::kMicrosecond);

// The same frame, the bullets flying the same way without casting.
void BM_PhysicsFrameWithoutCasts(benchmark::State& state) {
    Quietly();
    rt::Engine engine(bench::Config());
    Track track = Build(static_cast<int>(state.range(0)));
    for (Bullet* b : track.bullets) b->cast = false;
    for (int i = 0; i < 200; ++i) engine.step(kStep);
    const std::uint64_t before = bench::Allocations();
    for (auto _ : state) engine.step(kStep);
    bench::ReportAllocations(state, before);
}
BENCHMARK(BM_PhysicsFrameWithoutCasts)->Arg(20)->Arg(100)->Arg(300)->Unit(benchmark::kMicrosecond);

// The physics world's step alone (following the scene, Bullet's step, writing poses back,
// contacts), without the frame around it.
void BM_WorldStep(benchmark::State& state) {
    Quietly();
    rt::Engine engine(bench::Config());
    Track track = Build(static_cast<int>(state.range(0)));
    for (Bullet* b : track.bullets) b->cast = false;
    for (int i = 0; i < 200; ++i) engine.step(kStep);
    rt::PhysicsWorld& world = engine.physics();
    const std::uint64_t before = bench::Allocations();
    for (auto _ : state) {
        for (Bullet* b : track.bullets) b->Advance();
        world.step(kStep);
    }
    bench::ReportAllocations(state, before);
}
BENCHMARK(BM_WorldStep)->Arg(20)->Arg(100)->Arg(300)->Unit(benchmark::kMicrosecond);

// The floor: the bullets' sphere casts alone, from where they stand, without stepping.
void BM_BulletCastsAlone(benchmark::State& state) {
    Quietly();
    rt::Engine engine(bench::Config());
    Track track = Build(static_cast<int>(state.range(0)));
    for (int i = 0; i < 200; ++i) engine.step(kStep);
    std::vector<rt::Vec3> from;
    for (Bullet* b : track.bullets) from.push_back(b->transform().position());
    const std::uint64_t before = bench::Allocations();
    int hits = 0;
    for (auto _ : state)
        for (std::size_t i = 0; i < from.size(); ++i) hits += track.bullets[i]->Cast(from[i]);
    benchmark::DoNotOptimize(hits);
    bench::ReportAllocations(state, before);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_BulletCastsAlone)->Arg(20)->Arg(100)->Arg(300)->Unit(benchmark::kMicrosecond);

// A pool's churn: every bullet switched off and on again, then one frame.
void BM_BulletPoolCycle(benchmark::State& state) {
    Quietly();
    rt::Engine engine(bench::Config());
    Track track = Build(static_cast<int>(state.range(0)));
    for (int i = 0; i < 50; ++i) engine.step(kStep);
    const std::uint64_t before = bench::Allocations();
    for (auto _ : state) {
        for (Bullet* b : track.bullets) b->object().set_active(false);
        for (Bullet* b : track.bullets) b->object().set_active(true);
        engine.step(kStep);
    }
    bench::ReportAllocations(state, before);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_BulletPoolCycle)->Arg(100)->Unit(benchmark::kMicrosecond);

}  // namespace

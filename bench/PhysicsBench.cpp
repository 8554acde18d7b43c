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

class Bullet : public rt::Component {
public:
    bool cast = true;
    int hits = 0;
    float travelled = 0.0f;
    rt::Vec3 start;

    void fixed_update() override {
        if (!cast) {
            if ((travelled += kSpeed * kStep) >= kRange) Restart();
            return;
        }
        rt::CastHit hit;
        rt::QueryFilter filter;
        filter.ignore = collider_;
        filter.layer_mask = mask;
        const rt::Vec3 at = transform().position();
        const float ahead = kSpeed * kStep;
        if (rt::physics().sphere_cast(at, 0.1f, {0, 0, 1}, hit, ahead, filter) ||
            (travelled += ahead) >= kRange) {
            hits += travelled < kRange;
            Restart();
        }
    }
    void Restart() {
        travelled = 0.0f;
        transform().set_position(start);
    }
    rt::Collider* collider_ = nullptr;
    std::uint32_t mask = rt::kAllLayers;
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
        b->collider_ = sphere;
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

// One frame of exactly one physics step: bullets cast, the world steps, contacts go out.
void BM_PhysicsStepWithBullets(benchmark::State& state) {
    Quietly();
    rt::Engine engine(bench::Config());
    Track track = Build(static_cast<int>(state.range(0)));
    for (int i = 0; i < 200; ++i) engine.step(kStep);  // every pool and list at its size
    const std::uint64_t before = bench::Allocations();
    for (auto _ : state) engine.step(kStep);
    bench::ReportAllocations(state, before);
    int hits = 0;
    for (Bullet* b : track.bullets) hits += b->hits;
    state.counters["hits"] = hits;
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_PhysicsStepWithBullets)->Arg(20)->Arg(100)->Arg(300)->Unit(benchmark::kMicrosecond);

// The same frame with the bullets flying but not casting: the world's own share.
void BM_PhysicsStepWithoutCasts(benchmark::State& state) {
    Quietly();
    rt::Engine engine(bench::Config());
    Track track = Build(static_cast<int>(state.range(0)));
    for (Bullet* b : track.bullets) b->cast = false;
    for (int i = 0; i < 200; ++i) engine.step(kStep);
    const std::uint64_t before = bench::Allocations();
    for (auto _ : state) engine.step(kStep);
    bench::ReportAllocations(state, before);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_PhysicsStepWithoutCasts)->Arg(20)->Arg(100)->Arg(300)->Unit(benchmark::kMicrosecond);

// The floor: the bullets' sphere casts alone, from where they stand, without stepping.
void BM_BulletCastsAlone(benchmark::State& state) {
    Quietly();
    rt::Engine engine(bench::Config());
    Track track = Build(static_cast<int>(state.range(0)));
    for (int i = 0; i < 200; ++i) engine.step(kStep);
    rt::PhysicsWorld& world = engine.physics();
    std::vector<rt::Vec3> from;
    for (Bullet* b : track.bullets) from.push_back(b->transform().position());
    const std::uint64_t before = bench::Allocations();
    int hits = 0;
    for (auto _ : state) {
        for (std::size_t i = 0; i < from.size(); ++i) {
            rt::CastHit hit;
            rt::QueryFilter filter;
            filter.ignore = track.bullets[i]->collider_;
            filter.layer_mask = track.bullets[i]->mask;
            hits += world.sphere_cast(from[i], 0.1f, {0, 0, 1}, hit, kSpeed * kStep, filter);
        }
    }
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

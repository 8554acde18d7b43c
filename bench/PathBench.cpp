// Costs of the spline path's queries on a track-sized path: 50 control points, about 600
// units of bends and hills.

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "BenchSupport.h"

namespace {

using bench::Config;

rt::SplinePath* Track(int points = 50) {
    rt::Random random(7);
    std::vector<rt::PathPoint> list;
    for (int i = 0; i < points; ++i) {
        float t = static_cast<float>(i);
        list.push_back({{15.0f * std::sin(t * 0.7f) + random.range(-4.0f, 4.0f),
                         2.0f * std::sin(t * 0.3f), 12.0f * t}});
    }
    auto* path = rt::Object::create("Track")->add_component<rt::SplinePath>();
    path->set_points(std::move(list));
    return path;
}

// Query points scattered beside and above the track, where pieces and runners stand.
std::vector<rt::Vec3> Queries(const rt::SplinePath& path, int count) {
    rt::Random random(11);
    std::vector<rt::Vec3> out;
    for (int i = 0; i < count; ++i) {
        rt::PathSample s = path.sample(random.value());
        out.push_back(s.position + s.right * random.range(-6.0f, 6.0f) +
                      s.up * random.range(0.0f, 3.0f));
    }
    return out;
}

void BM_PathNearest(benchmark::State& state) {
    rt::set_log_threshold(rt::LogLevel::Error);
    rt::Engine engine(Config());
    rt::SplinePath* path = Track();
    std::vector<rt::Vec3> queries = Queries(*path, 1024);
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(path->nearest(queries[i]));
        i = (i + 1) & 1023;
    }
}
BENCHMARK(BM_PathNearest);

void BM_PathPositionAtFraction(benchmark::State& state) {
    rt::set_log_threshold(rt::LogLevel::Error);
    rt::Engine engine(Config());
    rt::SplinePath* path = Track();
    float f = 0.0f;
    for (auto _ : state) {
        benchmark::DoNotOptimize(path->position_at(f));
        f += 0.000618034f;
        if (f > 1.0f) f -= 1.0f;
    }
}
BENCHMARK(BM_PathPositionAtFraction);

// Position, forward, up, right and rotation: what a follower reads each frame.
void BM_PathSampleAtFraction(benchmark::State& state) {
    rt::set_log_threshold(rt::LogLevel::Error);
    rt::Engine engine(Config());
    rt::SplinePath* path = Track();
    float f = 0.0f;
    for (auto _ : state) {
        benchmark::DoNotOptimize(path->sample(f));
        f += 0.000618034f;
        if (f > 1.0f) f -= 1.0f;
    }
}
BENCHMARK(BM_PathSampleAtFraction);

// The curve and its length table built again after the points change.
void BM_PathRebuild(benchmark::State& state) {
    rt::set_log_threshold(rt::LogLevel::Error);
    rt::Engine engine(Config());
    rt::SplinePath* path = Track();
    std::vector<rt::PathPoint> points = path->points();
    for (auto _ : state) {
        path->set_points(points);
        benchmark::DoNotOptimize(path->length());
    }
}
BENCHMARK(BM_PathRebuild);

// One engine frame with this many followers running along the track.
void BM_PathFollowers(benchmark::State& state) {
    rt::set_log_threshold(rt::LogLevel::Error);
    rt::Engine engine(Config());
    rt::SplinePath* path = Track();
    for (int i = 0; i < state.range(0); ++i) {
        auto* f = rt::Object::create("Runner")->add_component<rt::PathFollower>();
        f->set_path(path, static_cast<float>(i) / static_cast<float>(state.range(0)));
        f->speed = 7.5f;
        f->end_action = rt::PathEnd::Loop;
    }
    engine.step(1.0f / 60.0f);
    const std::uint64_t before = bench::Allocations();
    for (auto _ : state) engine.step(1.0f / 60.0f);
    bench::ReportAllocations(state, before);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_PathFollowers)->Arg(1)->Arg(100);

}  // namespace

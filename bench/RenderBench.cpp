// Costs of drawing: building the draw list from the scene (what runs on the CPU whatever the
// GPU), and whole frames rendered offscreen, with their draw calls and memory over time.
//
// The scene stands for a busy level: a road, 200 bullets recoloured one by one through
// property blocks, 150 coins, 150 screws with their own material copies, 40 trees, 20 gate
// values as world text and 20 bullet trails.

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>

#include "BenchSupport.h"
#include "platform/Runtime.h"
#include "platform/ui/TextLabel.h"
#include "platform/video/Display.h"
#include "platform/video/FrameRenderer.h"

namespace {

std::unique_ptr<rt::Engine> MakeEngine() {
    rt::set_log_threshold(rt::LogLevel::Error);
    rt::EngineConfig c;
    c.assets_root = VANTOREL_ASSETS_DIR;
    c.data_dir = bench::FreshDataDir("render");
    return std::make_unique<rt::Engine>(c);
}

rt::Material* MakeMaterial(rt::Engine& engine, const char* name, rt::Color color) {
    rt::Material* m = engine.assets().create<rt::Material>(name);
    m->set_color(color);
    return m;
}

rt::MeshRenderer* Piece(rt::Vec3 at, rt::MeshShape shape, rt::Vec3 size, rt::Material* m) {
    auto* r = rt::Object::create("Piece")->add_component<rt::MeshRenderer>();
    r->transform().set_position(at);
    r->shape = shape;
    r->size = size;
    r->shared_materials.emplace_back(m);
    return r;
}

// Keeps a bullet flying down the road, so its trail has a history to draw.
class Flight : public rt::Component {
public:
    void on_frame() override {
        rt::Vec3 p = transform().position();
        p.z = p.z > 80 ? 5 : p.z + 0.5f;
        transform().set_position(p);
    }
};

// About 560 renderers, most of them in three instanced kinds.
void BuildBusyLevel(rt::Engine& engine, rt::Vec2 screen) {
    engine.input().set_screen_size(screen);
    rt::Object* eye = rt::Object::create("Main Camera");
    eye->set_tag("MainCamera");
    eye->transform().set_position({0, 6, -8});
    eye->transform().set_rotation(rt::Quat::euler({20, 0, 0}));
    eye->add_component<rt::Camera>();
    rt::Object* sun = rt::Object::create("Sun");
    sun->transform().set_rotation(rt::Quat::euler({50, -30, 0}));
    sun->add_component<rt::Light>();
    auto* look = rt::Object::create("Look")->add_component<rt::SceneLook>();
    look->fog = true;

    rt::Material* road = MakeMaterial(engine, "Road", {0.55f, 0.58f, 0.7f, 1});
    rt::Material* bullet = MakeMaterial(engine, "Bullet", {1, 1, 1, 1});
    rt::Material* coin = MakeMaterial(engine, "Coin", {1, 0.8f, 0.2f, 1});
    rt::Material* screw = MakeMaterial(engine, "Screw", {0.7f, 0.7f, 0.75f, 1});
    rt::Material* tree = MakeMaterial(engine, "Tree", {0.3f, 0.7f, 0.4f, 1});
    Piece({0, 0, 90}, rt::MeshShape::Plane, {10, 0, 200}, road);
    for (int i = 0; i < 200; ++i) {
        auto* b = Piece({(i % 10) * 0.8f - 4, 1, 5 + i * 0.4f}, rt::MeshShape::Capsule,
                        {0.25f, 0.6f, 0.25f}, bullet);
        b->property_block().set_color("_BaseColor", {i / 200.0f, 0.5f, 1 - i / 200.0f, 1});
        if (i % 10 == 0) {
            auto* trail = b->object().add_component<rt::TrailRenderer>();
            trail->time = 0.3f;
            b->object().add_component<Flight>();
        }
    }
    for (int i = 0; i < 150; ++i)
        Piece({(i % 5) * 1.5f - 3, 0.8f, 10 + i * 0.5f}, rt::MeshShape::Cylinder,
              {0.9f, 0.15f, 0.9f}, coin);
    for (int i = 0; i < 150; ++i) {
        auto* s = Piece({(i % 6) * 1.2f - 3, 2, 15 + i * 0.5f}, rt::MeshShape::Cylinder,
                        {0.2f, 0.5f, 0.2f}, screw);
        s->material()->set_color({0.5f + (i % 5) * 0.1f, 0.4f, 0.3f, 1});
    }
    for (int i = 0; i < 40; ++i)
        Piece({i % 2 ? 10.0f : -10.0f, 2, i * 5.0f}, rt::MeshShape::Sphere, {2, 2, 2}, tree);
    for (int i = 0; i < 20; ++i) {
        rt::Object* gate = rt::Object::create("Gate value");
        gate->transform().set_position({i % 2 ? 2.5f : -2.5f, 1.5f, 20 + i * 8.0f});
        auto* label = gate->add_component<rt::TextLabel>();
        label->text = i % 2 ? "-5" : "+12.5";
        label->font_size = 12;
    }
}

// A typical in-game screen: bars, buttons and their texts.
rt::UiDrawList BusyScreen(rt::Vec2 s) {
    rt::UiDrawList ui;
    for (int i = 0; i < 30; ++i) {
        rt::UiQuad q;
        float x = static_cast<float>(i % 5) * s.x / 5, y = static_cast<float>(i / 5) * s.y / 8;
        q.corners = {rt::Vec2{x + 10, y + 10}, rt::Vec2{x + 10, y + 100},
                     rt::Vec2{x + s.x / 5 - 10, y + 100}, rt::Vec2{x + s.x / 5 - 10, y + 10}};
        q.color = {0.2f, 0.7f, 0.4f, 0.9f};
        q.shape = rt::UiShape::RoundedRect;
        q.corner_radius = 24;
        ui.add(q);
        rt::UiText t;
        t.corners = q.corners;
        t.text = "1.25K";
        t.auto_size = true;
        t.bold = true;
        t.color = rt::Color::white();
        t.outline_color = {0, 0, 0, 0.5f};
        t.outline_width = 3;
        ui.add(t);
    }
    return ui;
}

// Resident memory of the process, in kilobytes.
double ResidentKb() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / 1024.0;
}

void BM_DrawListBuild(benchmark::State& state) {
    auto engine = MakeEngine();
    BuildBusyLevel(*engine, {1080, 1920});
    engine->step(1.0f / 60.0f);
    rt::Camera* camera = rt::Camera::main();
    rt::DrawList list;
    for (auto _ : state) {
        rt::build_draw_list(*camera, rt::frame_clock().time, list);
        benchmark::DoNotOptimize(list.items.data());
    }
    state.counters["renderers"] = static_cast<double>(list.items.size() + list.culled);
    state.counters["batches"] = static_cast<double>(list.batches.size());
    state.counters["draw_calls"] = static_cast<double>(list.draw_call_estimate());
}
BENCHMARK(BM_DrawListBuild)->Unit(benchmark::kMicrosecond);

// One whole frame of the busy level: the engine step (with nothing to update, so the cost
// is the drawing), the scene, the UI, presenting and finishing the offscreen frame.
void BM_RenderFrameOffscreen(benchmark::State& state) {
    rt::Vec2 size{static_cast<float>(state.range(0)), static_cast<float>(state.range(1))};
    auto engine = MakeEngine();
    rt::DisplayOptions options;
    options.offscreen = true;
    options.width = static_cast<int>(size.x);
    options.height = static_cast<int>(size.y);
    std::string error;
    auto display = rt::Display::open(options, &error);
    auto renderer = display ? rt::FrameRenderer::create(VANTOREL_ASSETS_DIR, &error) : nullptr;
    if (!renderer) {
        state.SkipWithError(error.c_str());
        return;
    }
    BuildBusyLevel(*engine, size);
    rt::UiDrawList ui = BusyScreen(size);
    engine->set_render_callback([&] {
        display->begin_frame();
        renderer->begin_frame();
        renderer->draw_scene(size);
        renderer->draw_ui(ui, size);
        display->present();
    });
    // Warm up: uploads, first-use allocations of the driver.
    for (int i = 0; i < 60; ++i) engine->step(1.0f / 60.0f);
    double before = ResidentKb();
    for (auto _ : state) engine->step(1.0f / 60.0f);
    double after = ResidentKb();
    const rt::FrameStats& stats = renderer->stats();
    state.counters["draw_calls"] = stats.draw_calls;
    state.counters["instances"] = stats.instances;
    state.counters["rss_mb"] = after / 1024.0;
    state.counters["rss_kb_per_frame"] = (after - before) / static_cast<double>(state.iterations());
    engine->set_render_callback({});
    renderer.reset();
    display.reset();
}
BENCHMARK(BM_RenderFrameOffscreen)
    ->Args({1080, 1920})
    ->Args({540, 960})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1500);

// The same frames with no renderer at all, as a headless run steps them.
void BM_FrameHeadless(benchmark::State& state) {
    auto engine = MakeEngine();
    BuildBusyLevel(*engine, {1080, 1920});
    for (auto _ : state) engine->step(1.0f / 60.0f);
}
BENCHMARK(BM_FrameHeadless)->Unit(benchmark::kMicrosecond);

}  // namespace

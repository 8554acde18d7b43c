// What animators cost per frame: many objects each playing a clip of three curves (a bob,
// a sway and a squash), and the same with a firing cadence (a speed parameter set every frame
// and one event per cycle).

#include <cstdint>
#include <string>

#include "BenchSupport.h"
#include "platform/animation/AnimationClip.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"

namespace {

using bench::Config;

constexpr float kFrame = 1.0f / 60.0f;

// Sets the firing speed every frame, as a shooter does, and takes the shot events.
class Trigger : public rt::Component {
public:
    rt::Animator* animator = nullptr;
    int shots = 0;
    void on_frame() override { animator->set_float("FireRate", 2.8f); }
    void Shoot() { ++shots; }
    static void Reflect(rt::Fields<Trigger>& f) { f.method("Shoot", &Trigger::Shoot); }
};

rt::AnimatorController* Controller(rt::Engine& engine, bool firing) {
    rt::AnimationClip* clip = engine.assets().create<rt::AnimationClip>("Clip");
    clip->length = 1.0f;
    clip->add_curve("Body", rt::AnimatedProperty::PositionY,
                    rt::Curve({{0, 0, 0, 0},
                               {0.25f, 0.2f, 0, 0},
                               {0.5f, 0, 0, 0},
                               {0.75f, 0.2f, 0, 0},
                               {1, 0, 0, 0}}));
    clip->add_curve("Body", rt::AnimatedProperty::RotationZ,
                    rt::Curve({{0, 0, 0, 0}, {0.25f, 4, 0, 0}, {0.75f, -4, 0, 0}, {1, 0, 0, 0}}));
    clip->add_curve("Body", rt::AnimatedProperty::ScaleY,
                    rt::Curve({{0, 1, 0, 0}, {0.5f, 1.05f, 0, 0}, {1, 1, 0, 0}}));
    rt::AnimatorController* c = engine.assets().create<rt::AnimatorController>("Controller");
    c->add_parameter("FireRate", rt::ParameterType::Float).default_float = 1.0f;
    rt::AnimatorState& s = c->add_state("Play", clip);
    if (firing) {
        clip->add_event(0.5f, "Shoot");
        s.speed_parameter = "FireRate";
    }
    return c;
}

void Animators(benchmark::State& state, bool firing) {
    rt::set_log_threshold(rt::LogLevel::Error);
    rt::types().add<Trigger>("BenchAnimationTrigger");
    rt::Engine engine(Config());
    rt::AnimatorController* controller = Controller(engine, firing);
    for (int i = 0; i < state.range(0); ++i) {
        rt::Object* o = rt::Object::create("Animated" + std::to_string(i));
        rt::Object::create("Body", *o);
        Trigger* t = firing ? o->add_component<Trigger>() : nullptr;
        auto* a = o->add_component<rt::Animator>();
        a->set_controller(controller);
        if (t) t->animator = a;
    }
    for (int i = 0; i < 10; ++i) engine.step(kFrame);
    const std::uint64_t before = bench::Allocations();
    for (auto _ : state) engine.step(kFrame);
    bench::ReportAllocations(state, before);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// One frame of N animators, each writing the position, rotation and scale of one object.
void BM_Animators(benchmark::State& state) {
    Animators(state, false);
}
BENCHMARK(BM_Animators)->Arg(300)->Arg(1000);

// The same with "FireRate" set by a component every frame and one event per cycle at 2.8.
void BM_FiringAnimators(benchmark::State& state) {
    Animators(state, true);
}
BENCHMARK(BM_FiringAnimators)->Arg(300);

}  // namespace

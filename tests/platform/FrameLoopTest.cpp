/*
 * Steps the runtime by hand with chosen frame lengths and compares the labels that hooks and
 * routines leave with exact lists. The lists fix the order inside a frame: start, physics steps,
 * update, routines waiting for a frame, on_after_frame, rendering, end-of-frame routines, and
 * deferred destruction last. Labels collect through note(), and take_calls() hands them over and
 * empties the list, so a check covers just what ran since the previous call. Other tests fix how
 * many physics steps a frame gets, and who is called when components are added or switched during
 * a pass.
 */
#include <algorithm>
#include <vector>

#include "RuntimeHarness.h"

namespace runtime_tests {
namespace {

using FrameLoopTest = RuntimeTest;

// The part before the first co_await runs inside start_routine itself. Started from on_start in
// frame one, the routine wakes twice in frame two, after update and after on_after_frame. By then
// the physics steps of frame two are over, so the last label comes in frame three.
rt::Routine ThroughEveryPhase() {
    note("r.first");
    co_await rt::NextFrame{};
    note("r.next_frame");
    co_await rt::EndOfFrame{};
    note("r.end_of_frame");
    co_await rt::NextFixedStep{};
    note("r.fixed_step");
}

// The label is taken by value so that the suspended routine owns its text; a reference to the
// caller's temporary string would be dead by the time the frame ends.
rt::Routine AtEndOfFrame(std::string label) {
    co_await rt::EndOfFrame{};
    note(std::move(label));
}

TEST_F(FrameLoopTest, HooksRunInFrameOrder) {
    boot();
    rt::Object* a = rt::Object::create("a");
    Probe* p = a->add_component<Probe>();
    EXPECT_EQ(take_calls(), (Calls{"a.on_created", "a.on_enabled"}));

    p->on_start_do = [p] { p->start_routine(ThroughEveryPhase()); };
    // 0.05 s frames against the 0.02 s physics step give 2, 3, then 2 steps.
    frames(1, 0.05f);
    EXPECT_EQ(take_calls(), (Calls{"a.start", "r.first", "a.on_physics_step", "a.on_physics_step",
                                   "a.update", "a.on_after_frame"}));
    frames(1, 0.05f);
    EXPECT_EQ(take_calls(), (Calls{"a.on_physics_step", "a.on_physics_step", "a.on_physics_step", "a.update",
                                   "r.next_frame", "a.on_after_frame", "r.end_of_frame"}));

    rt::Ref<rt::Object> alive(a);
    // The routine starts on an object already marked for destruction and must still get its end of
    // frame, which shows that the teardown comes after the end-of-frame routines.
    p->on_update_do = [p] {
        rt::destroy(&p->object());
        p->start_routine(AtEndOfFrame("r.end_of_destroying_frame"));
    };
    frames(1, 0.05f);
    // The fixed step label stands between the two physics steps: a waiting routine resumes right
    // after the first step, not after the whole batch.
    EXPECT_EQ(take_calls(), (Calls{"a.on_physics_step", "r.fixed_step", "a.on_physics_step", "a.update",
                                   "a.on_after_frame", "r.end_of_destroying_frame", "a.on_disabled",
                                   "a.on_destroyed"}));
    EXPECT_FALSE(alive);
    frames(1, 0.05f);
    EXPECT_TRUE(take_calls().empty());
}

rt::Routine EveryFrameUntilTheEnd() {
    while (true) {
        co_await rt::NextFrame{};
        note("r.frame");
        co_await rt::EndOfFrame{};
        note("r.end_of_frame");
    }
}

TEST_F(FrameLoopTest, RenderRunsAfterLateUpdateAndTheCameraPickAndBeforeEndOfFrame) {
    boot();
    rt::Object* a = rt::Object::create("a");
    Probe* p = a->add_component<Probe>();
    rt::Object* cam = rt::Object::create("cam");
    cam->set_active(false);
    cam->add_component<rt::VirtualCamera>();
    // The live camera is looked up while rendering, so the label shows the pick made for this very
    // frame. A pick made before on_after_frame would give "none" in the first frame, because the
    // camera is still off then.
    engine().set_render_callback([&] {
        rt::VirtualCamera* live = engine().cameras().live();
        note("render:" + (live ? live->object().name() : std::string("none")));
    });
    // Started before any frame has run, so the wait for the next frame already ends in the first
    // one, after its update.
    p->start_routine(EveryFrameUntilTheEnd());
    // The camera goes live in late update, so the pick just before rendering must see it.
    p->on_late_do = [&] { cam->set_active(true); };
    take_calls();
    frames(1, 0.02f);
    EXPECT_EQ(take_calls(), (Calls{"a.start", "a.on_physics_step", "a.update", "r.frame",
                                   "a.on_after_frame", "render:cam", "r.end_of_frame"}));
    frames(1, 0.02f);
    EXPECT_EQ(take_calls(), (Calls{"a.on_physics_step", "a.update", "r.frame", "a.on_after_frame",
                                   "render:cam", "r.end_of_frame"}));
}

// The values index the hooks array in the test below (Fixed 0, Update 1, Late 2), so both must
// keep the same order.
enum class Pass { Fixed, Update, Late };
enum class Toggle { Component, Object };

struct TogglePassCase {
    const char* name;
    Pass pass;
    Toggle toggle;
};

// The component that switches a neighbour off and on again, or itself, during a pass.
void on_pass(Probe& probe, Pass pass, std::function<void()> action) {
    switch (pass) {
        case Pass::Fixed:
            probe.on_fixed_do = std::move(action);
            break;
        case Pass::Update:
            probe.on_update_do = std::move(action);
            break;
        case Pass::Late:
            probe.on_late_do = std::move(action);
            break;
    }
}

// Each case runs four checked frames on one set of probes, and each frame starts from the call
// order the previous one left behind. Switching a component on puts it at the back of the line,
// and it gets no further call in the pass that is running.
TEST_F(FrameLoopTest, ComponentSwitchedOffAndOnDuringAPassIsNotCalledAgainInThatPass) {
    const TogglePassCase cases[] = {
        {"fixed update, component", Pass::Fixed, Toggle::Component},
        {"fixed update, object", Pass::Fixed, Toggle::Object},
        {"update, component", Pass::Update, Toggle::Component},
        {"update, object", Pass::Update, Toggle::Object},
        {"late update, component", Pass::Late, Toggle::Component},
        {"late update, object", Pass::Late, Toggle::Object},
    };
    const char* hooks[] = {"on_physics_step", "update", "on_after_frame"};
    for (const TogglePassCase& c : cases) {
        SCOPED_TRACE(c.name);
        boot();
        Probe* probes[3];
        for (int i = 0; i < 3; ++i)
            probes[i] = rt::Object::create(std::string(1, static_cast<char>('a' + i)))
                            ->add_component<Probe>();
        frames(1, 0.02f);  // started; one fixed step per frame from here
        auto cycle = [&](Probe* p) {
            if (c.toggle == Toggle::Component) {
                p->set_enabled(false);
                p->set_enabled(true);
            } else {
                p->object().set_active(false);
                p->object().set_active(true);
            }
        };
        const std::string hook = hooks[static_cast<int>(c.pass)];
        auto order_of_pass = [&] {
            Calls order;
            for (const std::string& call : take_calls())
                if (call.ends_with("." + hook)) order.push_back(call);
            return order;
        };
        // c switches itself, then b (already called in this pass), off and on again.
        bool once = true;
        // The action stays installed and runs again in later frames. The flag limits the switching
        // to the first of them; without it b and c would keep moving to the back.
        on_pass(*probes[2], c.pass, [&] {
            if (!std::exchange(once, false)) return;
            cycle(probes[2]);
            cycle(probes[1]);
        });
        take_calls();
        frames(1, 0.02f);
        Calls got = take_calls();
        EXPECT_EQ(count_of(got, "a." + hook), 1);
        EXPECT_EQ(count_of(got, "b." + hook), 1);
        EXPECT_EQ(count_of(got, "c." + hook), 1);
        EXPECT_EQ(count_of(got, "b.on_enabled"), 1);
        EXPECT_EQ(count_of(got, "c.on_enabled"), 1);
        frames(1, 0.02f);
        // c was switched on first and b after it, so the line a, b, c has become a, c, b.
        EXPECT_EQ(order_of_pass(), (Calls{"a." + hook, "c." + hook, "b." + hook}))
            << "calls follow the order of enabling";

        // a switches c off and on before c's turn: c went live during the pass and waits for
        // the next one.
        on_pass(*probes[2], c.pass, nullptr);
        once = true;
        on_pass(*probes[0], c.pass, [&] {
            if (std::exchange(once, false)) cycle(probes[2]);
        });
        // The line is a, c, b when a moves c to the back. c has not had its turn yet but loses it
        // for this pass, which leaves a, b; the next frame runs a, b, c.
        frames(1, 0.02f);
        EXPECT_EQ(order_of_pass(), (Calls{"a." + hook, "b." + hook}));
        frames(1, 0.02f);
        EXPECT_EQ(order_of_pass(), (Calls{"a." + hook, "b." + hook, "c." + hook}));
    }
}

// on_created does not count as a stepping hook, so the hook mask of this class is zero although it
// overrides something.
class Silent : public rt::Component {
public:
    void on_created() override { note("silent.on_created"); }
};

class StepsInPhysics : public rt::Component {
public:
    void on_physics_step() override { note(object().name() + ".on_physics_step"); }
    void on_after_frame() override { note(object().name() + ".on_after_frame"); }
};

// Inherits its hooks from the class above.
class InheritsSteps : public StepsInPhysics {};

// Hooks the registry cannot see from outside the class.
class HiddenHooks : public rt::Component {
private:
    // C++ checks access against the class a call is made through, so a private override still runs
    // when it is called through the base.
    void on_started() override { note(object().name() + ".start"); }
    void on_frame() override { note(object().name() + ".update"); }
};

class OverloadedUpdate : public rt::Component {
public:
    void on_frame() override { note(object().name() + ".update"); }
    void update(int) {}
};

TEST_F(FrameLoopTest, AComponentIsCalledForEveryHookItsClassOrABaseOverrides) {
    EXPECT_EQ(rt::types().of<Silent>().hooks, 0u) << "a class without stepping hooks";
    EXPECT_EQ(rt::types().of<InheritsSteps>().hooks,
              rt::hook_bit(rt::Hook::PhysicsStep) | rt::hook_bit(rt::Hook::AfterFrame));
    boot();
    rt::Object::create("silent")->add_component<Silent>();
    rt::Object::create("steps")->add_component<StepsInPhysics>();
    rt::Object::create("inherits")->add_component<InheritsSteps>();
    rt::Object::create("hidden")->add_component<HiddenHooks>();
    rt::Object::create("overloaded")->add_component<OverloadedUpdate>();
    take_calls();
    // The calls come grouped by hook, not by object, and follow the order of creation inside a
    // group.
    frames(1, 0.02f);
    EXPECT_EQ(take_calls(),
              (Calls{"hidden.start", "steps.on_physics_step", "inherits.on_physics_step", "hidden.update",
                     "overloaded.update", "steps.on_after_frame", "inherits.on_after_frame"}));
}

TEST_F(FrameLoopTest, ComponentAddedMidFrameStartsBeforeItsFirstStepNextFrame) {
    boot();
    rt::Object* a = rt::Object::create("a");
    Probe* p = a->add_component<Probe>();
    rt::Object* b = nullptr;
    // Update runs again in the second frame, so the guard keeps it from creating another b.
    p->on_update_do = [&] {
        if (b) return;
        b = rt::Object::create("b");
        b->add_component<Probe>();
    };
    take_calls();
    // At 1/60 s the first frame has no physics step and the second has one.
    frames(1);
    // b wakes at once, inside a's update, but gets neither update nor on_after_frame in the frame
    // that created it.
    EXPECT_EQ(take_calls(),
              (Calls{"a.start", "a.update", "b.on_created", "b.on_enabled", "a.on_after_frame"}));
    // Two frames of 1/60 s add up to 0.033 s, enough for one step of 0.02 s. b.start comes ahead
    // of that step.
    frames(1);
    EXPECT_EQ(take_calls(), (Calls{"b.start", "a.on_physics_step", "b.on_physics_step", "a.update",
                                   "b.update", "a.on_after_frame", "b.on_after_frame"}));

    b->set_active(false);
    b->set_active(true);
    frames(3);
    EXPECT_EQ(count_of(take_calls(), "b.start"), 0) << "start runs once per component";
}

struct FixedStepCase {
    const char* name;
    std::vector<float> deltas;
    float time_scale;
    std::vector<int> steps_per_frame;
};

// Time left over from a frame carries into the next: 0.05 s gives 2 steps and leaves 0.01 s, so
// the next 0.05 s gives 3. At half speed a 0.04 s frame counts as 0.02 s, one step. In the stall,
// 1 s is cut to 0.333 s, which would still be 16 steps, but 8 is the cap.
TEST_F(FrameLoopTest, FixedStepsPerFrameFollowScaledTimeAgainstTheFixedStep) {
    const FixedStepCase cases[] = {
        {"60 fps",
         {1 / 60.f, 1 / 60.f, 1 / 60.f, 1 / 60.f, 1 / 60.f, 1 / 60.f},
         1.0f,
         {0, 1, 1, 1, 1, 1}},
        {"exactly one step", {0.02f, 0.02f, 0.02f}, 1.0f, {1, 1, 1}},
        {"two and a half steps", {0.05f, 0.05f, 0.05f, 0.05f}, 1.0f, {2, 3, 2, 3}},
        {"half a step", {0.01f, 0.01f, 0.01f, 0.01f}, 1.0f, {0, 1, 0, 1}},
        {"half speed", {0.04f, 0.04f, 0.04f}, 0.5f, {1, 1, 1}},
        {"paused", {0.05f, 0.05f}, 0.0f, {0, 0}},
        // A stall is clamped to max_delta, capped per frame and not replayed afterwards.
        {"stall", {1.0f, 1.0f, 1 / 60.f}, 1.0f, {8, 8, 1}},
    };
    for (const FixedStepCase& c : cases) {
        SCOPED_TRACE(c.name);
        boot();
        rt::Time::set_time_scale(c.time_scale);
        Probe* p = rt::Object::create("a")->add_component<Probe>();
        std::vector<float> fixed_deltas;
        std::vector<float> update_deltas;
        // The same call reads the fixed step inside a physics step and the scaled frame time
        // inside update.
        p->on_fixed_do = [&] { fixed_deltas.push_back(rt::Time::delta_time()); };
        p->on_update_do = [&] { update_deltas.push_back(rt::Time::delta_time()); };
        std::vector<int> steps;
        for (float dt : c.deltas) {
            // Emptied before each frame, so the count below covers that frame alone.
            take_calls();
            frames(1, dt);
            steps.push_back(static_cast<int>(count_of(calls(), "a.on_physics_step")));
        }
        EXPECT_EQ(steps, c.steps_per_frame);
        for (float d : fixed_deltas) EXPECT_FLOAT_EQ(d, 0.02f);
        // Update runs once in each frame even when paused, where it reads a delta of zero.
        ASSERT_EQ(update_deltas.size(), c.deltas.size());
        for (size_t i = 0; i < c.deltas.size(); ++i)
            EXPECT_FLOAT_EQ(update_deltas[i], std::min(c.deltas[i], 0.333f) * c.time_scale);
        // The scale is set through a static call, so it is put back before the next case.
        rt::Time::set_time_scale(1.0f);
    }
}

}  // namespace
}  // namespace runtime_tests

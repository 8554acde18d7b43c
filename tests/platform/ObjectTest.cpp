/*
 * Checks the life of objects and components through the calls their probes record: waking,
 * switching on and off, and destruction. A component is live only while it is enabled and its
 * object and all ancestors are active, and changes to that call hooks at once, within the
 * switching call. on_created runs once, when the branch first becomes active, and start waits for
 * the first frame in which the component is live. Destruction is deferred to the end of a frame
 * unless destroy_now is used, and references turn empty when it happens.
 */
#include <functional>
#include <string>
#include <vector>

#include "RuntimeHarness.h"

namespace runtime_tests {
namespace {

using ActivationTest = RuntimeTest;
using DestroyTest = RuntimeTest;

// An absent entry gives -1, which compares as earlier than any real position. Pair an order check
// with a count when the entry has to be there.
long index_of(const Calls& list, const std::string& entry) {
    auto it = std::find(list.begin(), list.end(), entry);
    return it == list.end() ? -1 : it - list.begin();
}

struct ToggleStep {
    const char* what;
    std::function<void()> act;
    Calls expected;
};

TEST_F(ActivationTest, TogglingAnObjectOrAncestorPairsEnableWithDisable) {
    boot();
    rt::Object* p = rt::Object::create("P");
    p->add_component<Probe>();
    rt::Object* c = rt::Object::create("C", *p);
    c->add_component<Probe>();
    EXPECT_EQ(take_calls(), (Calls{"P.on_created", "P.on_enabled", "C.on_created", "C.on_enabled"}));

    // The rows build on each other, so their order matters. Switching the child on under an
    // inactive parent calls nothing but is remembered: the next row, which switches the parent on,
    // enables both.
    const ToggleStep steps[] = {
        {"parent off", [&] { p->set_active(false); }, {"P.on_disabled", "C.on_disabled"}},
        {"parent on", [&] { p->set_active(true); }, {"P.on_enabled", "C.on_enabled"}},
        {"child off", [&] { c->set_active(false); }, {"C.on_disabled"}},
        {"parent off over an inactive child", [&] { p->set_active(false); }, {"P.on_disabled"}},
        {"child on under an inactive parent", [&] { c->set_active(true); }, {}},
        {"parent on again", [&] { p->set_active(true); }, {"P.on_enabled", "C.on_enabled"}},
        {"parent on twice", [&] { p->set_active(true); }, {}},
    };
    for (const ToggleStep& s : steps) {
        s.act();
        EXPECT_EQ(take_calls(), s.expected) << s.what;
    }
    EXPECT_TRUE(c->active_in_hierarchy());
}

TEST_F(ActivationTest, InactiveObjectsWakeOnlyWhenActivatedAndGetNoSteps) {
    boot();
    rt::Object* p = rt::Object::create("P");
    p->set_active(false);
    rt::Object* c = rt::Object::create("C", *p);
    c->add_component<Probe>();
    frames(3, 0.02f);
    EXPECT_TRUE(take_calls().empty()) << "nothing on an inactive branch wakes or steps";

    // Waking happens inside set_active, while start is left to the next frame, where it comes
    // ahead of the physics step.
    p->set_active(true);
    EXPECT_EQ(take_calls(), (Calls{"C.on_created", "C.on_enabled"}));
    frames(1, 0.02f);
    EXPECT_EQ(take_calls(), (Calls{"C.start", "C.on_physics_step", "C.update", "C.on_after_frame"}));

    c->set_active(false);
    take_calls();
    frames(2, 0.02f);
    EXPECT_TRUE(take_calls().empty());
    c->set_active(true);
    EXPECT_EQ(take_calls(), Calls{"C.on_enabled"}) << "on_created runs once";
}

class Marker : public rt::Component {};

// The whole branch must count as active before the first on_created runs in it, so a parent's hook
// can already find its children by type and by name. A child switched off by its own flag stays
// hidden.
TEST_F(ActivationTest, AwakeSeesTheWholeBranchThatWakesWithIt) {
    boot();
    rt::Object* p = rt::Object::create("P");
    p->set_active(false);
    Probe* probe = p->add_component<Probe>();
    rt::Object* c = rt::Object::create("C", *p);
    c->add_component<Marker>();
    rt::Object::create("Off", *p)->set_active(false);
    bool child_active = false;
    bool found_by_type = false;
    bool found_by_name = false;
    bool inactive_hidden = false;
    // The answers are stored from inside the hook, because after set_active returns the branch is
    // fully awake and the same questions would prove nothing.
    probe->on_awake_do = [&] {
        child_active = c->active_in_hierarchy();
        found_by_type = p->get_component_in_children<Marker>() != nullptr;
        found_by_name = rt::Engine::current().find("C") != nullptr;
        inactive_hidden = rt::Engine::current().find("Off") == nullptr;
    };
    p->set_active(true);
    EXPECT_TRUE(child_active);
    EXPECT_TRUE(found_by_type);
    EXPECT_TRUE(found_by_name);
    EXPECT_TRUE(inactive_hidden);
}

// Moving an object leaves its own active flag alone, so it is live again as soon as it becomes a
// root.
TEST_F(ActivationTest, ReparentingUnderAnInactiveParentDisables) {
    boot();
    rt::Object* off = rt::Object::create("Off");
    off->set_active(false);
    rt::Object* m = rt::Object::create("M");
    m->add_component<Probe>();
    take_calls();
    m->set_parent(off);
    EXPECT_EQ(take_calls(), Calls{"M.on_disabled"});
    m->set_parent(nullptr);
    EXPECT_EQ(take_calls(), Calls{"M.on_enabled"});
}

TEST_F(ActivationTest, SetEnabledSwitchesOneComponent) {
    boot();
    rt::Object* o = rt::Object::create("A");
    Probe* p = o->add_component<Probe>();
    frames(1, 0.02f);
    take_calls();

    p->set_enabled(false);
    // The repeated call changes nothing and so must not call on_disabled again.
    p->set_enabled(false);
    EXPECT_EQ(take_calls(), Calls{"A.on_disabled"});
    EXPECT_FALSE(p->is_live());
    frames(2, 0.02f);
    EXPECT_TRUE(take_calls().empty());
    p->set_enabled(true);
    EXPECT_EQ(take_calls(), Calls{"A.on_enabled"});
    frames(1, 0.02f);
    EXPECT_EQ(take_calls(), (Calls{"A.on_physics_step", "A.update", "A.on_after_frame"}))
        << "no second start";

    // A component switched off while its object sleeps still wakes with it, but stays off.
    rt::Object* b = rt::Object::create("B");
    b->set_active(false);
    Probe* q = b->add_component<Probe>();
    q->set_enabled(false);
    b->set_active(true);
    EXPECT_EQ(take_calls(), Calls{"B.on_created"});
    frames(1, 0.02f);
    EXPECT_EQ(count_of(take_calls(), "B.update"), 0);
    // start was held back while the component was off and comes in the next frame, after
    // on_enabled. B joined the line later than A, so A is called first in each pass.
    q->set_enabled(true);
    EXPECT_EQ(take_calls(), Calls{"B.on_enabled"});
    frames(1, 0.02f);
    EXPECT_EQ(take_calls(), (Calls{"B.start", "A.on_physics_step", "B.on_physics_step", "A.update",
                                   "B.update", "A.on_after_frame", "B.on_after_frame"}));
}

TEST_F(DestroyTest, DestroyIsDeferredToTheEndOfTheFrame) {
    boot();
    rt::Object* p = rt::Object::create("P");
    Probe* pp = p->add_component<Probe>();
    rt::Object* c = rt::Object::create("C", *p);
    c->add_component<Probe>();
    frames(1);
    take_calls();

    rt::Ref<rt::Object> parent(p);
    rt::Ref<rt::Object> child(c);
    rt::Ref<Probe> component(pp);
    rt::destroy(p);
    // A second request for the same object must not run its hooks twice; the counts below expect
    // one of each.
    rt::destroy(p);
    EXPECT_TRUE(parent && child && component) << "still there until the frame ends";
    EXPECT_TRUE(take_calls().empty());

    frames(1);
    Calls got = take_calls();
    EXPECT_FALSE(parent);
    EXPECT_FALSE(child);
    EXPECT_FALSE(component);
    // The scene gives up the root as well, so its list does not keep a destroyed object.
    EXPECT_TRUE(engine().scenes().active_scene()->roots().empty());
    for (const char* name : {"P", "C"}) {
        SCOPED_TRACE(name);
        std::string n = name;
        EXPECT_EQ(count_of(got, n + ".on_disabled"), 1);
        EXPECT_EQ(count_of(got, n + ".on_destroyed"), 1);
        // The doomed objects still get their full last frame, and only then are they disabled and
        // destroyed.
        EXPECT_LT(index_of(got, n + ".on_after_frame"), index_of(got, n + ".on_disabled"));
        EXPECT_LT(index_of(got, n + ".on_disabled"), index_of(got, n + ".on_destroyed"));
    }
    frames(1);
    EXPECT_TRUE(take_calls().empty());
}

struct DelayCase {
    float delay;
    float time_scale;
    int gone_after_frame;
};

// Frames last 0.125 s, which a float holds exactly. A delay of 0.3 s is passed in frame 3, at
// 0.375 s; one of 0.5 s is due when exactly reached, in frame 4. At half speed a frame counts
// 0.0625 s, so 0.5 s takes 8 frames. A delay of zero still waits for the end of the first frame.
TEST_F(DestroyTest, DelayCountsGameTime) {
    const DelayCase cases[] = {{0.0f, 1.0f, 1}, {0.3f, 1.0f, 3}, {0.5f, 1.0f, 4}, {0.5f, 0.5f, 8}};
    for (const DelayCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.delay << " s at scale " << c.time_scale);
        boot();
        rt::Time::set_time_scale(c.time_scale);
        rt::Ref<rt::Object> o(rt::Object::create("O"));
        rt::destroy(o.get(), c.delay);
        int gone = 0;
        // Twelve frames are more than the longest case needs; an object that outlives them leaves
        // gone at 0, which matches no case.
        for (int frame = 1; frame <= 12 && !gone; ++frame) {
            frames(1, 0.125f);
            if (!o) gone = frame;
        }
        EXPECT_EQ(gone, c.gone_after_frame);
        rt::Time::set_time_scale(1.0f);
    }
}

TEST_F(DestroyTest, DestroyImmediateRunsHooksNow) {
    boot();
    rt::Object* p = rt::Object::create("P");
    p->add_component<Probe>();
    rt::Object* c = rt::Object::create("C", *p);
    c->add_component<Probe>();
    take_calls();
    rt::Ref<rt::Object> parent(p);
    rt::Ref<rt::Object> child(c);

    engine().destroy_now(p);
    Calls got = take_calls();
    // Two hooks for each of the two objects have run without a frame being stepped. The order
    // between parent and child is left open.
    EXPECT_EQ(got.size(), 4u);
    EXPECT_LT(index_of(got, "C.on_disabled"), index_of(got, "C.on_destroyed"));
    EXPECT_LT(index_of(got, "P.on_disabled"), index_of(got, "P.on_destroyed"));
    EXPECT_FALSE(parent);
    EXPECT_FALSE(child);
    EXPECT_TRUE(engine().scenes().active_scene()->roots().empty());

    engine().destroy_now(parent.raw());  // already gone: nothing happens twice
    engine().destroy(parent.get());
    frames(2);
    EXPECT_TRUE(take_calls().empty());
}

// Teardown hooks mirror waking: an object that was never active had no on_created, so it goes
// without on_disabled and on_destroyed.
TEST_F(DestroyTest, OnDestroyRunsOnlyForAwokenComponents) {
    boot();
    rt::Object* sleeper = rt::Object::create("Sleeper");
    sleeper->set_active(false);
    sleeper->add_component<Probe>();
    rt::Object* on_created = rt::Object::create("Awake");
    on_created->add_component<Probe>();
    take_calls();

    rt::destroy(sleeper);
    rt::destroy(on_created);
    frames(1);
    Calls got = take_calls();
    EXPECT_EQ(count_of(got, "Awake.on_destroyed"), 1);
    EXPECT_EQ(count_of(got, "Sleeper.on_destroyed"), 0);
    EXPECT_EQ(count_of(got, "Sleeper.on_disabled"), 0);
}

TEST_F(DestroyTest, DestroyingAComponentLeavesItsObject) {
    boot();
    rt::Object* o = rt::Object::create("O");
    Probe* p = o->add_component<Probe>();
    frames(1);
    take_calls();
    rt::Ref<Probe> ref(p);

    engine().destroy(p);
    // Until the frame ends the component can still be found on its object, and it gets one more
    // update.
    EXPECT_EQ(o->get_component<Probe>(), p) << "deferred";
    frames(1);
    Calls got = take_calls();
    EXPECT_FALSE(ref);
    EXPECT_EQ(o->get_component<Probe>(), nullptr);
    EXPECT_TRUE(o->components().empty());
    EXPECT_EQ(count_of(got, "O.update"), 1);
    EXPECT_EQ(count_of(got, "O.on_destroyed"), 1);
    EXPECT_FALSE(o->is_destroyed());
}

TEST_F(DestroyTest, DestroysRequestedByDestroyHooksRunInTheSamePass) {
    boot();
    rt::Object* first = rt::Object::create("First");
    Probe* p = first->add_component<Probe>();
    rt::Ref<rt::Object> second(rt::Object::create("Second"));
    second->add_component<Probe>();
    // The request is made while the destruction of the first object is under way. It must be
    // picked up before the frame ends, not left for the next one, since only one frame is stepped.
    p->on_destroy_do = [&] { rt::destroy(second.get()); };
    rt::destroy(first);
    frames(1);
    EXPECT_FALSE(second);
    EXPECT_EQ(count_of(take_calls(), "Second.on_destroyed"), 1);
}

}  // namespace
}  // namespace runtime_tests

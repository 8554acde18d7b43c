// Frames in which nothing new happens allocate nothing, however many components and routines
// wait in them. Counting replaces the global operator new, so this file is a program of its own.

#include <cmath>
#include <cstdint>
#include <vector>

#include "RuntimeHarness.h"
#include "support/CountingNew.h"

namespace runtime_tests {
namespace {

using counting_new::allocations;

class Quiet : public rt::Component {};

class Stepper : public rt::Component {
public:
    int steps = 0;
    void on_physics_step() override { ++steps; }
    void on_frame() override { ++steps; }
    void on_after_frame() override { ++steps; }
};

// Switches its pool's members off and on again every frame, as bullets come and go.
class PoolCycler : public rt::Component {
public:
    std::vector<rt::Object*> members;
    void on_frame() override {
        for (rt::Object* m : members) m->set_active(false);
        for (rt::Object* m : members) m->set_active(true);
    }
};

// Sweeps a sphere ahead every physics step, as bullets do, and starts again when it hits.
class Caster : public rt::Component {
public:
    rt::Vec3 start;
    int hits = 0;
    std::vector<rt::CastHit> ahead;
    void on_physics_step() override {
        rt::QueryFilter filter;
        filter.ignore = get_component<rt::Collider>();
        const rt::Vec3 at = transform().position();
        rt::CastHit hit;
        const bool struck = rt::physics().sphere_cast(at, 0.1f, {0, 0, 1}, hit, 0.5f, filter);
        rt::physics().raycast_all(at, {0, 0, 1}, ahead, 5.0f, filter);
        if (struck || at.z > 30.0f) {
            hits += struck;
            transform().set_position(start);
        }
    }
};

// Notes how many contacts its object hears.
class ContactCounter : public rt::Component {
public:
    int heard = 0;
    void on_trigger_enter(rt::Collider&) override { ++heard; }
    void on_trigger_exit(rt::Collider&) override { ++heard; }
    void on_collision_stay(rt::Collider&) override { ++heard; }
};

// Carries its object back and forth along z, through whatever stands there.
class Shuttle : public rt::Component {
public:
    void on_frame() override {
        t_ += 1.0f / 60.0f;
        transform().set_position({4, 0.5f, 10.0f + 8.0f * std::sin(t_)});
    }

private:
    float t_ = 0.0f;
};

rt::Routine Forever(int kind, int* resumes) {
    const std::uint64_t* frame = &rt::frame_clock().frame;
    // Captures well past what a std::function keeps without allocating.
    const std::uint64_t padding[6] = {1, 2, 3, 4, 5, 6};
    while (true) {
        const std::uint64_t at = *frame;
        switch (kind) {
            case 0:
                co_await rt::NextFrame{};
                break;
            case 1:
                co_await rt::WaitSeconds{0.05f};
                break;
            case 2:
                co_await rt::WaitSecondsRealtime{0.05f};
                break;
            case 3:
                co_await rt::EndOfFrame{};
                break;
            case 4:
                co_await rt::NextFixedStep{};
                break;
            case 5:
                co_await rt::WaitUntil{[frame, at, padding] { return *frame > at + padding[0]; }};
                break;
            case 6:
                co_await rt::WaitWhile{[frame, at, padding] { return *frame <= at + padding[1]; }};
                break;
            default:
                co_await rt::WaitSeconds{1.0e6f};
                break;
        }
        ++*resumes;
    }
}

rt::Routine WaitFor(rt::RoutineHandle other, int* resumes) {
    while (true) {
        co_await rt::WaitRoutine{other};
        ++*resumes;
        co_await rt::NextFrame{};
    }
}

rt::Routine EndAfter(int frames_to_run) {
    for (int i = 0; i < frames_to_run; ++i) co_await rt::NextFrame{};
}

rt::Routine SleepThenEnd(float seconds) {
    co_await rt::WaitSeconds{seconds};
}

class FrameAllocationTest : public RuntimeTest {
protected:
    // Allocations made by `count` frames alternating a short and a long frame, so each kind of
    // wait and zero to three physics steps come up.
    std::uint64_t allocations_over(int count) {
        const std::uint64_t before = allocations();
        for (int i = 0; i < count; ++i) engine().step(i % 2 ? 0.05f : 1.0f / 60.0f);
        return allocations() - before;
    }
};

TEST_F(FrameAllocationTest, FramesThatChangeNothingAllocateNothing) {
    boot();
    for (int i = 0; i < 50; ++i) rt::Object::create("quiet")->add_component<Quiet>();
    std::vector<Stepper*> steppers;
    for (int i = 0; i < 50; ++i)
        steppers.push_back(rt::Object::create("stepper")->add_component<Stepper>());

    auto* owner = rt::Object::create("owner")->add_component<Quiet>();
    int resumes = 0;
    for (int kind = 0; kind <= 7; ++kind)
        for (int i = 0; i < 10; ++i) owner->start_routine(Forever(kind, &resumes));
    rt::RoutineHandle endless = owner->start_routine(Forever(7, &resumes));
    for (int i = 0; i < 10; ++i) owner->start_routine(WaitFor(endless, &resumes));

    // Timed destructions far ahead: they wait without being rebuilt every frame.
    for (int i = 0; i < 20; ++i) rt::destroy(rt::Object::create("doomed"), 1000.0f);

    allocations_over(20);  // lists reach their working size
    const int steps_before = steppers.front()->steps;
    const int resumes_before = resumes;
    EXPECT_EQ(allocations_over(200), 0u);
    EXPECT_GT(steppers.front()->steps, steps_before);
    EXPECT_GT(resumes, resumes_before + 200 * 10);
}

TEST_F(FrameAllocationTest, PooledObjectsSwitchedOffAndOnAllocateNothing) {
    boot();
    rt::Object* pool = rt::Object::create("pool");
    auto* cycler = pool->add_component<PoolCycler>();
    for (int i = 0; i < 100; ++i) {
        rt::Object* bullet = rt::Object::create("bullet", *pool);
        bullet->add_component<Stepper>();
        bullet->add_component<Quiet>();
        cycler->members.push_back(bullet);
    }
    allocations_over(10);
    EXPECT_EQ(allocations_over(100), 0u);
    EXPECT_EQ(engine().live_component_count(), 201u);
}

// Bullets flying and casting, a kinematic body shuttling through trigger gates, a ball resting
// on the ground and a body under a constant force: contacts come and go every step.
TEST_F(FrameAllocationTest, PhysicsStepsWithCastsAndContactsAllocateNothing) {
    boot();
    rt::Object* ground = rt::Object::create("ground");
    ground->transform().set_position({0, -0.5f, 15});
    ground->add_component<rt::BoxCollider>()->set_size({20, 1, 40});
    auto* counter = ground->add_component<ContactCounter>();
    for (int i = 0; i < 20; ++i) {
        rt::Object* piece = rt::Object::create("piece");
        piece->transform().set_position({(i % 3) * 2.0f, 0.5f, 3.0f + i * 1.3f});
        auto* box = piece->add_component<rt::BoxCollider>();
        box->set_size({1.5f, 1, 0.2f});
        box->set_trigger(i % 2 == 0);
        piece->add_component<ContactCounter>();
    }
    std::vector<Caster*> casters;
    for (int i = 0; i < 10; ++i) {
        rt::Object* bullet = rt::Object::create("bullet");
        auto* caster = bullet->add_component<Caster>();
        caster->start = {(i % 3) * 2.0f, 0.5f, -static_cast<float>(i)};
        bullet->transform().set_position(caster->start);
        bullet->add_component<rt::SphereCollider>()->set_radius(0.1f);
        bullet->get_component<rt::SphereCollider>()->set_trigger(true);
        auto* body = bullet->add_component<rt::Rigidbody>();
        body->set_use_gravity(false);
        body->set_velocity({0, 0, 20});
        casters.push_back(caster);
    }
    rt::Object* shuttle = rt::Object::create("shuttle");
    shuttle->add_component<rt::BoxCollider>();
    shuttle->add_component<rt::Rigidbody>()->set_kinematic(true);
    shuttle->add_component<Shuttle>();
    rt::Object* ball = rt::Object::create("ball");
    ball->transform().set_position({-5, 0.5f, 5});
    ball->add_component<rt::SphereCollider>();
    ball->add_component<rt::Rigidbody>();
    rt::Object* pushed = rt::Object::create("pushed");
    pushed->transform().set_position({-8, 0.5f, 0});
    pushed->add_component<rt::BoxCollider>();
    pushed->add_component<rt::Rigidbody>()->set_freeze_rotation(true, true, true);
    pushed->add_component<rt::ConstantForce>()->force = {0, 0, 2};

    allocations_over(400);  // pair caches, contact pools and lists reach their working size
    const int hits = casters.front()->hits;
    const int heard = counter->heard;
    EXPECT_EQ(allocations_over(400), 0u);
    EXPECT_GT(casters.front()->hits, hits);
    EXPECT_GT(counter->heard, heard);
}

TEST_F(FrameAllocationTest, FramesWhereRoutinesEndOrAreStoppedAllocateNothing) {
    boot();
    auto* owner = rt::Object::create("owner")->add_component<Quiet>();
    // Enough ends in one frame for the end-of-frame lists to reach their working size.
    for (int i = 0; i < 64; ++i) owner->start_routine(EndAfter(1));
    for (int i = 0; i < 64; ++i) owner->start_routine(SleepThenEnd(0.01f));
    allocations_over(4);

    std::vector<rt::RoutineHandle> ending;
    for (int i = 0; i < 20; ++i) ending.push_back(owner->start_routine(EndAfter(2 + 2 * i)));
    for (int i = 0; i < 20; ++i) owner->start_routine(SleepThenEnd(0.1f * static_cast<float>(i)));
    std::vector<rt::RoutineHandle> stopped;
    for (int i = 0; i < 20; ++i) stopped.push_back(owner->start_routine(SleepThenEnd(1.0e6f)));
    // Their owners go with these objects: pooled bullets switched off with a routine running.
    std::vector<rt::Object*> carriers;
    for (int i = 0; i < 20; ++i) {
        rt::Object* carrier = rt::Object::create("carrier");
        carrier->add_component<Quiet>()->start_routine(SleepThenEnd(1.0e6f));
        carriers.push_back(carrier);
    }

    const std::uint64_t before = allocations();
    for (int i = 0; i < 80; ++i) {
        if (i < 20) owner->stop_routine(stopped[static_cast<size_t>(i)]);
        if (i < 20) carriers[static_cast<size_t>(i)]->set_active(false);
        engine().step(i % 2 ? 0.05f : 1.0f / 60.0f);
    }
    EXPECT_EQ(allocations() - before, 0u);
    for (const auto& h : ending) EXPECT_TRUE(h.done());
    EXPECT_EQ(engine().routines().running(), 0u);
}

}  // namespace
}  // namespace runtime_tests

/*
 * Gives a test a fresh engine, the means to fill it and run it, and a record of what touched what.
 * A test places objects with Box and Ball, gives some of them a Rigidbody with Body, attaches a
 * recorder with Log, then calls Step to advance the engine frame by frame. The six contact
 * callbacks all pass through ContactLog's note, which turns them into strings that stay in seen
 * until take empties it.
 */
#pragma once
// A running engine stepped one physics step per frame, with helpers that build small scenes of
// colliders and bodies, and a component that notes every contact its object hears.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/Runtime.h"
#include "support/TestEngine.h"

namespace physics_tests {

// In seconds, so a body at 50 units a second covers one unit per step (50 * 0.02).
inline constexpr float kStep = 0.02f;

// Notes contacts as "<kind> <phase> <other object>", e.g. "trigger enter Gate".
class ContactLog : public rt::Component {
public:
    std::vector<std::string> seen;
    // A lasting contact repeats its stay callback, so those entries are dropped unless asked for.
    bool with_stays = false;
    std::function<void(rt::Collider&)> on_enter;  // runs inside the enter callbacks

    void on_trigger_enter(rt::Collider& other) override { note("trigger enter", other, true); }
    void on_trigger_stay(rt::Collider& other) override { note("trigger stay", other, false); }
    void on_trigger_exit(rt::Collider& other) override { note("trigger exit", other, false); }
    void on_collision_enter(rt::Collider& other) override { note("collision enter", other, true); }
    void on_collision_stay(rt::Collider& other) override { note("collision stay", other, false); }
    void on_collision_exit(rt::Collider& other) override { note("collision exit", other, false); }

    // Leaves the log empty, so the next call returns just what was noted in between.
    std::vector<std::string> take() { return std::exchange(seen, {}); }
    int count(const std::string& entry) const {
        return static_cast<int>(std::count(seen.begin(), seen.end(), entry));
    }

private:
    // The entry is stored before on_enter runs, so a hook that reads seen finds its own contact
    // there already.
    void note(const std::string& what, rt::Collider& other, bool enter) {
        const bool stay = what.find("stay") != std::string::npos;
        if (!stay || with_stays) seen.push_back(what + " " + other.object().name());
        if (enter && on_enter) on_enter(other);
    }
};

class PhysicsTest : public ::testing::Test {
protected:
    rt::Engine& Engine() { return m_Engine.engine(); }
    rt::PhysicsWorld& World() { return Engine().physics(); }

    // One frame of one fixed step.
    void Step(int steps = 1) {
        for (int i = 0; i < steps; ++i) Engine().step(kStep);
    }

    rt::Object* Box(const std::string& name, rt::Vec3 at, rt::Vec3 size = rt::Vec3::one(),
                    bool trigger = false, rt::Object* parent = nullptr) {
        rt::Object* o = parent ? rt::Object::create(name, *parent) : rt::Object::create(name);
        o->transform().set_position(at);
        auto* c = o->add_component<rt::BoxCollider>();
        c->set_size(size);
        c->set_trigger(trigger);
        return o;
    }
    rt::Object* Ball(const std::string& name, rt::Vec3 at, float radius = 0.5f,
                     bool trigger = false) {
        rt::Object* o = rt::Object::create(name);
        o->transform().set_position(at);
        auto* c = o->add_component<rt::SphereCollider>();
        c->set_radius(radius);
        c->set_trigger(trigger);
        return o;
    }
    rt::Rigidbody* Body(rt::Object* o, bool gravity = true, bool kinematic = false) {
        auto* b = o->add_component<rt::Rigidbody>();
        b->set_use_gravity(gravity);
        b->set_kinematic(kinematic);
        return b;
    }
    ContactLog* Log(rt::Object* o, bool stays = false) {
        auto* log = o->add_component<ContactLog>();
        log->with_stays = stays;
        return log;
    }

    // Belongs to the base class, so the engine is built before the member initialisers of a
    // derived fixture call Box or Ball.
    testing_support::TestEngine m_Engine{"physics"};
};

using Seen = std::vector<std::string>;

}  // namespace physics_tests

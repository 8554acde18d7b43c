#pragma once
// Clips, controllers and animated objects built in code, and a component whose methods clip
// events call.

#include <string>
#include <vector>

#include "platform/RuntimeHarness.h"
#include "platform/animation/AnimationClip.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"

namespace runtime_tests {

// What the events of a clip reach: each call noted with the frame's time.
class EventSink : public rt::Component {
public:
    std::vector<double> shots;
    std::vector<std::string> notes;
    std::function<void()> on_note;

    void Shoot() { shots.push_back(rt::frame_clock().time); }
    void Note(std::string what) {
        notes.push_back(std::move(what));
        if (on_note) on_note();
    }
    void Hide() { object().set_active(false); }

    static void Reflect(rt::Fields<EventSink>& f) {
        f.method("Shoot", &EventSink::Shoot);
        f.method("Note", &EventSink::Note);
        f.method("Hide", &EventSink::Hide);
    }
};

class AnimationTest : public RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        rt::types().add<rt::Animator>("Animator");
        rt::types().add<rt::AnimatorController>("AnimatorController");
        rt::types().add<rt::AnimationClip>("AnimationClip");
        rt::types().add<EventSink>("AnimationEventSink");
    }

    rt::AnimationClip* clip(const std::string& name, float length, bool loop = true) {
        auto* c = engine().assets().create<rt::AnimationClip>(name);
        c->length = length;
        c->loop = loop;
        return c;
    }
    rt::AnimatorController* controller(const std::string& name) {
        return engine().assets().create<rt::AnimatorController>(name);
    }
    // A straight line from (t0, v0) to (t1, v1) that holds before and after.
    static rt::Curve line(float t0, float v0, float t1, float v1) {
        return rt::Curve::linear(t0, v0, t1, v1);
    }
    static rt::Curve constant(float v) { return rt::Curve({{0, v, 0, 0}}); }

    // An object with an event sink, an animator and a child "Body".
    rt::Animator* animated(const std::string& name, rt::AnimatorController* c) {
        rt::Object* o = rt::Object::create(name);
        rt::Object::create("Body", *o);
        sink_ = o->add_component<EventSink>();
        auto* a = o->add_component<rt::Animator>();
        a->set_controller(c);
        return a;
    }
    static rt::Transform& body(rt::Animator* a) { return *a->object().transform().find("Body"); }

    EventSink* sink_ = nullptr;
};

}  // namespace runtime_tests

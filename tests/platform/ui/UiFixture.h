#pragma once
// A running engine with a screen and helpers to build small canvases and drive fingers.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Runtime.h"
#include "support/TestEngine.h"

namespace ui_tests {

// Notes the pointer events it receives as "<object>.<event>".
class PointerLog : public rt::PointerTarget {
public:
    std::vector<std::string>* log = nullptr;
    void on_pointer_down(const rt::PointerEvent&) override { note("down"); }
    void on_pointer_up(const rt::PointerEvent&) override { note("up"); }
    void on_pointer_click(const rt::PointerEvent&) override { note("click"); }
    void on_pointer_enter(const rt::PointerEvent&) override { note("enter"); }
    void on_pointer_exit(const rt::PointerEvent&) override { note("exit"); }

private:
    void note(const char* what) {
        if (log) log->push_back(object().name() + "." + what);
    }
};

class UiTest : public ::testing::Test {
protected:
    explicit UiTest(rt::Vec2 screen = {1080, 1920}) { Input().set_screen_size(screen); }

    rt::Input& Input() { return m_Engine.engine().input(); }
    rt::UiSystem& Ui() { return m_Engine.engine().ui(); }

    // A screen-overlay canvas; with a scaler it is laid out in 1080 × 1920 units.
    rt::Object* MakeCanvas(const std::string& name, int sortOrder = 0, bool scaler = false) {
        rt::Object* o = rt::Object::create(name);
        if (scaler) o->add_component<rt::CanvasScaler>();
        o->add_component<rt::Canvas>()->sort_order = sortOrder;
        return o;
    }

    // A rectangle whose bottom-left corner stands at `at` in its parent's rectangle.
    rt::UiRect* MakeRect(rt::Object& parent, const std::string& name, rt::Vec2 at,
                                rt::Vec2 size) {
        rt::Object* o = rt::Object::create(name, parent);
        auto* r = o->add_component<rt::UiRect>();
        r->anchor_min = r->anchor_max = {0, 0};
        r->pivot = {0, 0};
        r->size_delta = size;
        r->set_anchored_position(at);
        return r;
    }

    rt::Image* MakeBox(rt::Object& parent, const std::string& name, rt::Vec2 at, rt::Vec2 size,
                       rt::Color color = rt::Color::white()) {
        rt::Image* image = MakeRect(parent, name, at, size)->object().add_component<rt::Image>();
        image->color = color;
        return image;
    }

    // Runs one frame with what was fed, then clears the edges for the next one.
    void Step(int count = 1) {
        for (int i = 0; i < count; ++i) {
            m_Engine.frames(1);
            Input().begin_frame();
        }
    }
    void Down(rt::Vec2 at, int finger = 0) { Input().finger_down(finger, at); }
    void Move(rt::Vec2 at, int finger = 0) { Input().finger_move(finger, at); }
    void Up(rt::Vec2 at, int finger = 0) { Input().finger_up(finger, at); }
    void Tap(rt::Vec2 at, int finger = 0) {
        Down(at, finger);
        Step();
        Up(at, finger);
        Step();
    }

    testing_support::TestEngine m_Engine;
};

}  // namespace ui_tests

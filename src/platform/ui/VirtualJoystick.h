#pragma once
// An on-screen stick: a background circle and a handle that follows the finger within it.
// Its value is the handle's offset over its range, each axis in [-1, 1] (length at most 1;
// 0 inside the dead zone), raised through on_move whenever it changes and back to zero when
// the finger lifts. Content binds on_move to a method that takes a 2D vector:
//
//     "m_OnMove": [{"target": {"ref": 40}, "method": "OnJoystickMove"}]
//
// The object's own graphic is the area that takes the finger; the handle is a child of the
// background anchored at its centre. With `floating` the background jumps to where the
// finger went down.

#include "platform/reflect/Binding.h"
#include "platform/ui/PointerTarget.h"
#include "platform/ui/UiRect.h"

namespace rt {

class VirtualJoystick : public PointerTarget {
public:
    Ref<UiRect> background;
    Ref<UiRect> handle;
    float handle_range = 1.0f;  // of the background's radius
    float dead_zone = 0.0f;     // fraction of the range
    bool floating = false;
    Event<Vec2> on_move;

    Vec2 value() const { return value_; }

    void on_pointer_down(const PointerEvent& e) override;
    void on_pointer_drag(const PointerEvent& e) override;
    void on_pointer_up(const PointerEvent& e) override;
    void on_disabled() override;

    static void Reflect(Fields<VirtualJoystick>& f) {
        f.field("m_Background", &VirtualJoystick::background);
        f.field("m_Handle", &VirtualJoystick::handle);
        f.field("m_HandleRange", &VirtualJoystick::handle_range);
        f.field("m_DeadZone", &VirtualJoystick::dead_zone);
        f.field("m_Floating", &VirtualJoystick::floating);
        f.field("m_OnMove", &VirtualJoystick::on_move);
    }

private:
    void follow(Vec2 screen);
    void set_value(Vec2 v);

    Vec2 value_;
    int pointer_ = -1;
};

}  // namespace rt

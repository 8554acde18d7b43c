#pragma once
// Something on the UI that answers pointers (buttons, sliders, the joystick).
//
// The frame's pointer pass finds the top-most raycast-target graphic under a finger and
// hands the event to the nearest live pointer target at or above it:
//   - down when a finger touches down on it;
//   - up to the target the press began on, wherever the finger is lifted;
//   - click after up, only when the finger is lifted over that same target;
//   - enter and exit as a finger (or the mouse, pressed or not) comes over it and leaves;
//   - drag to the pressed target each frame the finger moves.
// Overrides may call the base hook first and then add their own step.

#include "platform/base/Math.h"
#include "platform/scene/Component.h"

namespace rt {

class Graphic;

struct PointerEvent {
    int pointer = 0;  // finger id: 0 the mouse, 1 and up touches
    Vec2 position;    // screen pixels, origin bottom-left
    Vec2 delta;       // since the previous frame
    Vec2 press_position;
    Graphic* hit = nullptr;  // the graphic under the pointer, if any
};

class PointerTarget : public Component {
public:
    virtual void on_pointer_down(const PointerEvent&) {}
    virtual void on_pointer_up(const PointerEvent&) {}
    virtual void on_pointer_click(const PointerEvent&) {}
    virtual void on_pointer_enter(const PointerEvent&) {}
    virtual void on_pointer_exit(const PointerEvent&) {}
    virtual void on_pointer_drag(const PointerEvent&) {}
};

}  // namespace rt

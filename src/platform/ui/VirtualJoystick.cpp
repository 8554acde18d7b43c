/*
 * Turns one finger's press and drags into a 2D stick value. A press claims the stick by storing
 * its pointer id, follow() maps the finger's screen position to a value, and set_value() places
 * the handle and tells listeners. Lifting that same finger drops the claim and centres the stick.
 */
#include "platform/ui/VirtualJoystick.h"

#include "platform/scene/Object.h"
#include "platform/ui/Canvas.h"

namespace rt {

void VirtualJoystick::on_pointer_down(const PointerEvent& e) {
    if (pointer_ >= 0) return;  // one finger steers it
    pointer_ = e.pointer;
    if (floating) {
        if (UiRect* bg = background.get()) {
            if (Canvas* canvas = root_canvas_of(bg->object())) {
                Vec3 at = canvas->screen_to_world(e.position);
                Transform& t = bg->transform();
                // Keeps the depth it had (camera-space canvases stand off the camera).
                Vec3 was = t.position();
                if (!canvas->uses_camera()) at.z = was.z;
                t.set_position(at);
            }
        }
    }
    follow(e.position);
}

void VirtualJoystick::on_pointer_drag(const PointerEvent& e) {
    if (e.pointer == pointer_) follow(e.position);
}

void VirtualJoystick::on_pointer_up(const PointerEvent& e) {
    if (e.pointer != pointer_) return;
    pointer_ = -1;
    set_value({});
}

void VirtualJoystick::on_disabled() {
    pointer_ = -1;
    value_ = {};
    if (UiRect* h = handle.get()) h->set_anchored_position({});
}

void VirtualJoystick::follow(Vec2 screen) {
    UiRect* bg = background.get();
    if (!bg) return;
    auto corners = screen_corners(*bg);
    Vec2 centre = (corners[0] + corners[2]) * 0.5f;
    // Half of one background edge on screen, scaled by the range: a 200 pixel edge at range 1
    // gives 100, so a finger 150 pixels out has length 1.5 and is clamped to 1.
    float radius = (corners[3] - corners[0]).length() * 0.5f * handle_range;
    if (radius <= 0.0f) return;
    Vec2 v = (screen - centre) * (1.0f / radius);
    float length = v.length();
    if (length > 1.0f) v = v * (1.0f / length);
    if (length < dead_zone) v = {};
    set_value(v);
}

void VirtualJoystick::set_value(Vec2 v) {
    if (UiRect* h = handle.get()) {
        // The handle stands at the background's centre plus the value over the range.
        UiRect* bg = background.get();
        Vec2 size = bg ? bg->size() : Vec2{};
        h->set_anchored_position(
            {v.x * size.x * 0.5f * handle_range, v.y * size.y * 0.5f * handle_range});
    }
    // The handle is placed before this check, so it still follows a resized background when the
    // value stays the same and no listener is called.
    if (v == value_) return;
    value_ = v;
    on_move.invoke(v);
}

}  // namespace rt

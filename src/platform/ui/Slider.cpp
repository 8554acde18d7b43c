/*
 * Keeps a number within a range, shows it by moving the anchors of a fill and a handle, and lets a
 * pointer set it. Setters and pointer input all go through apply, which clamps, stores, redraws
 * and then notifies. Pointer positions become a fraction from 0 to 1 along the track, which is
 * mapped onto the range.
 */
#include "platform/ui/Slider.h"

#include <cmath>

#include "platform/scene/Object.h"
#include "platform/ui/Canvas.h"

namespace rt {

namespace {

bool vertical(Slider::Direction d) {
    return d == Slider::Direction::BottomToTop || d == Slider::Direction::TopToBottom;
}
bool reversed(Slider::Direction d) {
    return d == Slider::Direction::RightToLeft || d == Slider::Direction::TopToBottom;
}

}  // namespace

// Sorts the bounds first, because std::clamp needs low <= high and min_value may be the larger.
float Slider::clamp_value(float v) const {
    float lo = std::min(min_value, max_value), hi = std::max(min_value, max_value);
    v = std::clamp(v, lo, hi);
    if (whole_numbers) v = std::round(v);
    return v;
}

// Also works for a descending range: min 10, max 0 and value 8 give -2 / -10 = 0.2. Equal bounds
// would divide by zero, so they give 0.
float Slider::normalized_value() const {
    if (max_value == min_value) return 0.0f;
    return clamp01((value_ - min_value) / (max_value - min_value));
}

void Slider::set_normalized_value(float t) {
    set_value(lerp(min_value, max_value, clamp01(t)));
}

void Slider::set_value(float v) {
    apply(v, true);
}

void Slider::set_value_without_notify(float v) {
    apply(v, false);
}

// Stores the value before notifying, so a listener reads the new one and setting it again from
// there does not notify twice.
void Slider::apply(float v, bool notify) {
    v = clamp_value(v);
    bool changed = v != value_;
    value_ = v;
    show();
    if (changed && notify) on_value_changed.invoke(value_);
}

// Only the anchors on the slider's axis change. At t = 0.25 a reversed slider fills from 0.75 to 1
// with its handle at 0.75.
void Slider::show() {
    float t = normalized_value();
    int axis = vertical(direction) ? 1 : 0;
    auto set_axis = [axis](Vec2& v, float value) { (axis == 0 ? v.x : v.y) = value; };
    if (UiRect* fill = fill_rect.get()) {
        // The fill spans from its start edge to the value.
        set_axis(fill->anchor_min, reversed(direction) ? 1.0f - t : 0.0f);
        set_axis(fill->anchor_max, reversed(direction) ? 1.0f : t);
    }
    if (UiRect* handle = handle_rect.get()) {
        float at = reversed(direction) ? 1.0f - t : t;
        set_axis(handle->anchor_min, at);
        set_axis(handle->anchor_max, at);
    }
}

void Slider::drag_to(Vec2 screen) {
    // Measured along the area the handle (or else the fill) moves in.
    UiRect* moving = handle_rect ? handle_rect.get() : fill_rect.get();
    UiRect* area = moving ? moving->parent_rect() : get_component<UiRect>();
    if (!area) return;
    auto corners = screen_corners(*area);
    Vec2 origin = corners[0];
    Vec2 along = vertical(direction) ? corners[1] - origin : corners[3] - origin;
    float length2 = along.x * along.x + along.y * along.y;
    if (length2 <= 0.0f) return;
    Vec2 d = screen - origin;
    // Projects the finger onto the track, so sideways movement is ignored and a rotated slider
    // works: 50 pixels along a 200 pixel track give 10000 / 40000 = 0.25. Positions past the ends
    // are clamped later.
    float t = (d.x * along.x + d.y * along.y) / length2;
    set_normalized_value(reversed(direction) ? 1.0f - t : t);
}

void Slider::on_pointer_down(const PointerEvent& e) {
    Selectable::on_pointer_down(e);
    if (is_interactable()) drag_to(e.position);
}

void Slider::on_pointer_drag(const PointerEvent& e) {
    if (is_interactable()) drag_to(e.position);
}

void Slider::on_created() {
    Selectable::on_created();
    // Brings the initial value into range without notifying listeners.
    value_ = clamp_value(value_);
    show();
}

}  // namespace rt

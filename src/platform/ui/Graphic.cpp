#include "platform/ui/Graphic.h"

#include "platform/engine/Time.h"
#include "platform/scene/Object.h"
#include "platform/ui/Canvas.h"

namespace rt {

double Graphic::now() const {
    return fade_realtime_ ? frame_clock().realtime : frame_clock().time;
}

void Graphic::cross_fade_color(Color target, float duration, bool ignore_time_scale,
                               bool use_alpha) {
    Color from = tint();
    if (!use_alpha) target.a = from.a;
    tint_from_ = from;
    tint_to_ = target;
    fade_realtime_ = ignore_time_scale;
    fade_duration_ = duration > 0.0f ? duration : 0.0f;
    fade_start_ = now();
}

Color Graphic::tint() const {
    if (fade_duration_ <= 0.0f) return tint_to_;
    // Worked out from the clock when asked, so a fade costs nothing per frame.
    float t = static_cast<float>((now() - fade_start_) / fade_duration_);
    if (t >= 1.0f) return tint_to_;
    return lerp(tint_from_, tint_to_, clamp01(t));
}

Canvas* Graphic::canvas() const {
    return object().get_component_in_parent<Canvas>();
}

void Graphic::draw(UiDrawContext&) const {}

bool Graphic::hit(Vec2 screen, const std::array<Vec2, 4>& corners) const {
    return point_in_quad(screen, corners);
}

void Graphic::on_created() {
    // Under a canvas everything has a rectangle; world text keeps its plain transform.
    if (!get_component<UiRect>() && canvas()) object().add_component<UiRect>();
}

bool point_in_quad(Vec2 p, const std::array<Vec2, 4>& q) {
    bool positive = false, negative = false;
    for (size_t i = 0; i < 4; ++i) {
        Vec2 a = q[i], b = q[(i + 1) % 4];
        float side = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
        if (side > 0) positive = true;
        if (side < 0) negative = true;
        if (positive && negative) return false;
    }
    return positive || negative;  // a quad without area is hit nowhere
}

}  // namespace rt

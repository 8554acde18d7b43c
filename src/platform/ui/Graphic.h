#pragma once
// Something the UI draws: the base of images, text labels and the particle emitter.
//
// The drawn colour is colour × tint × the alpha of the fade groups above it. The tint is
// white until cross_fade_color moves it (buttons tint their graphics by selection state).
// A graphic with raycast_target takes pointers: the top-most one under a finger receives
// it, for the nearest pointer target at or above it.

#include <array>

#include "platform/base/Math.h"
#include "platform/scene/Component.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiDrawList.h"

namespace rt {

class Canvas;

inline Color multiply(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

// What a graphic draws into, for one canvas walk.
struct UiDrawContext {
    UiDrawContext(UiDrawList& list_, const std::array<Vec2, 4>& corners_)
        : list(list_), corners(corners_) {}

    UiDrawList& list;
    std::array<Vec2, 4> corners;  // the graphic's rectangle on screen, bottom-left first
    float pixel_scale = 1.0f;     // screen pixels per canvas unit
    float alpha = 1.0f;           // product of the fade groups above
    int clip = -1;
    Vec2 offset;                     // pixels, added to every point (shadows)
    const Color* replace = nullptr;  // draw in this colour instead (shadows)

    Color final_color(Color c) const {
        if (replace) return *replace;
        c.a *= alpha;
        return c;
    }
    std::array<Vec2, 4> placed(std::array<Vec2, 4> points) const {
        for (Vec2& p : points) p += offset;
        return points;
    }
};

class Graphic : public Component {
public:
    Color color = Color::white();
    bool raycast_target = true;

    // Animates the tint to `target` over `duration` seconds (0: at once), in scaled or
    // real time; without use_alpha the tint's alpha stays as it is.
    void cross_fade_color(Color target, float duration, bool ignore_time_scale, bool use_alpha);
    Color tint() const;
    // Colour × tint, before fade groups.
    Color tinted_color() const { return multiply(color, tint()); }

    // The nearest canvas at or above this object; none for world-space use.
    Canvas* canvas() const;

    // Appends what this graphic draws. The base draws nothing.
    virtual void draw(UiDrawContext& context) const;
    // Whether a screen point hits it; the base tests its rectangle.
    virtual bool hit(Vec2 screen, const std::array<Vec2, 4>& corners) const;

    void on_created() override;

    static void Reflect(Fields<Graphic>& f) {
        f.field("m_Color", &Graphic::color);
        f.field("m_RaycastTarget", &Graphic::raycast_target);
    }

private:
    double now() const;

    Color tint_from_ = Color::white();
    Color tint_to_ = Color::white();
    double fade_start_ = 0.0;
    float fade_duration_ = 0.0f;
    bool fade_realtime_ = false;
};

// Inside the convex quad given in order (either winding).
bool point_in_quad(Vec2 p, const std::array<Vec2, 4>& quad);

}  // namespace rt

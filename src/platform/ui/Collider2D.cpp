/*
 * Registers colliders with the UI system while they are enabled, and tests quads for overlap. A
 * rectangle collider gives its corners in screen pixels, so colliders under different canvases can
 * be compared by quads_overlap.
 */
#include "platform/ui/Collider2D.h"

#include <limits>

#include "platform/engine/Engine.h"
#include "platform/scene/Object.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiSystem.h"

namespace rt {

void Collider2D::on_enabled() {
    Engine::current().ui().add_collider(this);
}

void Collider2D::on_disabled() {
    Engine::current().ui().remove_collider(this);
}

std::array<Vec2, 4> RectCollider2D::contact_corners() const {
    Vec2 extent = size;
    Vec2 centre = offset;
    // The rectangle's size replaces the collider's own, but offset still applies, added to the
    // rectangle's centre.
    if (const auto* rect = get_component<UiRect>(); rect && use_rect_size) {
        Rect r = rect->rect();
        extent = {r.width, r.height};
        centre += r.center();
    }
    Vec2 h{extent.x * 0.5f, extent.y * 0.5f};
    const Transform& t = transform();
    const Canvas* canvas = root_canvas_of(object());
    auto place = [&](float x, float y) {
        Vec3 w = t.transform_point({centre.x + x, centre.y + y, 0.0f});
        return canvas ? canvas->world_to_screen(w) : Vec2{w.x, w.y};
    };
    // The corners run around the outline, as the edge test joins each one to the next.
    return {place(-h.x, -h.y), place(-h.x, h.y), place(h.x, h.y), place(h.x, -h.y)};
}

namespace {

// Separating axes: the edge normals of both quads.
bool separated_on_edges(const std::array<Vec2, 4>& a, const std::array<Vec2, 4>& b) {
    for (size_t i = 0; i < 4; ++i) {
        Vec2 e = a[(i + 1) % 4] - a[i];
        Vec2 n{-e.y, e.x};
        // A zero-length edge has no normal to test along.
        if (n.x == 0.0f && n.y == 0.0f) continue;
        float a_min = std::numeric_limits<float>::max(), a_max = -a_min;
        float b_min = a_min, b_max = -a_min;
        for (size_t k = 0; k < 4; ++k) {
            float pa = a[k].x * n.x + a[k].y * n.y;
            float pb = b[k].x * n.x + b[k].y * n.y;
            a_min = std::min(a_min, pa);
            a_max = std::max(a_max, pa);
            b_min = std::min(b_min, pb);
            b_max = std::max(b_max, pb);
        }
        // A gap on one axis proves the quads apart. The comparison is strict, so spans 0 to 10 and
        // 10 to 20 still count as overlapping.
        if (a_max < b_min || b_max < a_min) return true;
    }
    return false;
}

}  // namespace

bool quads_overlap(const std::array<Vec2, 4>& a, const std::array<Vec2, 4>& b) {
    // Both calls are needed, as the separating axis may belong to either quad. The test assumes
    // convex quads.
    return !separated_on_edges(a, b) && !separated_on_edges(b, a);
}

}  // namespace rt

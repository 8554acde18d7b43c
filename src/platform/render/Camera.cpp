/*
 * Converts between world space, view space and screen pixels for one camera, from its object's
 * pose, its projection settings and the current engine's screen size. Both point conversions share
 * the same half extents and depth scaling, so one undoes the other, and the picking ray is built
 * on the screen-to-world one. Nothing is cached: each call reads the pose and screen size afresh.
 */
#include "platform/render/Camera.h"

#include <cmath>

#include "platform/engine/Engine.h"

namespace rt {

Vec2 Camera::pixel_size() const {
    return Engine::current().input().screen_size();
}

float Camera::aspect() const {
    Vec2 size = pixel_size();
    return size.y > 0.0f ? size.x / size.y : 1.0f;
}

Mat4 Camera::view_matrix() const {
    const Transform& t = transform();
    // Unit scale keeps a scaled camera object from stretching the view.
    return Mat4::trs(t.position(), t.rotation(), Vec3::one()).inverse();
}

Mat4 Camera::projection_matrix() const {
    if (projection == Projection::Orthographic)
        return Mat4::orthographic(orthographic_size, aspect(), near_clip, far_clip);
    return Mat4::perspective(field_of_view, aspect(), near_clip, far_clip);
}

namespace {

// Half the view's extent at a depth of one (perspective) or in world units (orthographic).
Vec2 half_extent(const Camera& c) {
    // At 60 degrees h is tan(30°), about 0.577; a 2:1 screen then gives a half width of about
    // 1.155.
    float h = c.projection == Camera::Projection::Orthographic
                  ? c.orthographic_size
                  : std::tan(c.field_of_view * kDegToRad * 0.5f);
    return {h * c.aspect(), h};
}

}  // namespace

Vec3 Camera::screen_to_world_point(Vec3 screen) const {
    Vec2 size = pixel_size();
    Vec2 ndc{size.x > 0 ? 2.0f * screen.x / size.x - 1.0f : 0.0f,
             size.y > 0 ? 2.0f * screen.y / size.y - 1.0f : 0.0f};
    Vec2 half = half_extent(*this);
    float k = projection == Projection::Orthographic ? 1.0f : screen.z;
    Vec3 view{ndc.x * half.x * k, ndc.y * half.y * k, screen.z};
    const Transform& t = transform();
    return t.position() + t.rotation() * view;
}

Vec3 Camera::world_to_screen_point(Vec3 world) const {
    const Transform& t = transform();
    Vec3 view = t.rotation().inverse() * (world - t.position());
    Vec2 half = half_extent(*this);
    float k = projection == Projection::Orthographic ? 1.0f : view.z;
    // A point level with the eye would divide by zero. For points behind a perspective camera k is
    // negative and mirrors x and y, so callers must check the returned z.
    if (k == 0.0f) k = 1e-6f;
    Vec2 ndc{view.x / (half.x * k), view.y / (half.y * k)};
    Vec2 size = pixel_size();
    return {(ndc.x + 1.0f) * 0.5f * size.x, (ndc.y + 1.0f) * 0.5f * size.y, view.z};
}

Ray Camera::screen_point_to_ray(Vec2 screen) const {
    const Transform& t = transform();
    if (projection == Projection::Orthographic) {
        Vec3 origin = screen_to_world_point({screen.x, screen.y, near_clip});
        return {origin, t.forward()};
    }
    // Any positive depth gives the same direction; depth zero would collapse onto the eye.
    Vec3 through = screen_to_world_point({screen.x, screen.y, 1.0f});
    return {t.position(), (through - t.position()).normalized()};
}

Camera* Camera::main() {
    Object* tagged = Engine::current().find_active([](const Object& o) {
        if (!o.compare_tag("MainCamera")) return false;
        Camera* c = o.get_component<Camera>();
        return c && c->is_live();
    });
    return tagged ? tagged->get_component<Camera>() : nullptr;
}

}  // namespace rt

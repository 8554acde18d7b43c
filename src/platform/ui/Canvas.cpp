/*
 * Sizes and places canvases for the screen, lays out the trees below them and maps points between
 * world and screen. The layout pass refreshes each root canvas first and then walks down its
 * children, so a child is laid out against a parent that is already settled. The mapping functions
 * go through an object's topmost canvas: by its camera if it uses one, else by taking world x and
 * y as pixels. Their results therefore depend on the last refresh.
 */
#include "platform/ui/Canvas.h"

#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/UiSystem.h"

namespace rt {

float CanvasScaler::scale_factor(Vec2 screen) const {
    // The ratios and logarithms below need positive sizes.
    if (reference_resolution.x <= 0.0f || reference_resolution.y <= 0.0f || screen.x <= 0.0f ||
        screen.y <= 0.0f)
        return 1.0f;
    // Blending the logarithms keeps the blend fair between a wide and a tall screen.
    float w = std::log2(screen.x / reference_resolution.x);
    float h = std::log2(screen.y / reference_resolution.y);
    // With a 1080x1920 reference and a 2160x1920 screen, w is 1 and h is 0. A match of 0.5 gives
    // 2^0.5, about 1.41, while a match of 0 gives 2.
    return std::exp2(lerp(w, h, clamp01(match_width_or_height)));
}

bool Canvas::uses_camera() const {
    return render_mode == RenderMode::ScreenCamera && world_camera;
}

void Canvas::on_created() {
    // The rectangle must exist before the refresh, which sets its root size.
    if (!get_component<UiRect>()) object().add_component<UiRect>();
    refresh(Engine::current().input().screen_size());
}

void Canvas::on_enabled() {
    Engine::current().ui().add_canvas(this);
}

void Canvas::on_disabled() {
    Engine::current().ui().remove_canvas(this);
}

void Canvas::refresh(Vec2 screen) {
    const CanvasScaler* scaler = get_component<CanvasScaler>();
    scale_factor_ = scaler ? scaler->scale_factor(screen) : 1.0f;
    if (scale_factor_ <= 0.0f) scale_factor_ = 1.0f;
    UiRect* rect = get_component<UiRect>();
    // The size is in canvas units: a 2160x3840 screen at factor 2 gives 1080x1920, and the scale
    // set below stretches that back over the screen.
    if (rect) rect->set_root_size({screen.x / scale_factor_, screen.y / scale_factor_});

    Transform& t = transform();
    Vec3 parent_scale = t.parent() ? t.parent()->lossy_scale() : Vec3::one();
    // Divides the parent's scale out so that the canvas ends up with world scale s: for s = 2
    // under a parent scaled by 4, the local scale is 0.5.
    auto world_scale = [&](float s) {
        t.set_local_scale({s / parent_scale.x, s / parent_scale.y, s / parent_scale.z});
    };
    Vec2 centre{screen.x * 0.5f, screen.y * 0.5f};
    // The rectangle's pivot sits on the screen's centre.
    if (rect) {
        Vec2 size{screen.x, screen.y};
        centre = {size.x * rect->pivot.x, size.y * rect->pivot.y};
    }
    if (uses_camera()) {
        const Camera& camera = *world_camera;
        // Two points a full screen width apart, both at plane_distance, give the world size of one
        // pixel at that depth. If they lie 10 units apart on a 1000-pixel screen, a pixel is 0.01
        // units, and a scale factor of 2 makes the canvas scale 0.02.
        Vec3 a = camera.screen_to_world_point({0, 0, plane_distance});
        Vec3 b = camera.screen_to_world_point({screen.x, 0, plane_distance});
        float units_per_pixel = distance(a, b) / screen.x;
        t.set_position(camera.screen_to_world_point({centre.x, centre.y, plane_distance}));
        t.set_rotation(camera.transform().rotation());
        world_scale(scale_factor_ * units_per_pixel);
    } else {
        t.set_position({centre.x, centre.y, 0.0f});
        t.set_rotation(Quat::identity());
        world_scale(scale_factor_);
    }
}

Vec2 Canvas::world_to_screen(Vec3 world) const {
    if (uses_camera()) {
        Vec3 s = world_camera->world_to_screen_point(world);
        return {s.x, s.y};
    }
    return {world.x, world.y};
}

Vec3 Canvas::screen_to_world(Vec2 screen) const {
    if (uses_camera())
        return world_camera->screen_to_world_point({screen.x, screen.y, plane_distance});
    return {screen.x, screen.y, 0.0f};
}

namespace {

void layout_tree(Object& object) {
    // An inactive or destroyed object ends the walk for its whole subtree.
    if (!object.active_self() || object.is_destroyed()) return;
    if (auto* rect = object.get_component<UiRect>()) rect->apply_layout();
    if (auto* group = object.get_component<LayoutGroup>(); group && group->enabled())
        group->arrange();
    for (const auto& child : object.children()) layout_tree(*child);
}

}  // namespace

void layout_canvases(Vec2 screen) {
    UiSystem& ui = Engine::current().ui();
    ui.invalidate_root_canvases();
    for (Canvas* canvas : ui.root_canvases()) {
        canvas->refresh(screen);
        Object& root = canvas->object();
        // The root's rectangle already has its size from refresh, so apply_layout is not run on it
        // and the walk starts at its children.
        if (auto* group = root.get_component<LayoutGroup>(); group && group->enabled())
            group->arrange();
        for (const auto& child : root.children()) layout_tree(*child);
    }
}

Canvas* root_canvas_of(const Object& object) {
    Canvas* found = nullptr;
    // Climbs all the way up without stopping at the first canvas, so the last one found is the
    // topmost. A canvas on the object itself counts too.
    for (const Object* o = &object; o; o = o->parent())
        if (Canvas* c = o->get_component<Canvas>()) found = c;
    return found;
}

std::array<Vec2, 4> screen_corners(const UiRect& rect) {
    auto world = rect.world_corners();
    const Canvas* canvas = root_canvas_of(rect.object());
    std::array<Vec2, 4> out;
    for (size_t i = 0; i < 4; ++i)
        out[i] = canvas ? canvas->world_to_screen(world[i]) : Vec2{world[i].x, world[i].y};
    return out;
}

Rect screen_rect_through(const UiRect& rect, const Camera& camera, bool whole_pixels) {
    auto world = rect.world_corners();
    Vec2 corner[4];
    for (size_t i = 0; i < 4; ++i) {
        const Vec3 s = camera.world_to_screen_point(world[i]);
        // Cutting the corners before subtracting affects the size as well: x from 10.7 to 20.2
        // gives a width of 10, not 9.5.
        corner[i] = whole_pixels ? Vec2{std::trunc(s.x), std::trunc(s.y)} : Vec2{s.x, s.y};
    }
    return {corner[0].x, corner[0].y, corner[2].x - corner[0].x, corner[2].y - corner[0].y};
}

bool screen_point_of(const Object& object, Vec3 world, Vec2& out) {
    // Under a canvas the point is accepted without a depth check; only the main camera's path can
    // reject it. On false, out is left unchanged.
    if (const Canvas* canvas = root_canvas_of(object)) {
        out = canvas->world_to_screen(world);
        return true;
    }
    if (const Camera* camera = Camera::main()) {
        Vec3 s = camera->world_to_screen_point(world);
        if (s.z <= 0.0f) return false;  // behind the camera
        out = {s.x, s.y};
        return true;
    }
    return false;
}

bool screen_center_of(const Object& object, Vec2& out) {
    const Transform& t = object.transform();
    Vec3 at = t.position();
    // The transform stands at the rectangle's pivot, so the centre has to be taken in local space
    // and transformed.
    if (const auto* rect = object.get_component<UiRect>())
        at = t.transform_point({rect->rect().center().x, rect->rect().center().y, 0.0f});
    return screen_point_of(object, at, out);
}

float pixel_scale_of(const Object& object) {
    const Canvas* canvas = root_canvas_of(object);
    if (!canvas) return 1.0f;
    const Transform& t = object.transform();
    // Measures one local unit along x after mapping both ends, so rotation and parent scales are
    // included.
    Vec2 a = canvas->world_to_screen(t.transform_point({0, 0, 0}));
    Vec2 b = canvas->world_to_screen(t.transform_point({1, 0, 0}));
    return (b - a).length();
}

}  // namespace rt

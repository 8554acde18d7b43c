#pragma once
// A canvas is the root of a UI tree. It sizes its rectangle from the screen and the
// scaler on its object, and places itself so that its world space maps onto the screen:
// a screen-overlay canvas puts one world unit on one pixel (origin bottom-left); a
// camera-space canvas stands at plane_distance in front of its rendering camera and covers
// that camera's view.

#include "platform/base/Math.h"
#include "platform/render/Camera.h"
#include "platform/scene/Component.h"
#include "platform/ui/UiRect.h"

namespace rt {

class CanvasScaler : public Component {
public:
    Vec2 reference_resolution{1080.0f, 1920.0f};
    // 0 scales by width, 1 by height, in between blends the two in log space.
    float match_width_or_height = 0.0f;

    // Screen pixels per canvas unit.
    float scale_factor(Vec2 screen) const;

    static void Reflect(Fields<CanvasScaler>& f) {
        f.field("m_ReferenceResolution", &CanvasScaler::reference_resolution);
        f.field("m_MatchWidthOrHeight", &CanvasScaler::match_width_or_height);
    }
};

class Canvas : public Component {
public:
    enum class RenderMode { ScreenOverlay = 0, ScreenCamera = 1 };

    RenderMode render_mode = RenderMode::ScreenOverlay;
    Ref<Camera> world_camera;  // the rendering camera of a camera-space canvas
    float plane_distance = 100.0f;
    int sort_order = 0;  // canvases draw in ascending order, overlays after camera ones

    Camera* rendering_camera() const { return world_camera.get(); }
    void set_rendering_camera(Camera* camera) { world_camera.reset(camera); }

    float scale_factor() const { return scale_factor_; }
    // Screen pixels of a world point of this canvas (origin bottom-left).
    Vec2 world_to_screen(Vec3 world) const;
    // The world point of this canvas under a screen pixel.
    Vec3 screen_to_world(Vec2 screen) const;

    // Sizes and places the canvas for the screen; run by the layout pass.
    void refresh(Vec2 screen);

    void on_created() override;
    void on_enabled() override;
    void on_disabled() override;

    static void Reflect(Fields<Canvas>& f) {
        f.field("m_RenderMode", &Canvas::render_mode);
        f.field("m_WorldCamera", &Canvas::world_camera);
        f.field("m_PlaneDistance", &Canvas::plane_distance);
        f.field("m_SortOrder", &Canvas::sort_order);
    }

    // Through its camera (a camera-space canvas whose camera is set); such canvases draw
    // before the overlays.
    bool uses_camera() const;

private:
    float scale_factor_ = 1.0f;
};

// Lays out every active canvas of the loaded scenes for the screen: each canvas first, then
// its rectangles top down; a layout group places its children before they are laid out.
// Runs at the start of each frame and before drawing.
void layout_canvases(Vec2 screen);

// The top canvas above an object (nested canvases map through the top one), or none.
Canvas* root_canvas_of(const Object& object);
// A rectangle's corners in screen pixels (bottom-left, top-left, top-right, bottom-right),
// through its canvas; world x and y when it is under none.
std::array<Vec2, 4> screen_corners(const UiRect& rect);
// A rectangle's place on the screen seen through a given camera (the UI camera of a
// camera-space canvas): origin at the bottom-left corner's pixel, size to the top-right's.
// With whole_pixels each corner is cut to whole pixels first.
Rect screen_rect_through(const UiRect& rect, const Camera& camera, bool whole_pixels);
// The screen pixel of a world point of an object's space: through its canvas for UI
// objects, through the main camera for others. False when neither can place it.
bool screen_point_of(const Object& object, Vec3 world, Vec2& out);
// The screen pixel of an object's place: its rectangle's centre, or its position.
bool screen_center_of(const Object& object, Vec2& out);
// Screen pixels per unit of an object's local x axis (its canvas scale on an overlay);
// 1 under no canvas.
float pixel_scale_of(const Object& object);

}  // namespace rt

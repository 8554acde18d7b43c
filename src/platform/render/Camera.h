#pragma once
// A camera that draws the scene: its projection, and the conversions between screen
// pixels (origin bottom-left) and world points. The main camera is the one tagged
// "MainCamera"; the camera rig moves it to the live virtual camera.

#include <cstdint>

#include "platform/base/Math.h"
#include "platform/base/Matrix.h"
#include "platform/scene/Component.h"

namespace rt {

class Camera : public Component {
public:
    enum class Projection { Perspective = 0, Orthographic = 1 };
    // What the camera's frame starts from: the scene's sky, the background colour, only a
    // cleared depth (drawn over the cameras before it), or nothing cleared at all.
    enum class Clear { Sky = 0, SolidColor = 1, DepthOnly = 2, Nothing = 3 };

    Projection projection = Projection::Perspective;
    float field_of_view = 60.0f;     // vertical, degrees
    float orthographic_size = 5.0f;  // half the view's height in world units
    float near_clip = 0.3f;
    float far_clip = 1000.0f;
    Color background{0.2f, 0.3f, 0.45f, 1.0f};
    int depth = 0;  // cameras draw in ascending depth
    Clear clear = Clear::Sky;
    std::uint32_t layer_mask = 0xFFFFFFFFu;  // layers drawn, one bit per layer

    // Width over height of what the camera draws into (the screen).
    float aspect() const;
    Vec2 pixel_size() const;

    // World to view space (camera at the origin looking along +Z), from the object's pose.
    Mat4 view_matrix() const;
    Mat4 projection_matrix() const;

    // Screen pixels (origin bottom-left) and depth along the view to a world point.
    Vec3 screen_to_world_point(Vec3 screen) const;
    // World point to screen pixels; z is the depth along the view (negative: behind).
    Vec3 world_to_screen_point(Vec3 world) const;
    // The ray from the eye through a screen pixel.
    Ray screen_point_to_ray(Vec2 screen) const;

    // The first enabled camera on an active object tagged "MainCamera".
    static Camera* main();

    static void Reflect(Fields<Camera>& f) {
        f.field("m_Projection", &Camera::projection);
        f.field("m_FieldOfView", &Camera::field_of_view);
        f.field("m_OrthographicSize", &Camera::orthographic_size);
        f.field("m_NearClip", &Camera::near_clip);
        f.field("m_FarClip", &Camera::far_clip);
        f.field("m_Background", &Camera::background);
        f.field("m_Depth", &Camera::depth);
        f.field("m_Clear", &Camera::clear);
        f.field("m_LayerMask", &Camera::layer_mask);
    }
};

// A component beside a camera that acts just before and just after that camera draws, e.g.
// to turn the fog off for it alone.
class CameraRenderListener : public Component {
public:
    virtual void on_pre_render(Camera&) {}
    virtual void on_post_render(Camera&) {}
};

}  // namespace rt

#pragma once
// A camera that draws the scene: its projection, and the conversions between screen
// pixels (origin bottom-left) and world points. The main camera is the one tagged
// "MainCamera"; the camera rig moves it to the live virtual camera.

#include "platform/base/Math.h"
#include "platform/scene/Component.h"

namespace rt {

class Camera : public Component {
public:
    enum class Projection { Perspective = 0, Orthographic = 1 };

    Projection projection = Projection::Perspective;
    float field_of_view = 60.0f;     // vertical, degrees
    float orthographic_size = 5.0f;  // half the view's height in world units
    float near_clip = 0.3f;
    float far_clip = 1000.0f;
    Color background{0.2f, 0.3f, 0.45f, 1.0f};
    int depth = 0;  // cameras draw in ascending depth

    // Width over height of what the camera draws into (the screen).
    float aspect() const;
    Vec2 pixel_size() const;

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
    }
};

}  // namespace rt

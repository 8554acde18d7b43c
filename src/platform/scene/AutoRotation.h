#pragma once
// Turns its object at a steady rate while enabled: a screw backing out, a spinning prop.
// Degrees per second about each axis, in the object's own axes or the world's.

#include "platform/base/Math.h"
#include "platform/scene/Component.h"

namespace rt {

class AutoRotation : public Component {
public:
    Vec3 speed{0, 0, 360};  // degrees per second, applied as Euler angles each frame
    bool world_space = false;
    bool unscaled_time = false;

    void on_frame() override;

    static void Reflect(Fields<AutoRotation>& f) {
        f.field("m_Speed", &AutoRotation::speed);
        f.field("m_WorldSpace", &AutoRotation::world_space);
        f.field("m_UnscaledTime", &AutoRotation::unscaled_time);
    }
};

}  // namespace rt

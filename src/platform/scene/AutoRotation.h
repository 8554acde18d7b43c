#pragma once
// Turns its object at a steady rate, in degrees per second of scaled time about each axis
// (a spinning screw, a coin). Switching the component off stops the turn where it is.

#include "platform/base/Math.h"
#include "platform/scene/Component.h"

namespace rt {

class AutoRotation : public Component {
public:
    Vec3 degrees_per_second{0.0f, 0.0f, 360.0f};
    // Off: about the object's own axes; on: about the world's.
    bool world_space = false;

    void on_frame() override;

    static void Reflect(Fields<AutoRotation>& f) {
        f.field("m_DegreesPerSecond", &AutoRotation::degrees_per_second);
        f.field("m_WorldSpace", &AutoRotation::world_space);
    }
};

}  // namespace rt

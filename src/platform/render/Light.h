#pragma once
// A directional light: it shines along its object's forward axis. The scene is lit by the
// first live light found (load order, then hierarchy order).

#include "platform/base/Math.h"
#include "platform/scene/Component.h"

namespace rt {

class Light : public Component {
public:
    enum class Kind { Directional = 0 };

    Kind kind = Kind::Directional;
    Color color{1.0f, 0.957f, 0.839f, 1.0f};  // warm white
    float intensity = 1.0f;

    // The way the light travels, in world space.
    Vec3 direction() const { return transform().forward(); }

    static void Reflect(Fields<Light>& f) {
        f.field("m_Type", &Light::kind);
        f.field("m_Color", &Light::color);
        f.field("m_Intensity", &Light::intensity);
    }
};

}  // namespace rt

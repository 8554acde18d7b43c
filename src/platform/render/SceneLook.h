#pragma once
// How a scene looks around what it draws: ambient light, linear fog and the sky. A level
// places one; the renderer uses the one in the active scene, else the first live one, else
// the defaults below. Game code changes the fields at run time (the debug options do).
//
// The sky is a material with the colours "_TopColor" and "_BottomColor" and the floats
// "_Intensity" and "_Saturation"; without an authored one the look keeps its own.

#include "platform/base/Math.h"
#include "platform/render/Material.h"
#include "platform/scene/Component.h"

namespace rt {

struct SkyColors {
    Color top;
    Color bottom;
};

class SceneLook : public Component {
public:
    Color ambient{0.784f, 0.784f, 0.784f, 1.0f};
    bool fog = false;
    Color fog_color{0.153f, 0.643f, 0.949f, 1.0f};
    float fog_start = 30.0f;  // distance from the camera where fog begins
    float fog_end = 70.0f;    // and where it hides everything
    Ref<Material> sky;
    // Height of the ground that blob shadows lie on.
    float shadow_plane_height = 0.0f;

    // The sky material in use: the authored one, else this look's own.
    Material& sky_material();
    // Sky colours after intensity and saturation.
    SkyColors sky_colors() const;

    // The look of the active scene, else the first live one; nullptr when there is none.
    static SceneLook* current();

    static void Reflect(Fields<SceneLook>& f) {
        f.field("m_AmbientColor", &SceneLook::ambient);
        f.field("m_Fog", &SceneLook::fog);
        f.field("m_FogColor", &SceneLook::fog_color);
        f.field("m_FogStart", &SceneLook::fog_start);
        f.field("m_FogEnd", &SceneLook::fog_end);
        f.field("m_Sky", &SceneLook::sky);
        f.field("m_ShadowPlaneHeight", &SceneLook::shadow_plane_height);
    }

private:
    Material own_sky_;
    bool own_sky_ready_ = false;
};

// The sky when no look says otherwise.
SkyColors default_sky_colors();
// Applies "_Intensity" and "_Saturation" of a sky material to its two colours.
SkyColors sky_colors_of(const Material& sky);

}  // namespace rt

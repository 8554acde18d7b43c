/*
 * Resolves the sky's two colours and picks which live look applies. An authored material wins over
 * the look's own, which is filled in when sky_material() first needs it; until then sky_colors()
 * answers with the built-in defaults. Both materials go through the same saturation and intensity
 * step.
 */
#include "platform/render/SceneLook.h"

#include "platform/engine/Engine.h"

namespace rt {

namespace {

constexpr Color kDefaultTop{0.153f, 0.643f, 0.949f, 1.0f};
constexpr Color kDefaultBottom{0.78f, 0.91f, 1.0f, 1.0f};

// Saturation 0 turns pure red into 0.299 on all three channels and 1 keeps it; intensity then
// scales the result with no upper limit, and alpha passes through.
Color saturate(Color c, float saturation, float intensity) {
    float grey = 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
    auto channel = [&](float v) { return std::max(0.0f, lerp(grey, v, saturation) * intensity); };
    return {channel(c.r), channel(c.g), channel(c.b), c.a};
}

}  // namespace

SkyColors default_sky_colors() {
    return {kDefaultTop, kDefaultBottom};
}

SkyColors sky_colors_of(const Material& sky) {
    float saturation = sky.get_float("_Saturation", 1.0f);
    float intensity = sky.get_float("_Intensity", 1.0f);
    return {saturate(sky.get_color("_TopColor", kDefaultTop), saturation, intensity),
            saturate(sky.get_color("_BottomColor", kDefaultBottom), saturation, intensity)};
}

Material& SceneLook::sky_material() {
    if (Material* authored = sky.get()) return *authored;
    // Filled once, so later edits to the returned material survive the next call.
    if (!own_sky_ready_) {
        own_sky_.shader = "sky";
        own_sky_.set_color("_TopColor", kDefaultTop);
        own_sky_.set_color("_BottomColor", kDefaultBottom);
        own_sky_.set_float("_Intensity", 1.0f);
        own_sky_.set_float("_Saturation", 1.0f);
        own_sky_ready_ = true;
    }
    return own_sky_;
}

SkyColors SceneLook::sky_colors() const {
    if (const Material* authored = sky.get()) return sky_colors_of(*authored);
    if (own_sky_ready_) return sky_colors_of(own_sky_);
    return default_sky_colors();
}

SceneLook* SceneLook::current() {
    Engine& engine = Engine::current();
    Scene* active = engine.scenes().active_scene();
    SceneLook* fallback = nullptr;
    for (SceneLook* look : engine.find_all<SceneLook>()) {
        if (!look->is_live()) continue;
        if (look->object().scene() == active) return look;
        // Only remembered, since a later look may belong to the active scene.
        if (!fallback) fallback = look;
    }
    return fallback;
}

}  // namespace rt

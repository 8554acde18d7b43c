#pragma once
// What one camera draws in one frame, as plain data: built from the live render components
// of the loaded scenes, sorted and cut into instanced batches, then handed to the GL side.
// Tests read it without a GL context.
//
// Passes, in drawing order: opaque meshes (front faces, depth written), blob shadows (on
// the ground, blended, no depth writes), transparent meshes (a colour alpha below 1: far to
// near, blended), trails, world text. Within the opaque and shadow passes items sort by
// shader, then mesh, so each run of one mesh and shader is one instanced draw.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/base/Math.h"
#include "platform/base/Matrix.h"
#include "platform/render/Camera.h"
#include "platform/render/Mesh.h"
#include "platform/render/Renderer.h"
#include "platform/ui/UiDrawList.h"

namespace rt {

enum class RenderPass : std::uint8_t { Opaque = 0, Shadow = 1, Transparent = 2 };

// The shaders a material can name: "lit" (the default), "unlit"; blob shadows use their own.
enum class ShaderKind : std::uint8_t { Lit = 0, Unlit = 1, Blob = 2 };

struct DrawItem {
    RenderPass pass = RenderPass::Opaque;
    ShaderKind shader = ShaderKind::Lit;
    const Mesh* mesh = nullptr;
    Mat4 model;
    Color color;              // property block "_BaseColor", else the material's
    float depth = 0.0f;       // along the camera's view, of the bounds' centre
    std::uint32_t order = 0;  // hierarchy order, which keeps sorting stable
};

// A run of items [first, first + count) sharing pass, shader and mesh: one instanced draw.
struct DrawBatch {
    RenderPass pass = RenderPass::Opaque;
    ShaderKind shader = ShaderKind::Lit;
    const Mesh* mesh = nullptr;
    std::uint32_t first = 0;
    std::uint32_t count = 0;
};

struct TrailVertex {
    Vec3 position;
    Color color;
};

// Every trail of the frame in one triangle list.
struct TrailGeometry {
    std::vector<TrailVertex> vertices;
    std::vector<std::uint32_t> indices;
    void clear() {
        vertices.clear();
        indices.clear();
    }
};

// A text label outside any canvas, drawn in its object's local XY plane. Its em height is
// font_size / 10 world units (a font size of 10 is one unit tall, before the object's
// scale), centred on the object's origin and readable from -Z, the side a camera looking
// along +Z sees.
struct WorldText {
    Mat4 model;
    std::string text;
    float font_size = 10.0f;
    Color color;
    Color outline_color;
    float outline_width = 0.0f;  // fraction of the em height
    bool bold = true;
    float depth = 0.0f;
    // The label's rectangle in its own units (from a UiRect), pivot at the origin; an empty
    // one lays the text out around the origin. With a rectangle, auto size fits the text in it.
    Vec2 box_min;
    Vec2 box_size;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool auto_size = false;
    float min_size = 10.0f;
    float max_size = 72.0f;
};

inline constexpr float kWorldUnitsPerFontSize = 0.1f;

struct SceneLighting {
    Color ambient{0.75f, 0.75f, 0.75f, 1.0f};
    bool has_light = false;
    Vec3 light_direction{0, -1, 0};  // the way the light travels
    Color light_color;               // colour times intensity
    bool fog = false;
    Color fog_color;
    float fog_start = 30.0f;
    float fog_end = 70.0f;
    Color sky_top;
    Color sky_bottom;
};

struct CameraView {
    Mat4 view;
    Mat4 projection;
    Vec3 position;
    Vec3 forward{0, 0, 1};
    Camera::Clear clear = Camera::Clear::Sky;
    Color background;
};

struct DrawList {
    CameraView camera;
    SceneLighting look;
    std::vector<DrawItem> items;  // sorted: batches index into it
    std::vector<DrawBatch> batches;
    TrailGeometry trails;
    std::vector<WorldText> texts;  // far to near
    std::uint32_t culled = 0;      // renderers outside the view

    // Room reused by sorting from frame to frame.
    std::vector<std::pair<std::uint64_t, std::uint32_t>> sort_keys;
    std::vector<DrawItem> sorted;

    void clear();
    // Draw calls the list costs: one per batch, one for the trails, one for the texts, one
    // for the sky.
    std::size_t draw_call_estimate() const;
};

// Collects what `camera` sees from the live components of the loaded scenes (skipping
// inactive objects, disabled or invisible renderers, layers outside the camera's layer mask,
// everything under a canvas, and meshes outside the view), samples the trails at `now`,
// then sorts and batches.
void build_draw_list(Camera& camera, double now, DrawList& out);

// Sorts out.items and cuts them into out.batches (build_draw_list ends with it).
void sort_and_batch(DrawList& out);

// The colour a renderer draws with: its property block's "_BaseColor", else its material's
// (its own copy when it has one, else the shared one), else white.
Color draw_color(const Renderer& renderer);
ShaderKind draw_shader(const Renderer& renderer);

}  // namespace rt

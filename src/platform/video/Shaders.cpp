// The renderer's shaders, each in the subset GLSL 3.30 core and GLSL ES 3.00 share; the
// version line comes from shader_source(). Colours leave the fragment shaders premultiplied
// by alpha where they blend.

#include "platform/video/ShaderSource.h"

namespace rt::shaders {

// Serves both the mesh and the blob program. Locations 0 to 2 come from the mesh's own vertices
// and 3 to 7 from the instance buffer, so they must match the attributes set in
// ScenePass::resident(). As an example for the normals, a scale of 2 along x turns a normal x of
// 0.6 into 2 * 0.6 / 4 = 0.3.
const char* const kMeshVertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec4 i_model0;
layout(location = 4) in vec4 i_model1;
layout(location = 5) in vec4 i_model2;
layout(location = 6) in vec4 i_model3;
layout(location = 7) in vec4 i_color;
uniform mat4 u_view_projection;
uniform vec3 u_camera;
uniform vec3 u_view_forward;
out float v_depth;  // along the view: exact when interpolated, unlike a distance
out vec3 v_normal;
out vec2 v_uv;
out vec4 v_color;
void main() {
    mat4 model = mat4(i_model0, i_model1, i_model2, i_model3);
    vec4 world = model * vec4(a_position, 1.0);
    v_depth = dot(world.xyz - u_camera, u_view_forward);
    // Models are rotation times scale, so dividing by each axis's squared scale gives the
    // inverse transpose's result, which keeps normals right under non-uniform scale.
    mat3 m = mat3(model);
    vec3 scale2 = vec3(dot(m[0], m[0]), dot(m[1], m[1]), dot(m[2], m[2]));
    v_normal = m * (a_normal / max(scale2, vec3(1e-12)));
    v_uv = a_uv;
    v_color = i_color;
    gl_Position = u_view_projection * world;
}
)";

// Fog keeps a share of the colour that falls linearly from start to end: with start 10, end 50 and
// a depth of 20 it is (50 - 20) / 40 = 0.75. The ambient factor is 1.0 for a normal pointing up,
// 0.86 sideways and 0.72 down.
const char* const kMeshFragment = R"(
in float v_depth;
in vec3 v_normal;
in vec2 v_uv;
in vec4 v_color;
uniform vec3 u_ambient;
uniform vec3 u_to_light;
uniform vec3 u_light_color;
uniform float u_lit;
uniform vec3 u_fog;  // start, end, on
uniform vec3 u_fog_color;
layout(location = 0) out vec4 o_color;
void main() {
    vec3 color = v_color.rgb;
    if (u_lit > 0.5) {
        vec3 n = normalize(v_normal);
        float diffuse = max(dot(n, u_to_light), 0.0);
        // Faces turned down get a little less of the ambient, which reads as soft shading.
        vec3 ambient = u_ambient * mix(0.72, 1.0, 0.5 + 0.5 * n.y);
        color *= ambient + u_light_color * diffuse;
    }
    if (u_fog.z > 0.5) {
        float d = v_depth;
        float keep = clamp((u_fog.y - d) / max(u_fog.y - u_fog.x, 1e-4), 0.0, 1.0);
        color = mix(u_fog_color, color, keep);
    }
    o_color = vec4(color * v_color.a, v_color.a);
}
)";

// r is 0 at the centre of the uv square and 1 at the middle of an edge; the shadow is full up to
// 0.25, half at 0.625 and gone at 1, which leaves the corners clear. Fog lowers the alpha instead
// of mixing in its colour, so distant shadows vanish.
const char* const kBlobFragment = R"(
in float v_depth;
in vec3 v_normal;
in vec2 v_uv;
in vec4 v_color;
uniform vec3 u_fog;
layout(location = 0) out vec4 o_color;
void main() {
    float r = length(v_uv - vec2(0.5)) * 2.0;
    float a = v_color.a * (1.0 - smoothstep(0.25, 1.0, r));
    if (u_fog.z > 0.5) {
        float d = v_depth;
        a *= clamp((u_fog.y - d) / max(u_fog.y - u_fog.x, 1e-4), 0.0, 1.0);
    }
    o_color = vec4(v_color.rgb * a, a);
}
)";

// Needs no vertex buffer: gl_VertexID 0, 1 and 2 give the corners (-1, -1), (3, -1) and (-1, 3), a
// triangle that contains the whole clip square. Taking the far point minus the near one gives the
// view direction for orthographic projections as well as perspective ones.
const char* const kSkyVertex = R"(
uniform mat4 u_inverse_view_projection;
out vec3 v_direction;
void main() {
    // One triangle over the whole screen, at the far plane: drawn after the opaque meshes,
    // the depth test leaves only the pixels they did not cover.
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vec4 far = u_inverse_view_projection * vec4(p, 1.0, 1.0);
    vec4 near = u_inverse_view_projection * vec4(p, -1.0, 1.0);
    v_direction = far.xyz / far.w - near.xyz / near.w;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

// up is the sine of the angle above the horizon. The result is all bottom colour below -0.05,
// halfway at 0.275 (about 16 degrees) and all top colour from 0.6 (about 37 degrees).
const char* const kSkyFragment = R"(
in vec3 v_direction;
uniform vec3 u_top;
uniform vec3 u_bottom;
layout(location = 0) out vec4 o_color;
void main() {
    float up = normalize(v_direction).y;
    // Most of the change happens near the horizon, as in a real sky.
    float t = smoothstep(-0.05, 0.6, up);
    o_color = vec4(mix(u_bottom, u_top, t), 1.0);
}
)";

// Trail vertices are already in world space, so there is no model matrix.
const char* const kTrailVertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec4 a_color;
uniform mat4 u_view_projection;
uniform vec3 u_camera;
uniform vec3 u_view_forward;
out float v_depth;  // along the view: exact when interpolated, unlike a distance
out vec4 v_color;
void main() {
    v_depth = dot(a_position - u_camera, u_view_forward);
    v_color = a_color;
    gl_Position = u_view_projection * vec4(a_position, 1.0);
}
)";

// Fog goes in before the multiplication by alpha, so a nearly transparent stretch of trail stays
// so in thick fog: a fogged colour of 0.8 at alpha 0.5 leaves as 0.4.
const char* const kTrailFragment = R"(
in float v_depth;
in vec4 v_color;
uniform vec3 u_fog;
uniform vec3 u_fog_color;
layout(location = 0) out vec4 o_color;
void main() {
    vec3 color = v_color.rgb;
    if (u_fog.z > 0.5) {
        float d = v_depth;
        color = mix(u_fog_color, color, clamp((u_fog.y - d) / max(u_fog.y - u_fog.x, 1e-4), 0.0, 1.0));
    }
    o_color = vec4(color * v_color.a, v_color.a);
}
)";

// draw_texts() has already moved each corner into the world, so texts with different transforms
// can share one draw.
const char* const kWorldTextVertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
layout(location = 3) in vec4 a_outline_color;
layout(location = 4) in float a_outline;
uniform mat4 u_view_projection;
uniform vec3 u_camera;
uniform vec3 u_view_forward;
out float v_depth;  // along the view: exact when interpolated, unlike a distance
out vec2 v_uv;
out vec4 v_color;
out vec4 v_outline_color;
out float v_outline;
void main() {
    v_depth = dot(a_position - u_camera, u_view_forward);
    v_uv = a_uv;
    v_color = a_color;
    v_outline_color = a_outline_color;
    v_outline = a_outline;
    gl_Position = u_view_projection * vec4(a_position, 1.0);
}
)";

// Shared by the world text and the UI glyphs: fill and outline from one distance sample,
// anti-aliased over one screen pixel whatever the size.
#define VANTOREL_GLYPH_COVERAGE                                                     \
    "uniform sampler2D u_atlas;\n"                                                  \
    "uniform float u_edge;\n"                                                       \
    "vec4 glyph(vec2 uv, vec4 color, vec4 outline_color, float outline) {\n"        \
    "    float d = texture(u_atlas, uv).r - u_edge;\n"                              \
    "    float w = max(fwidth(d), 1e-4);\n"                                         \
    "    float fill = clamp(d / w + 0.5, 0.0, 1.0) * color.a;\n"                    \
    "    float rim = clamp((d + outline) / w + 0.5, 0.0, 1.0) * outline_color.a;\n" \
    "    if (outline <= 0.0) rim = 0.0;\n"                                          \
    "    float a = fill + rim * (1.0 - fill);\n"                                    \
    "    vec3 rgb = color.rgb * fill + outline_color.rgb * rim * (1.0 - fill);\n"   \
    "    return vec4(rgb, a);\n"                                                    \
    "}\n"

// glyph() takes how far the atlas sample lies above u_edge and divides it by w, its change over
// about one pixel: fill is 0.5 right on the edge and full half a pixel inside. With d = -0.1,
// outline 0.15 and w = 0.02, fill is 0 and the rim is full. The result is premultiplied, so the
// fog colour is multiplied by c.a before mixing; otherwise fog would tint the empty parts of the
// quad.
const char* const kWorldTextFragment = VANTOREL_GLYPH_COVERAGE R"(
in float v_depth;
in vec2 v_uv;
in vec4 v_color;
in vec4 v_outline_color;
in float v_outline;
uniform vec3 u_fog;
uniform vec3 u_fog_color;
layout(location = 0) out vec4 o_color;
void main() {
    vec4 c = glyph(v_uv, v_color, v_outline_color, v_outline);
    if (u_fog.z > 0.5) {
        float d = v_depth;
        float keep = clamp((u_fog.y - d) / max(u_fog.y - u_fog.x, 1e-4), 0.0, 1.0);
        c.rgb = mix(u_fog_color * c.a, c.rgb, keep);
    }
    if (c.a <= 0.0) discard;
    o_color = c;
}
)";

// Turns pixel positions into clip space with the origin at the bottom left: on a 1920 by 1080
// screen, (0, 0) maps to (-1, -1) and (960, 540) to (0, 0). The shape and fill values are
// interpolated, so a quad's vertices need equal ones.
const char* const kUiVertex = R"(
layout(location = 0) in vec2 a_position;
layout(location = 1) in vec2 a_local;
layout(location = 2) in vec4 a_color;
layout(location = 3) in vec4 a_outline_color;
layout(location = 4) in vec4 a_shape;  // kind, corner radius or glyph outline, outline width, -
layout(location = 5) in vec2 a_half_size;
layout(location = 6) in vec3 a_fill;   // method, origin, amount
uniform vec2 u_screen;
out vec2 v_local;
out vec4 v_color;
out vec4 v_outline_color;
out vec4 v_shape;
out vec2 v_half_size;
out vec3 v_fill;
void main() {
    v_local = a_local;
    v_color = a_color;
    v_outline_color = a_outline_color;
    v_shape = a_shape;
    v_half_size = a_half_size;
    v_fill = a_fill;
    gl_Position = vec4(a_position / u_screen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Kind 3 is a glyph, whose v_local holds atlas coordinates and whose v_shape.y is the outline.
// Other kinds take the distance to a rounded box: with half_size (50, 20) a radius of 30 is cut to
// 20, and the point (50, 0) gives d = 0 and coverage 0.5. Kind 2 uses the smaller half size as its
// radius, so a square becomes a circle. A positive v_shape.z keeps only a band of that width
// inside the edge. In the radial fill, origin 0 with amount 0.25 keeps the quarter from the bottom
// to the left.
const char* const kUiFragment = VANTOREL_GLYPH_COVERAGE R"(
in vec2 v_local;
in vec4 v_color;
in vec4 v_outline_color;
in vec4 v_shape;
in vec2 v_half_size;
in vec3 v_fill;
layout(location = 0) out vec4 o_color;

const float PI = 3.14159265;

// Whether the fill keeps this point (uv in 0..1 across the shape).
bool filled(vec2 uv) {
    int method = int(v_fill.x + 0.5);
    int origin = int(v_fill.y + 0.5);
    float amount = v_fill.z;
    if (method == 1) return origin == 0 ? uv.x <= amount : uv.x >= 1.0 - amount;
    if (method == 2) return origin == 0 ? uv.y <= amount : uv.y >= 1.0 - amount;
    if (method == 3) {
        if (amount >= 1.0) return true;
        vec2 p = uv - vec2(0.5);
        // Clockwise angle from the origin side: 0 bottom, 1 right, 2 top, 3 left.
        float a = atan(-p.x, -p.y);
        a += float(origin) * PI * 0.5;
        a = mod(a + 4.0 * PI, 2.0 * PI);
        return a <= amount * 2.0 * PI;
    }
    return true;
}

void main() {
    int kind = int(v_shape.x + 0.5);
    if (kind == 3) {
        vec4 c = glyph(v_local, v_color, v_outline_color, v_shape.y);
        if (c.a <= 0.0) discard;
        o_color = c;
        return;
    }
    vec2 half_size = v_half_size;
    float r = kind == 2 ? min(half_size.x, half_size.y) : min(v_shape.y, min(half_size.x, half_size.y));
    vec2 q = abs(v_local) - half_size + vec2(r);
    float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;  // pixels, negative inside
    float w = max(fwidth(d), 1e-3);
    float a = clamp(0.5 - d / w, 0.0, 1.0);
    if (v_shape.z > 0.0) a *= clamp(0.5 + (d + v_shape.z) / w, 0.0, 1.0);
    vec2 uv = v_local / max(2.0 * half_size, vec2(1e-4)) + vec2(0.5);
    if (!filled(uv)) discard;
    a *= v_color.a;
    if (a <= 0.0) discard;
    o_color = vec4(v_color.rgb * a, a);
}
)";

}  // namespace rt::shaders

/*
 * Turns the loaded scenes into a sorted list of what one camera draws in a frame. A single walk
 * over the active objects composes world poses, culls meshes and texts against the camera's
 * frustum, and notes the light, the scene look, the trails and the shadow casters. Lighting, blob
 * shadows and trail ribbons are worked out after the walk, because they depend on what it found.
 * The items are then sorted by a packed integer key, and neighbours that share pass, shader and
 * mesh are merged into batches. The caller's list is reused between builds, so each build starts
 * by clearing it.
 */
#include "platform/render/DrawList.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <set>

#include "platform/base/Log.h"
#include "platform/engine/Engine.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SceneLook.h"
#include "platform/render/TrailRenderer.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/TextLabel.h"

namespace rt {

namespace {

// World pose composed the way Transform composes it, one level at a time.
struct Pose {
    Vec3 position;
    Quat rotation;
    Vec3 scale = Vec3::one();
};

// Scales multiply per axis and are kept apart from the rotation, so a rotated child of an unevenly
// scaled parent is not sheared as it would be with multiplied matrices. Normalizing at each level
// stops rounding error from growing down deep hierarchies.
Pose child_pose(const Pose& parent, const Transform& t) {
    return {parent.position + parent.rotation * rt::scale(parent.scale, t.local_position()),
            (parent.rotation * t.local_rotation()).normalized(),
            rt::scale(parent.scale, t.local_scale())};
}

float max_abs(Vec3 v) {
    return std::max({std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)});
}

// The six planes of a view-projection to GL clip space, normals pointing inwards.
class Frustum {
public:
    // A point is inside when -w <= x <= w in clip space, and likewise for y and z. Each bound is a
    // plane made from matrix rows: w + x >= 0 for one side, w - x >= 0 for the other. Dividing
    // normal and offset by the normal's length turns the plane value into a world distance, which
    // sees() needs to compare with a radius.
    explicit Frustum(const Mat4& vp) {
        auto row = [&](int r) {
            return std::array<float, 4>{vp.at(r, 0), vp.at(r, 1), vp.at(r, 2), vp.at(r, 3)};
        };
        std::array<float, 4> w = row(3);
        for (int axis = 0; axis < 3; ++axis) {
            std::array<float, 4> a = row(axis);
            for (float sign : {1.0f, -1.0f}) {
                Plane& p = planes_[static_cast<std::size_t>(count_++)];
                p.normal = {w[0] + sign * a[0], w[1] + sign * a[1], w[2] + sign * a[2]};
                p.offset = w[3] + sign * a[3];
                float length = p.normal.length();
                if (length > 0.0f) {
                    p.normal = p.normal / length;
                    p.offset /= length;
                }
            }
        }
    }
    // A sphere is rejected only when it lies wholly behind one plane: at distance -2, radius 1 is
    // out and radius 3 stays. Near the frustum's corners a sphere just outside may still pass,
    // which costs a draw but loses nothing visible.
    bool sees(Vec3 centre, float radius) const {
        for (const Plane& p : planes_)
            if (dot(p.normal, centre) + p.offset < -radius) return false;
        return true;
    }

private:
    struct Plane {
        Vec3 normal;
        float offset = 0.0f;
    };
    std::array<Plane, 6> planes_{};
    int count_ = 0;
};

// What a component is to the renderer, from the class lookups its type record keeps: casting
// every component of every frame is most of the cost of collecting otherwise.
enum class Role : std::uint8_t { Other, Mesh, Trail, Text, Light, Look, Canvas };

// The first match wins. The walk downcasts with static_cast on the strength of this answer, so a
// new role needs its check here and a matching cast there.
Role role_of(Component& c) {
    Component* p = &c;
    if (component_as<MeshRenderer>(p)) return Role::Mesh;
    if (component_as<TrailRenderer>(p)) return Role::Trail;
    if (component_as<TextLabel>(p)) return Role::Text;
    if (component_as<Light>(p)) return Role::Light;
    if (component_as<SceneLook>(p)) return Role::Look;
    if (component_as<Canvas>(p)) return Role::Canvas;
    return Role::Other;
}

struct ShadowCaster {
    Vec3 centre;
    float bottom;
    float radius;
    std::uint32_t order;
};

// Draw items hold raw mesh pointers; this static reference keeps the shared quad alive for them.
const std::shared_ptr<const Mesh>& shadow_mesh() {
    static const std::shared_ptr<const Mesh> mesh = meshes::shared(MeshShape::Plane, {1, 0, 1});
    return mesh;
}

class Collector {
public:
    Collector(Camera& camera, double now, DrawList& out)
        : camera_(camera),
          now_(now),
          out_(out),
          frustum_(camera.projection_matrix() * camera.view_matrix()),
          active_scene_(Engine::current().scenes().active_scene()) {}

    // The order matters. The camera view comes first because depths and ribbon directions read it
    // during collection, and the look must be resolved before the shadows because it sets the
    // height of the shadow plane.
    void run() {
        Transform& ct = camera_.transform();
        CameraView& view = out_.camera;
        view.view = camera_.view_matrix();
        view.projection = camera_.projection_matrix();
        view.position = ct.position();
        view.forward = ct.forward();
        view.clear = camera_.clear;
        view.background = camera_.background;

        SceneManager& scenes = Engine::current().scenes();
        for (int i = 0; i < scenes.scene_count(); ++i)
            for (const auto& root : scenes.scene_at(i)->roots())
                if (root->active_in_hierarchy()) walk(*root, nullptr);

        resolve_look();
        add_shadows();
        for (TrailRenderer* trail : trails_) add_trail(*trail);
    }

private:
    bool drawn_layer(const Object& o) const {
        // Masking with 31 keeps the shift within the mask's width, so layer 33 tests the same bit
        // as layer 1.
        return (camera_.layer_mask >> (static_cast<unsigned>(o.layer()) & 31u)) & 1u;
    }

    // Returning here drops the whole subtree, whereas a layer outside the camera's mask hides only
    // that object's own drawing and its children are still visited. The canvas test runs over all
    // components before anything is added, and it applies even when the canvas component is not
    // live.
    void walk(Object& o, const Pose* parent) {
        if (!o.active_self() || o.is_destroyed()) return;
        const auto& components = o.components();
        // Canvases draw through the UI pass, text labels under them included.
        for (const auto& c : components)
            if (role_of(*c) == Role::Canvas) return;
        const Transform& t = o.transform();
        Pose pose = parent ? child_pose(*parent, t)
                           : Pose{t.local_position(), t.local_rotation(), t.local_scale()};
        for (const auto& owned : components) {
            Component* c = owned.get();
            if (!c->is_live()) continue;
            switch (role_of(*c)) {
                case Role::Mesh: {
                    auto* r = static_cast<MeshRenderer*>(c);
                    if (r->visible && drawn_layer(o)) add_mesh(*r, pose);
                    break;
                }
                case Role::Trail: {
                    auto* r = static_cast<TrailRenderer*>(c);
                    if (r->visible && drawn_layer(o)) trails_.push_back(r);
                    break;
                }
                case Role::Text:
                    if (drawn_layer(o)) add_text(*static_cast<TextLabel*>(c), pose);
                    break;
                case Role::Light:
                    // The first live light in hierarchy order lights the frame, whatever its
                    // layer; later ones are ignored.
                    if (!light_) light_ = static_cast<Light*>(c);
                    break;
                case Role::Look: {
                    auto* look = static_cast<SceneLook*>(c);
                    // A look in the active scene is preferred; the first one found anywhere is the
                    // fallback.
                    if (!active_look_ && o.scene() == active_scene_) active_look_ = look;
                    if (!first_look_) first_look_ = look;
                    break;
                }
                default:
                    break;
            }
        }
        for (const auto& child : o.children()) walk(*child, &pose);
    }

    float depth_of(Vec3 p) const { return dot(p - out_.camera.position, out_.camera.forward); }

    void add_mesh(MeshRenderer& r, const Pose& pose) {
        const Mesh* mesh = r.mesh();
        if (!mesh || mesh->indices.empty()) return;
        Color color = draw_color(r);
        // Fully transparent meshes stop here, before any matrix work, and so cast no blob shadow
        // either.
        if (color.a <= 0.0f) return;
        Mat4 model = Mat4::trs(pose.position, pose.rotation, pose.scale);
        const Bounds& b = mesh->bounds();
        Vec3 centre = model.transform_point(b.center());
        // The sphere around the box, grown by the largest scale so it holds for any rotation:
        // extents (1, 2, 2) have length 3, and scale (1, -2, 1) makes the radius 6.
        float radius = b.extents().length() * max_abs(pose.scale);
        if (!frustum_.sees(centre, radius)) {
            ++out_.culled;
            return;
        }
        DrawItem item;
        item.pass = color.a < 1.0f ? RenderPass::Transparent : RenderPass::Opaque;
        item.shader = draw_shader(r);
        item.mesh = mesh;
        item.model = model;
        item.color = color;
        item.depth = depth_of(centre);
        item.order = order_++;
        out_.items.push_back(item);

        if (r.blob_shadow) {
            Vec3 e = b.extents();
            Vec3 s{std::fabs(pose.scale.x), std::fabs(pose.scale.y), std::fabs(pose.scale.z)};
            // The rotated box's reach along each world axis.
            Vec3 ax = pose.rotation * Vec3{e.x * s.x, 0, 0};
            Vec3 ay = pose.rotation * Vec3{0, e.y * s.y, 0};
            Vec3 az = pose.rotation * Vec3{0, 0, e.z * s.z};
            // Summing absolute parts gives the half size of the upright box around the rotated
            // one. A box of half size 1 turned 45 degrees about z reaches 0.707 + 0.707 + 0 =
            // 1.414 along y, so its bottom lies 1.414 below the centre.
            auto reach = [&](auto pick) {
                return std::fabs(pick(ax)) + std::fabs(pick(ay)) + std::fabs(pick(az));
            };
            float rx = reach([](Vec3 v) { return v.x; });
            float ry = reach([](Vec3 v) { return v.y; });
            float rz = reach([](Vec3 v) { return v.z; });
            casters_.push_back({centre, centre.y - ry, std::max(rx, rz), item.order});
        }
    }

    void add_text(TextLabel& label, const Pose& pose) {
        if (label.text.empty() || label.font_size <= 0.0f || label.color.a <= 0.0f) return;
        // A deliberately generous radius that allows a full font size of width for each character,
        // since the real layout is not known at this point.
        float reach = label.font_size * kWorldUnitsPerFontSize * max_abs(pose.scale) *
                      std::max<float>(1.0f, static_cast<float>(label.text.size()));
        if (!frustum_.sees(pose.position, reach)) {
            ++out_.culled;
            return;
        }
        WorldText t;
        t.model = Mat4::trs(pose.position, pose.rotation, pose.scale);
        t.text = label.text;
        t.font_size = label.font_size;
        t.color = label.color;
        // A dark rim keeps values readable over bright and busy backgrounds alike.
        t.outline_color = {0.05f, 0.06f, 0.1f, 0.85f * label.color.a};
        t.outline_width = 0.12f;
        t.bold = true;
        t.depth = depth_of(pose.position);
        // The box, alignment and auto-size settings are filled in only for a label with a UiRect;
        // otherwise WorldText's own defaults stand.
        if (const auto* rect = label.get_component<UiRect>()) {
            Rect r = rect->rect();
            t.box_min = r.min();
            t.box_size = {r.width, r.height};
            t.alignment = label.alignment;
            t.auto_size = label.auto_size;
            t.min_size = label.min_size;
            t.max_size = label.max_size;
        }
        out_.texts.push_back(std::move(t));
    }

    // Without a light or a look, the values reset by DrawList::clear() stay, the sky takes the
    // default colours and the shadow plane stays at 0. Intensity is multiplied into the colour
    // without clamping, so 0.8 at intensity 2 becomes 1.6.
    void resolve_look() {
        SceneLighting& look = out_.look;
        if (light_) {
            look.has_light = true;
            look.light_direction = light_->direction().normalized();
            Color c = light_->color;
            float k = light_->intensity;
            look.light_color = {c.r * k, c.g * k, c.b * k, 1.0f};
        }
        SceneLook* chosen = active_look_ ? active_look_ : first_look_;
        SkyColors sky = default_sky_colors();
        if (chosen) {
            look.ambient = chosen->ambient;
            look.fog = chosen->fog;
            look.fog_color = chosen->fog_color;
            look.fog_start = chosen->fog_start;
            look.fog_end = chosen->fog_end;
            sky = chosen->sky_colors();
            shadow_plane_ = chosen->shadow_plane_height;
        }
        look.sky_top = sky.top;
        look.sky_bottom = sky.bottom;
    }

    void add_shadows() {
        constexpr float kFadeHeight = 4.0f;
        for (const ShadowCaster& c : casters_) {
            float height = c.bottom - shadow_plane_;
            // The small negative allowance keeps the shadow of an object that sinks slightly into
            // the plane; its height then counts as 0 below.
            if (height < -0.05f || height > kFadeHeight) continue;
            // The blob fades and widens with height. A caster of radius 1 whose bottom is 1 above
            // the plane gets strength 0.42 * 0.75 = 0.315 and diameter 2 * 1.25 = 2.5.
            float strength = 0.42f * (1.0f - std::max(height, 0.0f) / kFadeHeight);
            float diameter = 2.0f * c.radius * (1.15f + 0.1f * std::max(height, 0.0f));
            // Lifted a little so the quad does not fight for depth with a floor lying exactly on
            // the plane.
            Vec3 ground{c.centre.x, shadow_plane_ + 0.02f, c.centre.z};
            DrawItem item;
            item.pass = RenderPass::Shadow;
            item.shader = ShaderKind::Blob;
            item.mesh = shadow_mesh().get();
            item.model = Mat4::trs(ground, Quat::identity(), {diameter, 1, diameter});
            item.color = {0, 0, 0, strength};
            item.depth = depth_of(ground);
            item.order = c.order;
            out_.items.push_back(item);
        }
    }

    void add_trail(TrailRenderer& trail) {
        // Sampling comes before the early returns, so the trail is still sampled while its width
        // or time is zero.
        trail.sample(now_);
        const auto& points = trail.points();
        if (trail.time <= 0.0f || trail.width <= 0.0f) return;
        // The ribbon runs from the oldest point to the object itself.
        head_.assign(points.begin(), points.end());
        Vec3 here = trail.transform().position();
        // The object's position closes the gap since the last stored point. It is skipped when it
        // equals that point, because a duplicate would leave the ribbon's end with a zero tangent
        // and no sideways direction.
        if (trail.emitting && (head_.empty() || !(head_.back().position == here)))
            head_.push_back({here, now_});
        if (head_.size() < 2) return;

        Color tint = Color::white();
        if (const Material* m = trail.material_for_drawing(0)) tint = m->color();
        TrailGeometry& g = out_.trails;
        // All trails share one vertex buffer, so this trail's indices start from the vertices
        // already there.
        auto first = static_cast<std::uint32_t>(g.vertices.size());
        std::size_t n = head_.size();
        float half = trail.width * 0.5f;
        for (std::size_t i = 0; i < n; ++i) {
            Vec3 p = head_[i].position;
            // Inner points use the line between both neighbours, which smooths the corners; the
            // clamped indices make the two ends use their single neighbour.
            Vec3 tangent =
                head_[std::min(i + 1, n - 1)].position - head_[i > 0 ? i - 1 : 0].position;
            // Perpendicular to both the path and the line to the eye, so the ribbon turns its flat
            // side to the camera.
            Vec3 side = cross(tangent, out_.camera.position - p).normalized() * half;
            // The division relies on the earlier return for a time of zero. With a time of 2, a
            // point 0.5 old has age 0.25 and takes three quarters of the start colour.
            float age = static_cast<float>(now_ - head_[i].time) / trail.time;
            Color c = lerp(trail.end_color, trail.start_color, 1.0f - clamp01(age));
            c = {c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a};
            g.vertices.push_back({p - side, c});
            g.vertices.push_back({p + side, c});
        }
        for (std::uint32_t i = 0; i + 1 < n; ++i) {
            std::uint32_t a = first + 2 * i;
            // Two triangles for each gap between points, which own vertex pairs (a, a + 1) and (a
            // + 2, a + 3). With first = 0, the first gap gives 0, 1, 3 and 0, 3, 2.
            g.indices.insert(g.indices.end(), {a, a + 1, a + 3, a, a + 3, a + 2});
        }
    }

    Camera& camera_;
    double now_;
    DrawList& out_;
    Frustum frustum_;
    Scene* active_scene_;
    std::uint32_t order_ = 0;
    Light* light_ = nullptr;
    SceneLook* active_look_ = nullptr;
    SceneLook* first_look_ = nullptr;
    float shadow_plane_ = 0.0f;
    std::vector<TrailRenderer*> trails_;
    std::vector<ShadowCaster> casters_;
    // Scratch points for the trail being built, refilled by each add_trail() so that trails share
    // one allocation.
    std::vector<TrailRenderer::Point> head_;
};

}  // namespace

// The sort buffers are left alone, since sort_and_batch() empties them itself. Resetting the look
// matters because resolve_look() writes only what it finds, and an old light would otherwise
// linger.
void DrawList::clear() {
    items.clear();
    batches.clear();
    trails.clear();
    texts.clear();
    culled = 0;
    look = {};
    camera = {};
}

// All trails count as one call, all texts as one and the sky as one: three batches with trails and
// a sky but no text make 5.
std::size_t DrawList::draw_call_estimate() const {
    return batches.size() + (trails.indices.empty() ? 0 : 1) + (texts.empty() ? 0 : 1) +
           (camera.clear == Camera::Clear::Sky ? 1 : 0);
}

Color draw_color(const Renderer& renderer) {
    // A colour in the property block replaces the material's colour rather than tinting it.
    if (const Color* c = renderer.property_block().find_color(kBaseColor)) return *c;
    if (const Material* m = renderer.material_for_drawing(0)) return m->color();
    return Color::white();
}

ShaderKind draw_shader(const Renderer& renderer) {
    const Material* m = renderer.material_for_drawing(0);
    if (!m || m->shader == "lit") return ShaderKind::Lit;
    if (m->shader == "unlit") return ShaderKind::Unlit;
    static std::set<std::string> reported;
    // Warns once per shader name for the life of the process, so a second material with the same
    // unknown name draws lit without a message.
    if (reported.insert(m->shader).second)
        log_warning("[Render] material " + m->name() + " names an unknown shader '" + m->shader +
                    "'; drawn lit");
    return ShaderKind::Lit;
}

namespace {

// Floats as unsigned integers that sort the same way.
std::uint32_t sortable(float f) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &f, sizeof bits);
    // Setting the top bit puts positives above negatives, and inverting negatives makes larger
    // magnitudes sort lower. So -2, -1 and 1 become 0x3FFFFFFF, 0x407FFFFF and 0xBF800000, in
    // rising order.
    return (bits & 0x80000000u) ? ~bits : bits | 0x80000000u;
}

// Pass, then shader and mesh, then near to far (so the depth test spares the GPU hidden
// pixels); transparent items far to near instead. One integer compare per step of the sort;
// ties keep hierarchy order.
std::uint64_t sort_key(const DrawItem& item) {
    // The pass owns the top two bits and the shader the next two, so both enumerations must keep
    // their values below 4. A larger shader value would spill into the pass bits.
    std::uint64_t key = static_cast<std::uint64_t>(item.pass) << 62;
    if (item.pass == RenderPass::Transparent)
        return key | static_cast<std::uint64_t>(~sortable(item.depth) >> 2);
    key |= static_cast<std::uint64_t>(item.shader) << 60;
    key |= (item.mesh->id() & 0x0FFFFFFFu) << 32;
    return key | sortable(item.depth);
}

}  // namespace

void sort_and_batch(DrawList& out) {
    std::vector<DrawItem>& items = out.items;
    std::vector<std::pair<std::uint64_t, std::uint32_t>>& keys = out.sort_keys;
    keys.clear();
    // The index is the pair's second part, so equal keys compare by original position and the
    // plain std::sort gives a stable result.
    for (std::uint32_t i = 0; i < items.size(); ++i) keys.emplace_back(sort_key(items[i]), i);
    std::sort(keys.begin(), keys.end());
    out.sorted.clear();
    for (const auto& k : keys) out.sorted.push_back(items[k.second]);
    // Swapping keeps both buffers' memory for the next build. Batches store positions in the
    // items, so they can be made only after this.
    items.swap(out.sorted);

    out.batches.clear();
    for (std::uint32_t i = 0; i < items.size(); ++i) {
        const DrawItem& it = items[i];
        if (!out.batches.empty()) {
            DrawBatch& last = out.batches.back();
            // Only direct neighbours merge, which preserves the sorted order. Meshes A, A, B give
            // two batches, starting at 0 and 2, but transparent A, B, A stay three.
            if (last.pass == it.pass && last.shader == it.shader && last.mesh == it.mesh) {
                ++last.count;
                continue;
            }
        }
        out.batches.push_back({it.pass, it.shader, it.mesh, i, 1});
    }
    // Far texts come first so that nearer ones blend over them; equal depths keep the order of the
    // walk.
    std::stable_sort(out.texts.begin(), out.texts.end(),
                     [](const WorldText& a, const WorldText& b) { return a.depth > b.depth; });
}

// Items keep plain pointers to the meshes, so those must outlive the use of the finished list.
void build_draw_list(Camera& camera, double now, DrawList& out) {
    out.clear();
    Collector(camera, now, out).run();
    sort_and_batch(out);
}

}  // namespace rt

/*
 * Turns a spline path into scene objects when the component is created: build throws away what an
 * earlier build left, samples the path into cross-sections, sweeps flat strips along them for the
 * surface, rails and stripes, then places copies of templates beside the road. The pieces hang
 * under one named child object, which is how clear finds them again. Distances along the road come
 * from the path in world units, while the swept meshes are in the road object's own space. Nothing
 * here watches the path or the fields, so a change shows only after build runs again.
 */
#include "platform/path/Road.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "platform/base/Log.h"
#include "platform/base/Random.h"
#include "platform/engine/Engine.h"
#include "platform/path/SplinePath.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Object.h"

namespace rt {

// The quoted keys are what content spells, so a member can be renamed freely, but a changed key no
// longer matches existing content.
void RoadStripe::Reflect(Fields<RoadStripe>& f) {
    f.field("m_Offset", &RoadStripe::offset);
    f.field("m_Width", &RoadStripe::width);
    f.field("m_Length", &RoadStripe::length);
    f.field("m_Gap", &RoadStripe::gap);
    f.field("m_Height", &RoadStripe::height);
    f.field("m_Start", &RoadStripe::start);
    f.field("m_Material", &RoadStripe::material);
}

void RoadProp::Reflect(Fields<RoadProp>& f) {
    f.field("m_Template", &RoadProp::source);
    f.field("m_Spacing", &RoadProp::spacing);
    f.field("m_Side", &RoadProp::side);
    f.field("m_Jitter", &RoadProp::jitter);
    f.field("m_Sides", &RoadProp::sides);
    f.field("m_Start", &RoadProp::start);
    f.field("m_ScaleMin", &RoadProp::scale_min);
    f.field("m_ScaleMax", &RoadProp::scale_max);
}

void Road::Reflect(Fields<Road>& f) {
    f.field("m_Path", &Road::path);
    f.field("m_Width", &Road::width);
    f.field("m_Thickness", &Road::thickness);
    f.field("m_RailHeight", &Road::rail_height);
    f.field("m_RailWidth", &Road::rail_width);
    f.field("m_Step", &Road::step);
    f.field("m_RoadMaterial", &Road::road_material);
    f.field("m_RailMaterial", &Road::rail_material);
    f.field("m_Stripes", &Road::stripes);
    f.field("m_Props", &Road::props);
    f.field("m_Seed", &Road::seed);
}

namespace {

using meshes::SweepFrame;
using meshes::SweepPoint;

// The road's cross-sections in the road object's own space.
std::vector<SweepFrame> frames_between(const SplinePath& path, const Transform& space, float from,
                                       float to, float step) {
    std::vector<SweepFrame> out;
    float length = to - from;
    if (length <= 0.0f) return out;
    // Rounds the number of gaps up so that none exceeds step: a length of 10 with step 3 gives 4
    // gaps of 2.5, and the inclusive loop below yields 5 frames, both ends among them.
    int count = std::max(1, static_cast<int>(std::ceil(length / step)));
    Quat inverse = space.rotation().inverse();
    for (int i = 0; i <= count; ++i) {
        float d = from + length * static_cast<float>(i) / static_cast<float>(count);
        // Sampled in world space and then brought into the road's space, since the path may sit on
        // another object with its own transform.
        PathSample s = path.sample_at_distance(d);
        out.push_back(
            {space.inverse_transform_point(s.position), (inverse * s.rotation).normalized()});
    }
    return out;
}

// A box section: left side, top, right side, each face its own normal.
std::vector<SweepPoint> box_profile(float left, float right, float bottom, float top) {
    // The order matters to sweep_faces, which takes the points in pairs: 0-1 is the left face, 2-3
    // the top, 4-5 the right. There is no bottom face.
    return {{{left, bottom}, {-1, 0}}, {{left, top}, {-1, 0}}, {{left, top}, {0, 1}},
            {{right, top}, {0, 1}},    {{right, top}, {1, 0}}, {{right, bottom}, {1, 0}}};
}

// Sweeps each strip of a profile on its own: a profile's corners repeat a point with two
// normals, and the strip between the repeated points is skipped.
Mesh sweep_faces(const std::vector<SweepPoint>& profile, const std::vector<SweepFrame>& frames) {
    Mesh out;
    for (std::size_t k = 0; k + 1 < profile.size(); k += 2)
        out.append(meshes::sweep({profile[k], profile[k + 1]}, frames));
    return out;
}

// Makes one drawable child on its parent's layer, so the parent's layer has to be set first.
// Without a material the renderer's list stays empty.
Object* piece(Object& parent, const char* name, Mesh mesh, Material* material) {
    Object* o = Object::create(name, parent);
    o->set_layer(parent.layer());
    auto* r = o->add_component<MeshRenderer>();
    r->shape = MeshShape::None;
    if (material) r->shared_materials.emplace_back(material);
    r->set_mesh(std::make_shared<const Mesh>(std::move(mesh)));
    return o;
}

}  // namespace

// An assigned path is returned even when it is not valid; build tests that, and does not go on to
// try the path on this object.
SplinePath* Road::find_path() const {
    if (SplinePath* p = path.get()) return p;
    return object().get_component<SplinePath>();
}

void Road::on_created() {
    build();
}

// Relies on destroy_now taking the child away at once: the loop looks the name up again after each
// one, and a child that lingered would be found forever.
void Road::clear() {
    // Found by name rather than by the refs: a copy of a built road carries copied pieces
    // that its own (uncopied) refs know nothing of.
    while (Transform* old = transform().find(kPiecesName))
        Engine::current().destroy_now(&old->object());
    surface_.reset();
    rails_.reset();
    stripe_objects_.clear();
    prop_objects_.clear();
}

void Road::build() {
    // Clearing comes before the path check, so a road whose path became unusable ends up with no
    // pieces rather than stale ones.
    clear();
    const SplinePath* p = find_path();
    if (!p || !p->valid()) {
        log_error("Road on '" + object().name() + "' has no usable path; nothing is built");
        return;
    }
    Object& pieces = *Object::create(kPiecesName, object());
    pieces.set_layer(object().layer());
    const Transform& space = transform();
    float length = p->length();
    float half = width * 0.5f;
    // Authored sizes are held to what a road can draw: past these a slip in the content
    // would exhaust memory while the level loads.
    float cross_step = std::max({step, 0.05f, length / static_cast<float>(kMaxCrossSections)});
    // cross_step is the largest of three limits: on a path 2000 long with step 0.05, 2000 / 20000
    // = 0.1 wins. A zero or negative step becomes at least 0.05, so frames_between never divides
    // by zero.
    std::vector<SweepFrame> frames = frames_between(*p, space, 0.0f, length, cross_step);
    if (stripes.size() > kMaxStripes)
        log_warning("[Road] '" + object().name() + "': m_Stripes has " +
                    std::to_string(stripes.size()) + " entries; using the first " +
                    std::to_string(kMaxStripes));
    if (props.size() > kMaxPropLists)
        log_warning("[Road] '" + object().name() + "': m_Props has " +
                    std::to_string(props.size()) + " entries; using the first " +
                    std::to_string(kMaxPropLists));

    // The top face lies at height 0, on the path itself, and the slab hangs below it.
    surface_.reset(piece(pieces, "RoadSurface",
                         sweep_faces(box_profile(-half, half, -thickness, 0.0f), frames),
                         road_material.get()));

    // Each rail begins where the surface ends: with width 10.5, rail_width 0.35, thickness 0.4 and
    // rail_height 0.6, the left one spans -5.6 to -5.25 across and -0.4 to 0.6 in height. Both go
    // into one mesh and so one object.
    if (rail_height > 0.0f && rail_width > 0.0f) {
        Mesh rails =
            sweep_faces(box_profile(-half - rail_width, -half, -thickness, rail_height), frames);
        rails.append(
            sweep_faces(box_profile(half, half + rail_width, -thickness, rail_height), frames));
        rails_.reset(piece(pieces, "RoadRails", std::move(rails), rail_material.get()));
    }

    for (size_t i = 0; i < std::min(stripes.size(), kMaxStripes); ++i) {
        const RoadStripe& s = stripes[i];
        // A skipped stripe adds no object, so indices into stripe_objects_ need not match those
        // into stripes.
        if (s.width <= 0.0f) continue;
        float w = s.width * 0.5f;
        std::vector<SweepPoint> flat{{{s.offset - w, s.height}, {0, 1}},
                                     {{s.offset + w, s.height}, {0, 1}}};
        Mesh dashes;
        bool solid = s.gap <= 0.0f || s.length <= 0.0f;
        // A solid line takes the whole length as its period, so the loop below runs at most once.
        float period = solid ? length : s.length + s.gap;
        if (!solid && period < length / static_cast<float>(kMaxDashes)) {
            const float used = length / static_cast<float>(kMaxDashes);
            log_warning("[Road] '" + object().name() + "': a stripe's dash and gap of " +
                        std::to_string(period) + " give more than " + std::to_string(kMaxDashes) +
                        " dashes; using " + std::to_string(used));
            // Only the spacing grows; the dashes keep their length. On a road 8192 long, a dash
            // and gap of 0.5 each have a period of 1, below 8192 / 4096 = 2, so dashes are laid
            // every 2 units.
            period = used;
        }
        for (float d = std::max(0.0f, s.start); d < length; d += period) {
            // The last dash is cut at the road's end: with length 20 and dash and gap of 3, dashes
            // start at 0, 6, 12 and 18, and the last covers 18 to 20.
            float end = solid ? length : std::min(length, d + s.length);
            dashes.append(meshes::sweep(flat, frames_between(*p, space, d, end, cross_step)));
        }
        stripe_objects_.emplace_back(
            piece(pieces, "RoadStripes", std::move(dashes), s.material.get()));
    }

    // Seeding anew in each build makes a rebuild with the same fields draw the same numbers. The
    // lists share one generator in order, so changing a list's spacing, start or sides shifts the
    // draws of the lists after it.
    Random random(static_cast<std::uint64_t>(seed));
    for (size_t i = 0; i < std::min(props.size(), kMaxPropLists); ++i) {
        const RoadProp& prop = props[i];
        const Object* source = prop.source.get();
        if (!source || prop.spacing <= 0.0f) continue;
        float spacing = prop.spacing;
        if (spacing < length / static_cast<float>(kMaxPropsPerList)) {
            spacing = length / static_cast<float>(kMaxPropsPerList);
            log_warning("[Road] '" + object().name() + "': a prop spacing of " +
                        std::to_string(prop.spacing) + " gives more than " +
                        std::to_string(kMaxPropsPerList) + " props; using " +
                        std::to_string(spacing));
        }
        for (float d = std::max(0.0f, prop.start); d <= length; d += spacing) {
            for (int sign : {-1, 1}) {
                if ((prop.sides == 1 && sign > 0) || (prop.sides == 2 && sign < 0)) continue;
                // Both draws happen whatever the jitter, so one prop list's jitter does not
                // move every later list's props.
                float out = random.range(0.0f, 1.0f) * prop.jitter;
                // Along the road the jitter is centred: a jitter of 2 moves a prop 0 to 2 outwards
                // but -1 to 1 along.
                float along = (random.range(0.0f, 1.0f) - 0.5f) * prop.jitter;
                // A scale_max below scale_min counts as scale_min, so the range is never reversed.
                float scale =
                    random.range(prop.scale_min, std::max(prop.scale_min, prop.scale_max));
                // Holds a jittered prop within the road's length: at d = 0 an offset of -0.7 stays
                // at 0, where a closed path would otherwise wrap it to the far end.
                PathSample s = p->sample_at_distance(std::clamp(d + along, 0.0f, length));
                Vec3 at = s.position + s.right * (static_cast<float>(sign) * (prop.side + out));
                Object* copy = Engine::current().instantiate(*source, &pieces);
                if (!copy) continue;
                copy->transform().set_position(at);
                copy->transform().set_rotation(s.rotation);
                // Multiplies the template's own scale rather than replacing it, so a template
                // authored at another size keeps its proportions.
                copy->transform().set_local_scale(copy->transform().local_scale() * scale);
                prop_objects_.emplace_back(copy);
            }
        }
    }
}

}  // namespace rt

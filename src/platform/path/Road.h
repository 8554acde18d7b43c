#pragma once
// A road built along a spline path when it wakes: the surface (a slab of the road's width),
// a rail on each side, dashed stripes and props beside it. Every piece is an object with a
// MeshRenderer under the road's child "RoadPieces", so the road draws and culls like
// anything else; the meshes are swept along the path, in the road object's space.
//
//     { "type": "Road", "fields": { "m_Path": {"ref": 2}, "m_Width": 10.5,
//         "m_RoadMaterial": "Road", "m_RailMaterial": "Rail",
//         "m_Stripes": [{"m_Offset": 0, "m_Width": 0.3, "m_Length": 3, "m_Gap": 3,
//                        "m_Material": "RoadLine"}],
//         "m_Props": [{"m_Template": {"template": "Tree"}, "m_Spacing": 9, "m_Side": 9,
//                      "m_Jitter": 2}] } }

#include <cstdint>
#include <vector>

#include "platform/base/Math.h"
#include "platform/scene/Component.h"

namespace rt {

class Material;
class Mesh;
class Object;
class SplinePath;

// Dashes along the road at a fixed place across it (0 the centre, + to the right).
struct RoadStripe {
    float offset = 0.0f;
    float width = 0.3f;
    float length = 3.0f;
    float gap = 3.0f;      // 0 or less: one unbroken line
    float height = 0.02f;  // above the surface, so it never fights it for depth
    float start = 0.0f;    // distance of the first dash from the road's start
    Ref<Material> material;

    static void Reflect(Fields<RoadStripe>& f);
};

// Copies of one template beside the road, every `spacing` along it, `side` from the centre.
struct RoadProp {
    Ref<Object> source;  // a template (or any object) to copy
    float spacing = 10.0f;
    float side = 9.0f;
    float jitter = 0.0f;  // up to this much further out, and along, drawn from the seed
    int sides = 0;        // 0 both, 1 left only, 2 right only
    float start = 0.0f;
    float scale_min = 1.0f;
    float scale_max = 1.0f;

    static void Reflect(Fields<RoadProp>& f);
};

class Road : public Component {
public:
    static constexpr const char* kPiecesName = "RoadPieces";
    // The most a road builds, whatever its content asks for.
    static constexpr size_t kMaxStripes = 64;
    static constexpr size_t kMaxPropLists = 64;
    static constexpr int kMaxDashes = 4096;
    static constexpr int kMaxPropsPerList = 4096;
    static constexpr int kMaxCrossSections = 20000;

    Ref<SplinePath> path;  // none: the path on this object
    float width = 10.5f;
    float thickness = 0.4f;    // the slab's sides drop this far below the surface
    float rail_height = 0.6f;  // 0: no rails
    float rail_width = 0.35f;
    float step = 1.0f;  // longest gap between cross-sections
    Ref<Material> road_material;
    Ref<Material> rail_material;
    std::vector<RoadStripe> stripes;
    std::vector<RoadProp> props;
    int seed = 1;

    static void Reflect(Fields<Road>& f);

    void on_created() override;

    // Builds (or rebuilds, after the path changed) every piece; the old pieces (a copied
    // road's too) go first.
    void build();
    Object* surface() const { return surface_.get(); }
    Object* rails() const { return rails_.get(); }
    const std::vector<Ref<Object>>& stripe_objects() const { return stripe_objects_; }
    const std::vector<Ref<Object>>& prop_objects() const { return prop_objects_; }

private:
    SplinePath* find_path() const;
    void clear();

    Ref<Object> surface_;
    Ref<Object> rails_;
    std::vector<Ref<Object>> stripe_objects_;
    std::vector<Ref<Object>> prop_objects_;
};

}  // namespace rt

#pragma once
// What every drawn thing shares: an ordered list of shared materials, per-renderer copies
// made on demand, and a property block that overrides properties without a copy.

#include <memory>
#include <vector>

#include "platform/render/Material.h"
#include "platform/scene/Component.h"

namespace rt {

class Renderer : public Component {
public:
    std::vector<Ref<Material>> shared_materials;
    bool visible = true;

    // The first material as this renderer's own copy: made from the shared one on first
    // use, so changing it recolours this renderer only.
    Material* material();
    // The copies of every entry (made on first use of any of them).
    const std::vector<Material*>& materials();
    const Material* shared_material() const;
    // Replaces one entry of the list (and drops its copy); an index past the end is ignored.
    void set_shared_material(std::size_t index, Material* material);

    PropertyBlock& property_block() { return block_; }
    const PropertyBlock& property_block() const { return block_; }
    void set_property_block(const PropertyBlock& block) { block_ = block; }

    // The material entry i draws with: the copy when there is one, else the shared one.
    const Material* material_for_drawing(std::size_t index) const;

    static void Reflect(Fields<Renderer>& f) {
        f.field("m_Materials", &Renderer::shared_materials);
        f.field("m_Visible", &Renderer::visible);
    }

private:
    void make_copies();

    std::vector<std::unique_ptr<Material>> copies_;
    std::vector<Material*> copy_view_;
    PropertyBlock block_;
};

}  // namespace rt

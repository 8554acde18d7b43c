/*
 * Gives each renderer its own material copies on demand: material() and materials() both go
 * through make_copies(), and material_for_drawing() prefers a copy from then on. copies_ owns the
 * materials and copy_view_ mirrors them as raw pointers, so the two must change together.
 */
#include "platform/render/Renderer.h"

namespace rt {

void Renderer::make_copies() {
    copies_.resize(shared_materials.size());
    copy_view_.resize(shared_materials.size());
    for (std::size_t i = 0; i < shared_materials.size(); ++i) {
        // Existing copies are kept, so changes made through them survive later calls.
        if (copies_[i]) continue;
        auto copy = std::make_unique<Material>();
        if (const Material* source = shared_materials[i].get()) {
            CloneContext context;
            fields_of<Material>().copy(copy.get(), source, context);
            copy->set_name(source->name() + " (Instance)");
        }
        copy_view_[i] = copy.get();
        copies_[i] = std::move(copy);
    }
}

Material* Renderer::material() {
    // An empty list gets one empty entry, so that front() below has something to return.
    if (shared_materials.empty()) shared_materials.emplace_back();
    make_copies();
    return copies_.front().get();
}

const std::vector<Material*>& Renderer::materials() {
    make_copies();
    return copy_view_;
}

const Material* Renderer::shared_material() const {
    return shared_materials.empty() ? nullptr : shared_materials.front().get();
}

void Renderer::set_shared_material(std::size_t index, Material* material) {
    if (index >= shared_materials.size()) return;
    shared_materials[index].reset(material);
    if (index < copies_.size()) {
        // The emptied slot is filled from the new material by the next make_copies().
        copies_[index].reset();
        copy_view_[index] = nullptr;
    }
}

const Material* Renderer::material_for_drawing(std::size_t index) const {
    if (index < copies_.size() && copies_[index]) return copies_[index].get();
    return index < shared_materials.size() ? shared_materials[index].get() : nullptr;
}

}  // namespace rt

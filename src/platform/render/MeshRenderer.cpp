/*
 * Chooses between a supplied mesh and the authored shape, asking shared() again only when shape,
 * size or roundness differs from last time.
 */
#include "platform/render/MeshRenderer.h"

namespace rt {

const Mesh* MeshRenderer::mesh() {
    if (custom_) return custom_.get();
    if (!built_ || built_shape_ != shape || !(built_size_ == size) ||
        built_roundness_ != roundness) {
        built_ = meshes::shared(shape, size, roundness);
        built_shape_ = shape;
        built_size_ = size;
        built_roundness_ = roundness;
    }
    return built_.get();
}

}  // namespace rt

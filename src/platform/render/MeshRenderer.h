#pragma once
// Draws a mesh with the renderer's first material: one of the procedural shapes (authored
// as a shape and size) or a mesh that code supplies. Renderers with the same mesh and
// shader are drawn together in one instanced batch, each with its own colour.

#include <memory>

#include "platform/render/Mesh.h"
#include "platform/render/Renderer.h"

namespace rt {

class MeshRenderer : public Renderer {
public:
    MeshShape shape = MeshShape::Box;
    Vec3 size = Vec3::one();  // per shape, see MeshShape
    float roundness = 0.1f;   // corner radius of a rounded box
    // A soft dark disc on the ground plane under the object (see SceneLook).
    bool blob_shadow = false;

    // The mesh drawn: the one code supplied, else the authored shape (built on first use
    // and shared by every renderer asking for the same shape and size).
    const Mesh* mesh();
    // Replaces the shape with code-built data; nullptr goes back to the shape. Not copied
    // into clones: code that builds a mesh sets it on each object it builds.
    void set_mesh(std::shared_ptr<const Mesh> mesh) { custom_ = std::move(mesh); }
    const std::shared_ptr<const Mesh>& custom_mesh() const { return custom_; }

    static void Reflect(Fields<MeshRenderer>& f) {
        f.include<Renderer>();
        f.field("m_Shape", &MeshRenderer::shape);
        f.field("m_Size", &MeshRenderer::size);
        f.field("m_Roundness", &MeshRenderer::roundness);
        f.field("m_BlobShadow", &MeshRenderer::blob_shadow);
    }

private:
    std::shared_ptr<const Mesh> custom_;
    std::shared_ptr<const Mesh> built_;
    MeshShape built_shape_ = MeshShape::None;
    Vec3 built_size_;
    float built_roundness_ = 0.0f;
};

}  // namespace rt

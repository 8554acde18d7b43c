#pragma once
// Draws one camera's DrawList: clear or sky, opaque batches, blob shadows, transparent
// batches, trails, world text. Meshes are uploaded on first use, refreshed when their
// version changes and dropped when no frame has drawn them for a while.

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/render/DrawList.h"
#include "platform/video/FrameStats.h"
#include "platform/video/GlObjects.h"
#include "platform/video/ShaderSource.h"
#include "platform/video/TextLayout.h"

namespace rt {

class ScenePass {
public:
    // Needs the GL context current; false plus a reason in *error when a shader fails.
    bool init(ShaderTarget target, std::shared_ptr<const Font> font, GLuint atlas,
              std::string* error);
    void draw(const DrawList& list, Vec2 pixel_size, FrameStats& stats);
    // Meshes resident on the GPU.
    std::size_t resident_meshes() const { return meshes_.size(); }

private:
    struct GpuMesh {
        gl::VertexArray vao;
        gl::Buffer vertices;
        gl::Buffer indices;
        GLsizei index_count = 0;
        std::uint32_t version = 0;
        std::uint64_t last_used = 0;
    };
    struct Common {
        GLint view_projection = -1;
        GLint camera = -1;
        GLint view_forward = -1;
        GLint fog = -1;
        GLint fog_color = -1;
    };
    struct Instance {
        float model[16];
        float color[4];
    };
    struct TextVertex {
        float x, y, z, u, v;
        float r, g, b, a;
        float or_, og, ob, oa;
        float outline;
    };

    GpuMesh& resident(const Mesh& mesh);
    void evict_unused();
    void set_common(const Common& c, const DrawList& list, const Mat4& view_projection);
    void draw_sky(const DrawList& list);
    void draw_batches(const DrawList& list, RenderPass pass, const Mat4& vp, FrameStats& stats);
    void draw_trails(const DrawList& list, const Mat4& vp, FrameStats& stats);
    void draw_texts(const DrawList& list, const Mat4& vp, FrameStats& stats);

    std::shared_ptr<const Font> font_;
    GLuint atlas_ = 0;

    gl::Program mesh_program_;
    Common mesh_common_;
    GLint mesh_ambient_ = -1, mesh_to_light_ = -1, mesh_light_color_ = -1, mesh_lit_ = -1;
    gl::Program blob_program_;
    Common blob_common_;
    gl::Program sky_program_;
    GLint sky_inverse_ = -1, sky_top_ = -1, sky_bottom_ = -1;
    gl::Program trail_program_;
    Common trail_common_;
    gl::Program text_program_;
    Common text_common_;
    GLint text_edge_ = -1;

    gl::VertexArray empty_vao_;
    gl::Buffer instance_buffer_;
    std::size_t instance_capacity_ = 0;
    std::vector<Instance> instances_;

    gl::VertexArray trail_vao_;
    gl::Buffer trail_vertices_, trail_indices_;
    std::size_t trail_vertex_capacity_ = 0, trail_index_capacity_ = 0;

    gl::VertexArray text_vao_;
    gl::Buffer text_vertices_, text_indices_;
    std::size_t text_vertex_capacity_ = 0, text_index_capacity_ = 0;
    std::vector<TextVertex> text_scratch_;
    std::vector<std::uint32_t> text_index_scratch_;
    TextBlock block_;

    std::unordered_map<std::uint64_t, std::unique_ptr<GpuMesh>> meshes_;
    std::uint64_t frame_ = 0;
};

}  // namespace rt

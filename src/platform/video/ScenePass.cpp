/*
 * Turns one camera's DrawList into GL calls. init() builds the programs, uniform locations and
 * vertex arrays once. Each draw() then uploads the instances of all items into one buffer and goes
 * from opaque meshes to sky, shadows, transparent meshes, trails and text, with the GL state each
 * step needs. Batches fetch their mesh through resident(), which creates or refreshes the GPU copy
 * and stamps it with frame_, the counter that eviction compares against. Vertex arrays remember
 * their buffers, so the order of binds matters throughout.
 */
#include "platform/video/ScenePass.h"

#include <cstddef>
#include <cstring>

namespace rt {

namespace {

// Meshes no frame has drawn for this many frames give their GPU copy back.
constexpr std::uint64_t kEvictAfterFrames = 300;

// GL takes a byte offset into the bound buffer through a pointer parameter, hence the cast.
const void* offset(std::size_t bytes) {
    return reinterpret_cast<const void*>(bytes);
}

// Records the buffer now bound to GL_ARRAY_BUFFER into the vertex array now bound, so the caller
// must bind both first.
void float_attribute(GLuint index, GLint count, GLsizei stride, std::size_t at) {
    glEnableVertexAttribArray(index);
    glVertexAttribPointer(index, count, GL_FLOAT, GL_FALSE, stride, offset(at));
}

gl::Program program(ShaderTarget target, const char* name, const char* vs, const char* fs,
                    std::string* error) {
    return gl::build_program(name, shader_source(target, ShaderStage::Vertex, vs),
                             shader_source(target, ShaderStage::Fragment, fs), error);
}

// Expects colours already multiplied by their alpha: half-opaque red is (0.5, 0, 0, 0.5), and over
// white it gives (1, 0.5, 0.5).
void blend_premultiplied() {
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

}  // namespace

// Must succeed before the first draw(). On failure, whatever was already created stays in the
// handles and is deleted with the pass.
bool ScenePass::init(ShaderTarget target, std::shared_ptr<const Font> font, GLuint atlas,
                     std::string* error) {
    font_ = std::move(font);
    atlas_ = atlas;
    mesh_program_ = program(target, "mesh", shaders::kMeshVertex, shaders::kMeshFragment, error);
    blob_program_ =
        program(target, "blob shadow", shaders::kMeshVertex, shaders::kBlobFragment, error);
    sky_program_ = program(target, "sky", shaders::kSkyVertex, shaders::kSkyFragment, error);
    trail_program_ =
        program(target, "trail", shaders::kTrailVertex, shaders::kTrailFragment, error);
    text_program_ = program(target, "world text", shaders::kWorldTextVertex,
                            shaders::kWorldTextFragment, error);
    if (!mesh_program_ || !blob_program_ || !sky_program_ || !trail_program_ || !text_program_)
        return false;

    // A uniform that a program lacks gets location -1, which glUniform calls silently ignore, so
    // set_common() can serve different programs with one struct.
    auto common = [](const gl::Program& p) {
        return Common{glGetUniformLocation(p.id(), "u_view_projection"),
                      glGetUniformLocation(p.id(), "u_camera"),
                      glGetUniformLocation(p.id(), "u_view_forward"),
                      glGetUniformLocation(p.id(), "u_fog"),
                      glGetUniformLocation(p.id(), "u_fog_color")};
    };
    mesh_common_ = common(mesh_program_);
    mesh_ambient_ = glGetUniformLocation(mesh_program_.id(), "u_ambient");
    mesh_to_light_ = glGetUniformLocation(mesh_program_.id(), "u_to_light");
    mesh_light_color_ = glGetUniformLocation(mesh_program_.id(), "u_light_color");
    mesh_lit_ = glGetUniformLocation(mesh_program_.id(), "u_lit");
    blob_common_ = common(blob_program_);
    sky_inverse_ = glGetUniformLocation(sky_program_.id(), "u_inverse_view_projection");
    sky_top_ = glGetUniformLocation(sky_program_.id(), "u_top");
    sky_bottom_ = glGetUniformLocation(sky_program_.id(), "u_bottom");
    trail_common_ = common(trail_program_);
    text_common_ = common(text_program_);
    text_edge_ = glGetUniformLocation(text_program_.id(), "u_edge");
    // glUniform writes to the current program, and the values stay with it. The texture unit and
    // edge value are therefore set once here and not per draw.
    glUseProgram(text_program_.id());
    glUniform1i(glGetUniformLocation(text_program_.id(), "u_atlas"), 0);
    glUniform1f(text_edge_, Font::edge_value());

    // The sky reads no vertex attributes, but a core profile still refuses to draw without a
    // vertex array bound.
    empty_vao_ = gl::VertexArray::make();
    // Must exist before the first resident() call, which points the instance attributes of new
    // meshes at it.
    instance_buffer_ = gl::Buffer::make();

    trail_vao_ = gl::VertexArray::make();
    trail_vertices_ = gl::Buffer::make();
    trail_indices_ = gl::Buffer::make();
    // The index buffer binding belongs to the vertex array, so with this bound first,
    // draw_trails() only has to bind the array to get its indices.
    glBindVertexArray(trail_vao_.id());
    glBindBuffer(GL_ARRAY_BUFFER, trail_vertices_.id());
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, trail_indices_.id());
    float_attribute(0, 3, sizeof(TrailVertex), offsetof(TrailVertex, position));
    float_attribute(1, 4, sizeof(TrailVertex), offsetof(TrailVertex, color));

    text_vao_ = gl::VertexArray::make();
    text_vertices_ = gl::Buffer::make();
    text_indices_ = gl::Buffer::make();
    glBindVertexArray(text_vao_.id());
    glBindBuffer(GL_ARRAY_BUFFER, text_vertices_.id());
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, text_indices_.id());
    float_attribute(0, 3, sizeof(TextVertex), offsetof(TextVertex, x));
    float_attribute(1, 2, sizeof(TextVertex), offsetof(TextVertex, u));
    float_attribute(2, 4, sizeof(TextVertex), offsetof(TextVertex, r));
    float_attribute(3, 4, sizeof(TextVertex), offsetof(TextVertex, or_));
    float_attribute(4, 1, sizeof(TextVertex), offsetof(TextVertex, outline));
    // Unbound so that a later index buffer bind can't replace the one stored in the text array.
    glBindVertexArray(0);

    // GL error flags stick until read, so this can also report an error raised before init(), such
    // as one from the atlas upload.
    if (GLenum e = gl::take_error(); e != GL_NO_ERROR) {
        if (error)
            *error = "OpenGL error " + std::to_string(e) + " while setting up the scene pass";
        return false;
    }
    return true;
}

// Returns the GPU copy of a mesh, building it on first use and uploading again when the version
// differs. It may leave other arrays and buffers bound, so callers bind their own afterwards. The
// map owns each entry through a pointer, so the reference survives a rehash and is good until
// eviction.
ScenePass::GpuMesh& ScenePass::resident(const Mesh& mesh) {
    // Indexing inserts an empty slot for an unknown id, so a null slot means the mesh is new.
    std::unique_ptr<GpuMesh>& slot = meshes_[mesh.id()];
    bool fresh = !slot;
    if (fresh) {
        slot = std::make_unique<GpuMesh>();
        slot->vao = gl::VertexArray::make();
        slot->vertices = gl::Buffer::make();
        slot->indices = gl::Buffer::make();
        glBindVertexArray(slot->vao.id());
        glBindBuffer(GL_ARRAY_BUFFER, slot->vertices.id());
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, slot->indices.id());
        float_attribute(0, 3, sizeof(MeshVertex), offsetof(MeshVertex, position));
        float_attribute(1, 3, sizeof(MeshVertex), offsetof(MeshVertex, normal));
        float_attribute(2, 2, sizeof(MeshVertex), offsetof(MeshVertex, uv));
        glBindBuffer(GL_ARRAY_BUFFER, instance_buffer_.id());
        // Locations 3 to 6 take the four vec4s of the model matrix and 7 the colour. An Instance
        // is 20 floats, 80 bytes, so the colour (k = 4) starts at byte 64.
        for (GLuint k = 0; k < 5; ++k) {
            glEnableVertexAttribArray(3 + k);
            glVertexAttribPointer(3 + k, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                                  offset(k * 4 * sizeof(float)));
            // Advances once per instance instead of once per vertex.
            glVertexAttribDivisor(3 + k, 1);
        }
    }
    GpuMesh& g = *slot;
    if (fresh || g.version != mesh.version()) {
        // The array must be bound before the index upload, because GL_ELEMENT_ARRAY_BUFFER refers
        // to the index buffer of the bound array.
        glBindVertexArray(g.vao.id());
        glBindBuffer(GL_ARRAY_BUFFER, g.vertices.id());
        glBufferData(GL_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(MeshVertex)),
                     mesh.vertices.data(), GL_STATIC_DRAW);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(std::uint32_t)),
                     mesh.indices.data(), GL_STATIC_DRAW);
        g.index_count = static_cast<GLsizei>(mesh.indices.size());
        g.version = mesh.version();
    }
    g.last_used = frame_;
    return g;
}

void ScenePass::evict_unused() {
    // Erasing an entry deletes its GL objects, so the context must be current. The test is strict
    // and runs on every 60th count: a mesh last drawn at 240 survives the check at 540 (difference
    // 300) and goes at 600 (360).
    std::erase_if(meshes_, [&](const auto& entry) {
        return frame_ - entry.second->last_used > kEvictAfterFrames;
    });
}

// Writes to the current program, so glUseProgram must come first with the program that c was
// looked up from.
void ScenePass::set_common(const Common& c, const DrawList& list, const Mat4& vp) {
    const SceneLighting& look = list.look;
    glUniformMatrix4fv(c.view_projection, 1, GL_FALSE, vp.data());
    Vec3 eye = list.camera.position;
    glUniform3f(c.camera, eye.x, eye.y, eye.z);
    Vec3 ahead = list.camera.forward;
    glUniform3f(c.view_forward, ahead.x, ahead.y, ahead.z);
    // The third component is an on/off switch for the fog, not a distance.
    glUniform3f(c.fog, look.fog_start, look.fog_end, look.fog ? 1.0f : 0.0f);
    glUniform3f(c.fog_color, look.fog_color.r, look.fog_color.g, look.fog_color.b);
}

void ScenePass::draw(const DrawList& list, Vec2 pixel_size, FrameStats& stats) {
    // Counts calls of draw(), one per camera, so with two cameras it advances by two per rendered
    // frame.
    ++frame_;
    if (frame_ % 60 == 0) evict_unused();
    glViewport(0, 0, static_cast<GLsizei>(pixel_size.x), static_cast<GLsizei>(pixel_size.y));
    // Scissor and write masks also limit glClear, so they are reset before the clear below. A
    // depth mask left off would keep the old depth values.
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);

    const CameraView& cam = list.camera;
    switch (cam.clear) {
        case Camera::Clear::Sky:
            glClear(GL_DEPTH_BUFFER_BIT);  // the sky itself comes after the opaque meshes
            break;
        case Camera::Clear::SolidColor:
            glClearColor(cam.background.r, cam.background.g, cam.background.b, cam.background.a);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            break;
        case Camera::Clear::DepthOnly:
            glClear(GL_DEPTH_BUFFER_BIT);
            break;
        case Camera::Clear::Nothing:
            break;
    }

    Mat4 vp = cam.projection * cam.view;
    // Every instance of the frame goes up in one buffer; batches point into it.
    instances_.resize(list.items.size());
    // Instances keep the order of list.items, so batch.first serves as an index into this buffer
    // as well.
    for (std::size_t i = 0; i < list.items.size(); ++i) {
        const DrawItem& item = list.items[i];
        std::memcpy(instances_[i].model, item.model.data(), sizeof instances_[i].model);
        instances_[i].color[0] = item.color.r;
        instances_[i].color[1] = item.color.g;
        instances_[i].color[2] = item.color.b;
        instances_[i].color[3] = item.color.a;
    }
    // Uploaded once, before the first batch; the three draw_batches() calls below all read from
    // it.
    gl::upload(GL_ARRAY_BUFFER, instance_buffer_, instances_.data(),
               instances_.size() * sizeof(Instance), instance_capacity_);

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);  // meshes wind clockwise seen from outside
    glDisable(GL_BLEND);
    // Opaque meshes go first and write depth, so the sky and the blended steps are rejected
    // wherever a mesh covers them.
    draw_batches(list, RenderPass::Opaque, vp, stats);
    if (cam.clear == Camera::Clear::Sky) {
        draw_sky(list);
        ++stats.draw_calls;
    }

    // Blended geometry still tests against opaque depth but writes none, so one see-through
    // surface can't cut out another drawn later. draw_sky() runs only for a Sky clear and changes
    // some of this state, so it is set in full here.
    glDepthMask(GL_FALSE);
    blend_premultiplied();
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pulls shadows slightly towards the eye. Lying on the same plane as the ground, they would
    // otherwise fail GL_LESS or flicker.
    glPolygonOffset(-1.0f, -1.0f);
    draw_batches(list, RenderPass::Shadow, vp, stats);
    glDisable(GL_POLYGON_OFFSET_FILL);

    glEnable(GL_CULL_FACE);
    draw_batches(list, RenderPass::Transparent, vp, stats);
    // Trails and text are drawn without culling, so they show from both sides.
    glDisable(GL_CULL_FACE);
    draw_trails(list, vp, stats);
    draw_texts(list, vp, stats);

    // Code drawing next finds depth writes on, and depth test, blending and culling off.
    glDepthMask(GL_TRUE);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
}

// Fills the background with a single triangle, handing the shader the inverse matrix to turn
// screen positions into view directions. It leaves depth writes, blending and culling off, and the
// caller counts the draw call.
void ScenePass::draw_sky(const DrawList& list) {
    const CameraView& cam = list.camera;
    // Directions only: the view without its translation.
    Mat4 view = cam.view;
    // Column 3 holds the translation. With it zeroed, the sky turns with the camera but doesn't
    // shift as the camera moves.
    view.at(0, 3) = view.at(1, 3) = view.at(2, 3) = 0.0f;
    Mat4 inverse = (cam.projection * view).inverse();
    glEnable(GL_DEPTH_TEST);
    // The depth buffer is cleared to 1, so a sky at exactly that depth would fail GL_LESS
    // everywhere. The usual test is restored after the draw.
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glUseProgram(sky_program_.id());
    glUniformMatrix4fv(sky_inverse_, 1, GL_FALSE, inverse.data());
    const Color& top = list.look.sky_top;
    const Color& bottom = list.look.sky_bottom;
    glUniform3f(sky_top_, top.r, top.g, top.b);
    glUniform3f(sky_bottom_, bottom.r, bottom.g, bottom.b);
    glBindVertexArray(empty_vao_.id());
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glDepthFunc(GL_LESS);
}

// Draws the batches of one pass in list order, one instanced call each. Batches without a mesh are
// skipped.
void ScenePass::draw_batches(const DrawList& list, RenderPass pass, const Mat4& vp,
                             FrameStats& stats) {
    // Starting from 0 makes the first batch select its program and send all its uniforms, even if
    // that program is still current from an earlier pass or camera. Later batches send them only
    // when the program changes.
    GLuint bound = 0;
    for (const DrawBatch& batch : list.batches) {
        if (batch.pass != pass || !batch.mesh) continue;
        bool blob = batch.shader == ShaderKind::Blob;
        GLuint wanted = blob ? blob_program_.id() : mesh_program_.id();
        if (wanted != bound) {
            glUseProgram(wanted);
            bound = wanted;
            if (blob) {
                set_common(blob_common_, list, vp);
            } else {
                set_common(mesh_common_, list, vp);
                const SceneLighting& look = list.look;
                glUniform3f(mesh_ambient_, look.ambient.r, look.ambient.g, look.ambient.b);
                // The light direction points the way the light travels and the shader gets the
                // opposite: light falling along (0, -1, 0) is sent as (0, 1, 0).
                Vec3 to_light = -look.light_direction;
                glUniform3f(mesh_to_light_, to_light.x, to_light.y, to_light.z);
                // Without a light, black is sent, so a colour left from an earlier camera can't
                // linger in the program.
                Color lc = look.has_light ? look.light_color : Color{0, 0, 0, 1};
                glUniform3f(mesh_light_color_, lc.r, lc.g, lc.b);
            }
        }
        // Lit and unlit batches share a program, so this can change without a program switch and
        // is set for each mesh batch.
        if (!blob) glUniform1f(mesh_lit_, batch.shader == ShaderKind::Unlit ? 0.0f : 1.0f);
        // Has to come before the binds below, since building or refreshing a mesh changes both the
        // bound array and the bound buffer.
        GpuMesh& g = resident(*batch.mesh);
        glBindVertexArray(g.vao.id());
        glBindBuffer(GL_ARRAY_BUFFER, instance_buffer_.id());
        // The draw call always starts at instance 0, so the attributes are moved to the batch's
        // first instance instead. With first = 3 the base is 240 bytes, and the colour is read
        // from 304.
        std::size_t base = static_cast<std::size_t>(batch.first) * sizeof(Instance);
        for (GLuint k = 0; k < 5; ++k)
            glVertexAttribPointer(3 + k, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                                  offset(base + k * 4 * sizeof(float)));
        glDrawElementsInstanced(GL_TRIANGLES, g.index_count, GL_UNSIGNED_INT, nullptr,
                                static_cast<GLsizei>(batch.count));
        ++stats.draw_calls;
        stats.instances += static_cast<int>(batch.count);
        // Three indices make a triangle: 2 instances of a 36-index mesh count as 24.
        stats.triangles += static_cast<int>(batch.count) * g.index_count / 3;
    }
}

void ScenePass::draw_trails(const DrawList& list, const Mat4& vp, FrameStats& stats) {
    const TrailGeometry& t = list.trails;
    if (t.indices.empty()) return;
    glUseProgram(trail_program_.id());
    set_common(trail_common_, list, vp);
    // Bound before the uploads, because binding an index buffer changes whichever vertex array is
    // current.
    glBindVertexArray(trail_vao_.id());
    gl::upload(GL_ARRAY_BUFFER, trail_vertices_, t.vertices.data(),
               t.vertices.size() * sizeof(TrailVertex), trail_vertex_capacity_);
    gl::upload(GL_ELEMENT_ARRAY_BUFFER, trail_indices_, t.indices.data(),
               t.indices.size() * sizeof(std::uint32_t), trail_index_capacity_);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(t.indices.size()), GL_UNSIGNED_INT, nullptr);
    ++stats.draw_calls;
    stats.triangles += static_cast<int>(t.indices.size() / 3);
}

// Gathers the glyphs of all texts into one vertex and index list and draws them with a single
// call. Positions are transformed to world space here, and colours and outline travel in each
// vertex, so texts with different settings can share that call.
void ScenePass::draw_texts(const DrawList& list, const Mat4& vp, FrameStats& stats) {
    if (list.texts.empty() || !font_) return;
    text_scratch_.clear();
    text_index_scratch_.clear();
    for (const WorldText& t : list.texts) {
        layout_world_text(*font_, t, block_);
        float outline = t.outline_width / Font::em_per_unit();
        for (const PlacedGlyph& g : block_.glyphs) {
            // Index of this glyph's first corner. The four corners go round the quad and are split
            // into two triangles: the second glyph has base 4 and gets 4, 5, 6 and 4, 6, 7.
            auto base = static_cast<std::uint32_t>(text_scratch_.size());
            auto corner = [&](float x, float y, float u, float v) {
                Vec3 p = t.model.transform_point({x, y, 0.0f});
                text_scratch_.push_back({p.x, p.y, p.z, u, v, t.color.r, t.color.g, t.color.b,
                                         t.color.a, t.outline_color.r, t.outline_color.g,
                                         t.outline_color.b, t.outline_color.a, outline});
            };
            corner(g.min.x, g.min.y, g.uv_min.x, g.uv_min.y);
            corner(g.min.x, g.max.y, g.uv_min.x, g.uv_max.y);
            corner(g.max.x, g.max.y, g.uv_max.x, g.uv_max.y);
            corner(g.max.x, g.min.y, g.uv_max.x, g.uv_min.y);
            text_index_scratch_.insert(text_index_scratch_.end(),
                                       {base, base + 1, base + 2, base, base + 2, base + 3});
        }
    }
    // Texts may be present and still place no glyphs, for instance when they are empty.
    if (text_index_scratch_.empty()) return;
    glUseProgram(text_program_.id());
    set_common(text_common_, list, vp);
    // The sampler reads unit 0, which other drawing may have bound to another texture since the
    // last call.
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, atlas_);
    glBindVertexArray(text_vao_.id());
    gl::upload(GL_ARRAY_BUFFER, text_vertices_, text_scratch_.data(),
               text_scratch_.size() * sizeof(TextVertex), text_vertex_capacity_);
    gl::upload(GL_ELEMENT_ARRAY_BUFFER, text_indices_, text_index_scratch_.data(),
               text_index_scratch_.size() * sizeof(std::uint32_t), text_index_capacity_);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(text_index_scratch_.size()), GL_UNSIGNED_INT,
                   nullptr);
    ++stats.draw_calls;
    // Six indices per glyph, two triangles of three.
    stats.world_glyphs += static_cast<int>(text_index_scratch_.size() / 6);
}

}  // namespace rt

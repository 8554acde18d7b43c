/*
 * Converts a draw list into indexed triangles and draws them in list order. Quads and glyphs are
 * appended to one shared batch, which is uploaded, drawn and emptied whenever the clip index
 * changes and once more at the end. The setup must have succeeded before drawing, because the
 * batch relies on its program, vertex array and buffers. The program and vertex array are bound
 * once per list, so a flush works only inside that pass.
 */
#include "platform/video/UiPass.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace rt {

namespace {

// Shares the kind slot with the UiShape values written by add_quad, so it must differ from each of
// them and agree with the shader.
constexpr float kGlyphKind = 3.0f;

struct Frame {
    Vec2 origin;  // bottom-left corner
    Vec2 x_axis;  // unit vector along the bottom edge
    Vec2 y_axis;  // unit vector along the left edge
    Vec2 size;
};

// Reads corner 0 as the origin, 1 as the end of the left edge and 3 as the end of the bottom edge;
// corner 2 is not read. A side of almost no length still gets a direction, so text anchored to a
// point can be laid out.
Frame frame_of(const std::array<Vec2, 4>& c) {
    Vec2 ex = c[3] - c[0];
    Vec2 ey = c[1] - c[0];
    float w = ex.length(), h = ey.length();
    Vec2 ux = w > 1e-4f ? ex * (1.0f / w) : Vec2{1, 0};
    Vec2 uy = h > 1e-4f ? ey * (1.0f / h) : Vec2{-ux.y, ux.x};
    return {c[0], ux, uy, {w, h}};
}

Vec2 at(const Frame& f, float x, float y) {
    return f.origin + f.x_axis * x + f.y_axis * y;
}

}  // namespace

bool UiPass::init(ShaderTarget target, std::shared_ptr<const Font> font, GLuint atlas,
                  std::string* error) {
    font_ = std::move(font);
    atlas_ = atlas;
    program_ = gl::build_program(
        "ui", shader_source(target, ShaderStage::Vertex, shaders::kUiVertex),
        shader_source(target, ShaderStage::Fragment, shaders::kUiFragment), error);
    if (!program_) return false;
    screen_ = glGetUniformLocation(program_.id(), "u_screen");
    // glUniform calls act on the program in use, so it is bound first. Sampler unit 0 matches
    // GL_TEXTURE0 in draw.
    glUseProgram(program_.id());
    glUniform1i(glGetUniformLocation(program_.id(), "u_atlas"), 0);
    glUniform1f(glGetUniformLocation(program_.id(), "u_edge"), Font::edge_value());

    vao_ = gl::VertexArray::make();
    vertices_ = gl::Buffer::make();
    indices_ = gl::Buffer::make();
    glBindVertexArray(vao_.id());
    glBindBuffer(GL_ARRAY_BUFFER, vertices_.id());
    // The vertex array remembers this index buffer binding, so it has to be bound while the vertex
    // array is.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_.id());
    // Each attribute reads consecutive floats from the named field onward, for example kind,
    // radius, outline and unused for attribute 4. Reordering Vertex therefore changes what the
    // shader receives.
    auto attribute = [](GLuint index, GLint count, std::size_t at) {
        glEnableVertexAttribArray(index);
        glVertexAttribPointer(index, count, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                              reinterpret_cast<const void*>(at));
    };
    attribute(0, 2, offsetof(Vertex, x));
    attribute(1, 2, offsetof(Vertex, lx));
    attribute(2, 4, offsetof(Vertex, r));
    attribute(3, 4, offsetof(Vertex, or_));
    attribute(4, 4, offsetof(Vertex, kind));
    attribute(5, 2, offsetof(Vertex, hx));
    attribute(6, 3, offsetof(Vertex, fill_method));
    glBindVertexArray(0);
    if (GLenum e = gl::take_error(); e != GL_NO_ERROR) {
        if (error) *error = "OpenGL error " + std::to_string(e) + " while setting up the UI pass";
        return false;
    }
    return true;
}

void UiPass::add_quad(const UiQuad& q) {
    Frame f = frame_of(q.corners);
    Vec2 half = f.size * 0.5f;
    if (half.x <= 0.0f || half.y <= 0.0f || q.color.a <= 0.0f) return;
    if (q.fill.method != FillMethod::None && q.fill.amount <= 0.0f) return;
    float kind = static_cast<float>(q.shape);
    float radius = q.shape == UiShape::RoundedRect ? std::max(q.corner_radius, 0.0f) : 0.0f;
    // One pixel of margin all round, so the shape's edge blends on both of its sides.
    constexpr float kPad = 1.0f;
    // Only the drawn area grows: a 40 by 20 quad is drawn 42 by 22, while its vertices still carry
    // the half size 20 by 10 for the shader.
    Vec2 reach{half.x + kPad, half.y + kPad};
    Vec2 centre = at(f, half.x, half.y);
    auto base = static_cast<std::uint32_t>(batch_.size());
    const Vec2 local[4] = {
        {-reach.x, -reach.y}, {-reach.x, reach.y}, {reach.x, reach.y}, {reach.x, -reach.y}};
    for (const Vec2& l : local) {
        Vec2 p = centre + f.x_axis * l.x + f.y_axis * l.y;
        // Values follow the field order of Vertex. The four zeros after the fill colour are the
        // glyph outline colour, which a quad does not use.
        batch_.push_back({p.x,
                          p.y,
                          l.x,
                          l.y,
                          q.color.r,
                          q.color.g,
                          q.color.b,
                          q.color.a,
                          0,
                          0,
                          0,
                          0,
                          kind,
                          radius,
                          std::max(q.outline_width, 0.0f),
                          0,
                          half.x,
                          half.y,
                          static_cast<float>(q.fill.method),
                          static_cast<float>(q.fill.origin),
                          std::clamp(q.fill.amount, 0.0f, 1.0f)});
    }
    // Two triangles share the diagonal from the first to the third corner. With base 8 the indices
    // are 8, 9, 10 and 8, 10, 11.
    batch_indices_.insert(batch_indices_.end(),
                          {base, base + 1, base + 2, base, base + 2, base + 3});
}

void UiPass::add_text(const UiText& t) {
    if (t.text.empty() || !font_ || t.color.a <= 0.0f) return;
    Frame f = frame_of(t.corners);
    TextStyle style;
    style.size = t.font_size;
    style.anchor = t.alignment;
    style.wrap = t.wrap;
    style.bold = t.bold;
    style.auto_size = t.auto_size;
    style.min_size = t.min_size;
    style.max_size = t.max_size;
    // block_ is a member so that its glyph storage is reused from one text to the next.
    layout_text(*font_, t.text, f.size, style, block_);
    // Leaves before the division by size below. The outline width goes from pixels to ems and then
    // to distance units: 2 pixels at size 40 are 0.05 em.
    if (block_.size <= 0.0f) return;
    // The distance range around each outline limits how wide an outline can be.
    float outline = t.outline_width > 0.0f && t.outline_color.a > 0.0f
                        ? std::min(t.outline_width / block_.size / Font::em_per_unit(), 0.45f)
                        : 0.0f;
    const Color& c = t.color;
    const Color& o = t.outline_color;
    for (const PlacedGlyph& g : block_.glyphs) {
        auto base = static_cast<std::uint32_t>(batch_.size());
        // Glyph vertices carry atlas coordinates where quads carry local positions. Mapping
        // through the frame lets text turn with its rectangle.
        auto corner = [&](float x, float y, float u, float v) {
            Vec2 p = at(f, x, y);
            batch_.push_back({p.x, p.y,        u,       v, c.r, c.g, c.b, c.a, o.r, o.g, o.b,
                              o.a, kGlyphKind, outline, 0, 0,   0,   0,   0,   0,   1});
        };
        corner(g.min.x, g.min.y, g.uv_min.x, g.uv_min.y);
        corner(g.min.x, g.max.y, g.uv_min.x, g.uv_max.y);
        corner(g.max.x, g.max.y, g.uv_max.x, g.uv_max.y);
        corner(g.max.x, g.min.y, g.uv_max.x, g.uv_min.y);
        batch_indices_.insert(batch_indices_.end(),
                              {base, base + 1, base + 2, base, base + 2, base + 3});
    }
}

void UiPass::flush(int clip, const UiDrawList& list, Vec2 pixel_size, FrameStats& stats) {
    if (batch_indices_.empty()) return;
    // An index outside the list, -1 included, means unclipped.
    if (clip >= 0 && clip < static_cast<int>(list.clips.size())) {
        const Rect& r = list.clips[static_cast<std::size_t>(clip)];
        glEnable(GL_SCISSOR_TEST);
        // Rounds outward so that partly covered pixels stay visible: x 10.4 with width 5.2 becomes
        // 10 to 16. The clamp to 0 matters because glScissor rejects negative sizes.
        GLint x = static_cast<GLint>(std::floor(r.x));
        GLint y = static_cast<GLint>(std::floor(r.y));
        glScissor(x, y, std::max(0, static_cast<GLint>(std::ceil(r.x + r.width)) - x),
                  std::max(0, static_cast<GLint>(std::ceil(r.y + r.height)) - y));
    } else {
        glDisable(GL_SCISSOR_TEST);
    }
    glUniform2f(screen_, pixel_size.x, pixel_size.y);
    gl::upload(GL_ARRAY_BUFFER, vertices_, batch_.data(), batch_.size() * sizeof(Vertex),
               vertex_capacity_);
    gl::upload(GL_ELEMENT_ARRAY_BUFFER, indices_, batch_indices_.data(),
               batch_indices_.size() * sizeof(std::uint32_t), index_capacity_);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch_indices_.size()), GL_UNSIGNED_INT,
                   nullptr);
    ++stats.draw_calls;
    // Emptying both together makes the next base start at 0 again, matching the next upload.
    batch_.clear();
    batch_indices_.clear();
}

void UiPass::draw(const UiDrawList& list, Vec2 pixel_size, FrameStats& stats) {
    if (list.order.empty()) return;
    glViewport(0, 0, static_cast<GLsizei>(pixel_size.x), static_cast<GLsizei>(pixel_size.y));
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // The source factor is one, so the shader's colour must already be multiplied by its alpha.
    glBlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(program_.id());
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, atlas_);
    glBindVertexArray(vao_.id());

    int current = -1;
    bool started = false;
    for (const UiDrawItem& item : list.order) {
        int clip = -1;
        if (item.kind == UiDrawItem::Kind::Quad) {
            if (item.index >= list.quads.size()) continue;
            clip = list.quads[item.index].clip;
        } else {
            if (item.index >= list.texts.size()) continue;
            clip = list.texts[item.index].clip;
        }
        // Queued items are drawn under their own clip before the new one takes over. Clips 0, 0,
        // 1, 0 need three flushes, since merging the last with the first would change the painting
        // order.
        if (started && clip != current) flush(current, list, pixel_size, stats);
        current = clip;
        started = true;
        if (item.kind == UiDrawItem::Kind::Quad) {
            add_quad(list.quads[item.index]);
            ++stats.ui_quads;
        } else {
            // A glyph adds six indices, so growth of 18 counts as three glyphs and a skipped text
            // as none.
            std::size_t before = batch_indices_.size();
            add_text(list.texts[item.index]);
            stats.ui_glyphs += static_cast<int>((batch_indices_.size() - before) / 6);
        }
    }
    flush(current, list, pixel_size, stats);

    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    // Depth writes must come back on, because the mask also blocks clearing the depth buffer.
    // Depth testing and culling stay off for whatever draws next.
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
}

}  // namespace rt

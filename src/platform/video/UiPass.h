#pragma once
// Draws a UiDrawList over the frame, depth off, back to front: quads as distance-field
// rounded rectangles and circles (crisp at any size), texts from the font's distance-field
// atlas. Quads and glyphs share one shader, so the whole list is one draw call per change
// of clip rectangle.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/UiDrawList.h"
#include "platform/video/FrameStats.h"
#include "platform/video/GlObjects.h"
#include "platform/video/ShaderSource.h"
#include "platform/video/TextLayout.h"

namespace rt {

class UiPass {
public:
    bool init(ShaderTarget target, std::shared_ptr<const Font> font, GLuint atlas,
              std::string* error);
    void draw(const UiDrawList& list, Vec2 pixel_size, FrameStats& stats);

private:
    struct Vertex {
        float x, y;             // screen pixels
        float lx, ly;           // shape-local pixels from its centre, or glyph atlas uv
        float r, g, b, a;       // fill colour
        float or_, og, ob, oa;  // glyph outline colour
        float kind, radius, outline, unused;
        float hx, hy;  // half size in pixels
        float fill_method, fill_origin, fill_amount;
    };

    void add_quad(const UiQuad& q);
    void add_text(const UiText& t);
    void flush(int clip, const UiDrawList& list, Vec2 pixel_size, FrameStats& stats);

    std::shared_ptr<const Font> font_;
    GLuint atlas_ = 0;
    gl::Program program_;
    GLint screen_ = -1;
    gl::VertexArray vao_;
    gl::Buffer vertices_, indices_;
    std::size_t vertex_capacity_ = 0, index_capacity_ = 0;
    std::vector<Vertex> batch_;
    std::vector<std::uint32_t> batch_indices_;
    TextBlock block_;
};

}  // namespace rt

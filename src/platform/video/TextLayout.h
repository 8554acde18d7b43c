#pragma once
// Measuring and laying out text with the Font: alignment in a rectangle (nine anchors),
// wrapping at spaces, and auto size (the largest size in a range that fits). Plain data,
// no GL: the UI pass and world text draw the result; tests read it.

#include <string_view>
#include <vector>

#include "platform/base/Math.h"
#include "platform/ui/UiDrawList.h"
#include "platform/video/Font.h"

namespace rt {

struct TextStyle {
    float size = 36.0f;  // em size, in the rectangle's units
    TextAnchor anchor = TextAnchor::MiddleCenter;
    bool wrap = false;
    bool bold = false;
    bool auto_size = false;  // then size is ignored for the largest in [min, max] that fits
    float min_size = 10.0f;
    float max_size = 72.0f;
};

// A glyph's quad in the rectangle's space (origin bottom-left, y up) and its atlas corners.
struct PlacedGlyph {
    Vec2 min;
    Vec2 max;
    Vec2 uv_min;  // at min (bottom-left)
    Vec2 uv_max;  // at max (top-right)
};

struct TextBlock {
    std::vector<PlacedGlyph> glyphs;
    float size = 0.0f;  // em size used
    Vec2 extent;        // widest line, height of all lines
    int lines = 0;
    bool fits = true;  // within the rectangle
};

// Width of the widest line and height of the lines, at an em size; wraps at wrap_width
// when it is above 0. An empty text is one line tall and zero wide.
Vec2 measure_text(const Font& font, std::string_view text, float size, FontFace face,
                  float wrap_width = 0.0f);

struct WorldText;
// A world text's glyphs as the scene pass draws them, in the label's own units: around the
// label's origin, or inside its rectangle (with auto size when asked) when it has one.
void layout_world_text(const Font& font, const WorldText& text, TextBlock& out);

// Lays the text out in a rectangle of rect_size. A rectangle of zero size is a point: the
// text stands around it as the anchor says (MiddleCenter centres it on the point).
void layout_text(const Font& font, std::string_view text, Vec2 rect_size, const TextStyle& style,
                 TextBlock& out);

}  // namespace rt

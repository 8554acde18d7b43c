#pragma once
// One TrueType face rasterised at a few pixel heights into a single coverage bitmap, with
// the layout needed to draw strings from it. No GL here, so text metrics work headless.

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/Math.h"

namespace rt {

enum class TextAlign { Left, Center, Right };

// Pixel rectangle (y down) and the matching atlas rectangle in [0, 1] texture coordinates.
struct GlyphQuad {
    Vec2 top_left;
    Vec2 bottom_right;
    Vec2 uv_top_left;
    Vec2 uv_bottom_right;
};

class FontAtlas {
public:
    // Printable ASCII; any other code point is drawn as '?'.
    static constexpr int kFirstChar = 32;
    static constexpr int kLastChar = 126;
    static constexpr int kCharCount = kLastChar - kFirstChar + 1;

    // nullptr plus a reason in *error when the file is missing or not a usable font.
    static std::unique_ptr<FontAtlas> load(const std::filesystem::path& file, std::string* error);

    // Text box of the string: widest line by (pixel_height + line advance per '\n').
    Vec2 measure(float pixel_height, std::string_view utf8) const;
    // Appends glyph quads. anchor.y is the top of the first line; anchor.x is the left edge,
    // centre or right edge of every line, depending on align.
    void layout(Vec2 anchor, float pixel_height, std::string_view utf8, TextAlign align,
                std::vector<GlyphQuad>& out) const;

    int width() const { return width_; }
    int height() const { return height_; }
    // One byte of coverage per texel, rows top to bottom.
    const std::vector<std::uint8_t>& coverage() const { return coverage_; }

private:
    struct Glyph {
        // Bitmap box relative to the pen on the baseline, in the face's own pixels.
        float x0, y0, x1, y1;
        float u0, v0, u1, v1;
    };
    struct Face {
        float pixel_height = 0.0f;
        std::array<Glyph, kCharCount> glyphs{};
    };

    FontAtlas() = default;
    const Face& face_for(float pixel_height) const;
    float line_width(float pixel_height, const std::vector<int>& chars) const;

    // Metrics below are for a pixel height of 1 and scale linearly.
    float ascent_ = 0.0f;
    float line_advance_ = 0.0f;
    std::array<float, kCharCount> advances_{};
    std::vector<float> kerning_;  // kCharCount x kCharCount, [left * kCharCount + right]

    std::vector<Face> faces_;  // ascending pixel height
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint8_t> coverage_;
};

}  // namespace rt

/*
 * Rasterises the printable ASCII characters of one TrueType file at several pixel heights into a
 * single coverage bitmap, then measures strings and lays them out as textured quads. Loading
 * stores advances and kerning once, for a height of 1, and a glyph table for each baked height.
 * Measuring and layout split text into lines and compute widths with the same helpers, so the box
 * and the quads agree. Characters travel as atlas indices, counted from the first printable one,
 * not as character codes.
 */
#include "platform/video/FontAtlas.h"

#include <stb/stb_truetype.h>

#include <algorithm>
#include <cmath>

#include "platform/base/Files.h"

namespace rt {

namespace {

// Text is drawn from the smallest face at least as tall as asked, so it is only ever
// scaled down by a little, which linear filtering handles without visible blur.
constexpr std::array<float, 9> kBakedHeights{12, 16, 20, 24, 32, 40, 48, 64, 96};
constexpr int kAtlasWidth = 1024;
// Limits the bitmap to 1024 x 4096 bytes, 4 MiB; a font that needs more fails to load.
constexpr int kMaxAtlasHeight = 4096;
// An atlas index, 63 - 32 = 31, not the character code.
constexpr int kReplacement = '?' - FontAtlas::kFirstChar;

void set_error(std::string* error, std::string message) {
    if (error) *error = std::move(message);
}

// Returns the code point and advances i; malformed bytes come back one at a time as -1.
int next_code_point(std::string_view s, std::size_t& i) {
    auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char lead = byte(i);
    int length = lead < 0x80           ? 1
                 : (lead >> 5) == 0x6  ? 2
                 : (lead >> 4) == 0xE  ? 3
                 : (lead >> 3) == 0x1E ? 4
                                       : 0;
    if (length == 0 || i + length > s.size()) {
        ++i;
        // -1 lies outside the printable range, so split_lines turns each malformed byte into one
        // '?'.
        return -1;
    }
    int cp = length == 1 ? lead : lead & (0x7F >> length);
    for (int k = 1; k < length; ++k) {
        unsigned char c = byte(i + k);
        if ((c >> 6) != 0x2) {
            ++i;
            return -1;
        }
        cp = (cp << 6) | (c & 0x3F);
    }
    i += length;
    return cp;
}

// Atlas character indices, one vector per line.
std::vector<std::vector<int>> split_lines(std::string_view utf8) {
    // Starts with one line, so empty text still counts as a line and measure() can subtract 1 from
    // the count. Text ending in a newline gets an empty last line.
    std::vector<std::vector<int>> lines(1);
    for (std::size_t i = 0; i < utf8.size();) {
        int cp = next_code_point(utf8, i);
        if (cp == '\n') {
            lines.emplace_back();
        } else if (cp >= FontAtlas::kFirstChar && cp <= FontAtlas::kLastChar) {
            lines.back().push_back(cp - FontAtlas::kFirstChar);
        } else {
            // Tabs and carriage returns end up here too.
            lines.back().push_back(kReplacement);
        }
    }
    return lines;
}

// The share of a line's width that lies left of the anchor.
float align_factor(TextAlign align) {
    switch (align) {
        case TextAlign::Left:
            return 0.0f;
        case TextAlign::Center:
            return 0.5f;
        case TextAlign::Right:
            return 1.0f;
    }
    return 0.0f;
}

}  // namespace

std::unique_ptr<FontAtlas> FontAtlas::load(const std::filesystem::path& file, std::string* error) {
    std::optional<std::string> bytes = read_text_file(file);
    if (!bytes) {
        set_error(error, "cannot read font " + file.string());
        return nullptr;
    }
    // stb_truetype trusts its input, so reject what is obviously not a font before parsing.
    const auto* data = reinterpret_cast<const unsigned char*>(bytes->data());
    stbtt_fontinfo info;
    // The length is tested before the header is read, and a font collection is refused because its
    // first face does not start at offset 0.
    if (bytes->size() < 12 || stbtt_GetFontOffsetForIndex(data, 0) != 0 ||
        !stbtt_InitFont(&info, data, 0)) {
        set_error(error, "not a TrueType font: " + file.string());
        return nullptr;
    }

    std::unique_ptr<FontAtlas> atlas(new FontAtlas());
    int ascent = 0, descent = 0, line_gap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &line_gap);
    // Same normalisation as stbtt_ScaleForPixelHeight, which the baking below uses.
    float unit = 1.0f / static_cast<float>(ascent - descent);
    // descent is negative below the baseline, so ascent - descent is the full height. With 1900
    // and -500, unit is 1/2400 and ascent_ about 0.79. A pixel height here thus spans ascent to
    // descent, not the em square.
    atlas->ascent_ = static_cast<float>(ascent) * unit;
    atlas->line_advance_ = static_cast<float>(ascent - descent + line_gap) * unit;
    atlas->kerning_.resize(kCharCount * kCharCount);
    for (int a = 0; a < kCharCount; ++a) {
        int advance = 0, bearing = 0;
        stbtt_GetCodepointHMetrics(&info, a + kFirstChar, &advance, &bearing);
        atlas->advances_[a] = static_cast<float>(advance) * unit;
        for (int b = 0; b < kCharCount; ++b) {
            int kern = stbtt_GetCodepointKernAdvance(&info, a + kFirstChar, b + kFirstChar);
            // Row is the left character, column the right one, the order line_width() and layout()
            // read.
            atlas->kerning_[a * kCharCount + b] = static_cast<float>(kern) * unit;
        }
    }

    std::vector<std::array<stbtt_packedchar, kCharCount>> packed(kBakedHeights.size());
    std::vector<stbtt_pack_range> ranges(kBakedHeights.size());
    for (std::size_t i = 0; i < ranges.size(); ++i) {
        ranges[i] = {};
        ranges[i].font_size = kBakedHeights[i];
        ranges[i].first_unicode_codepoint_in_range = kFirstChar;
        ranges[i].num_chars = kCharCount;
        // The packer writes through these pointers, so packed must keep its size until the faces
        // are built.
        ranges[i].chardata_for_range = packed[i].data();
    }
    // Tries heights 512, 1024, 2048 and 4096. Each attempt starts from a cleared bitmap, because a
    // failed one may have drawn some glyphs already.
    for (int height = 512;; height *= 2) {
        if (height > kMaxAtlasHeight) {
            set_error(error, "font glyphs do not fit an atlas: " + file.string());
            return nullptr;
        }
        atlas->coverage_.assign(static_cast<std::size_t>(kAtlasWidth) * height, 0);
        stbtt_pack_context pack;
        // Stride 0 means tightly packed rows; the padding of 1 keeps filtering from blending
        // neighbouring glyphs.
        if (!stbtt_PackBegin(&pack, atlas->coverage_.data(), kAtlasWidth, height, 0, 1, nullptr)) {
            set_error(error, "cannot start packing font glyphs");
            return nullptr;
        }
        // One texel per pixel, which the whole-pixel placement in layout() relies on.
        stbtt_PackSetOversampling(&pack, 1, 1);
        int fitted =
            stbtt_PackFontRanges(&pack, data, 0, ranges.data(), static_cast<int>(ranges.size()));
        // Runs before the result is looked at, so failed attempts release their packing memory
        // too.
        stbtt_PackEnd(&pack);
        if (fitted) {
            atlas->width_ = kAtlasWidth;
            atlas->height_ = height;
            break;
        }
    }

    // The packer reports texels; dividing needs the height that finally fitted.
    float inv_w = 1.0f / static_cast<float>(atlas->width_);
    float inv_h = 1.0f / static_cast<float>(atlas->height_);
    for (std::size_t i = 0; i < kBakedHeights.size(); ++i) {
        Face face;
        face.pixel_height = kBakedHeights[i];
        for (int c = 0; c < kCharCount; ++c) {
            const stbtt_packedchar& p = packed[i][c];
            face.glyphs[c] = {p.xoff,       p.yoff,       p.xoff2,      p.yoff2,
                              p.x0 * inv_w, p.y0 * inv_h, p.x1 * inv_w, p.y1 * inv_h};
        }
        atlas->faces_.push_back(face);
    }
    return atlas;
}

// Relies on faces_ ascending: 18 picks the 20 face, scaled by 0.9. Above 96 the last face is
// enlarged instead.
const FontAtlas::Face& FontAtlas::face_for(float pixel_height) const {
    for (const Face& face : faces_)
        if (face.pixel_height >= pixel_height) return face;
    return faces_.back();
}

// Sums at height 1 and scales once at the end. Kerning applies between neighbours only, so an
// empty line is 0 wide.
float FontAtlas::line_width(float pixel_height, const std::vector<int>& chars) const {
    float width = 0.0f;
    for (std::size_t i = 0; i < chars.size(); ++i) {
        if (i > 0) width += kerning_[chars[i - 1] * kCharCount + chars[i]];
        width += advances_[chars[i]];
    }
    return width * pixel_height;
}

Vec2 FontAtlas::measure(float pixel_height, std::string_view utf8) const {
    std::vector<std::vector<int>> lines = split_lines(utf8);
    float width = 0.0f;
    for (const std::vector<int>& line : lines)
        width = std::max(width, line_width(pixel_height, line));
    // The last line adds no advance: two lines at height 20 with line_advance_ 1.1 give 20 + 22 =
    // 42. Empty text is 0 wide and one line high.
    float height =
        pixel_height + static_cast<float>(lines.size() - 1) * line_advance_ * pixel_height;
    return {width, height};
}

void FontAtlas::layout(Vec2 anchor, float pixel_height, std::string_view utf8, TextAlign align,
                       std::vector<GlyphQuad>& out) const {
    // Nothing is appended for such sizes; out keeps what it already held.
    if (pixel_height <= 0.0f) return;
    const Face& face = face_for(pixel_height);
    float scale = pixel_height / face.pixel_height;
    std::vector<std::vector<int>> lines = split_lines(utf8);
    for (std::size_t n = 0; n < lines.size(); ++n) {
        const std::vector<int>& line = lines[n];
        // Whole-pixel baselines, and whole-pixel origins for unscaled faces, keep glyphs
        // texel-exact; scaled glyphs keep exact spacing instead, which reads more evenly.
        float baseline =
            std::round(anchor.y + (ascent_ + static_cast<float>(n) * line_advance_) * pixel_height);
        float pen = anchor.x - line_width(pixel_height, line) * align_factor(align);
        for (std::size_t i = 0; i < line.size(); ++i) {
            int c = line[i];
            // Added before the glyph is placed, and not for a line's first character, so kerning
            // does not reach across lines.
            if (i > 0) pen += kerning_[line[i - 1] * kCharCount + c] * pixel_height;
            const Glyph& g = face.glyphs[c];
            // Spaces have an empty box: they make no quad but still move the pen below.
            if (g.x1 > g.x0 && g.y1 > g.y0) {
                float x = pen + g.x0 * scale;
                // The exact comparison works because a baked height divided by itself is exactly
                // 1. Only the quad is rounded, not pen, so rounding errors do not add up along the
                // line.
                Vec2 top_left{scale == 1.0f ? std::round(x) : x,
                              baseline + std::round(g.y0 * scale)};
                Vec2 extent{(g.x1 - g.x0) * scale, (g.y1 - g.y0) * scale};
                out.push_back({top_left, top_left + extent, {g.u0, g.v0}, {g.u1, g.v1}});
            }
            pen += advances_[c] * pixel_height;
        }
    }
}

}  // namespace rt

#pragma once
// The game's typeface, regular and bold, baked once into one signed-distance atlas: every
// glyph stored as its distance to the outline, which draws crisp at any size and gives
// outlines for free. No GL here: measuring and layout work headless.
//
// Sizes are em sizes: a font size of 40 makes the em square 40 pixels (or units) tall.
// The atlas covers Latin-1 and the symbols listed in Font.cpp; anything else draws as '?'.

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace rt {

enum class FontFace : std::uint8_t { Regular = 0, Bold = 1 };

struct Glyph {
    // Quad relative to the pen on the baseline, in ems, y up (bottom-left, top-right).
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    // Atlas rectangle in texture coordinates; v0 is the glyph's top row.
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
    float advance = 0;  // ems
    bool ink = false;   // false for spaces
};

struct FontMetrics {
    float ascent = 0;        // ems above the baseline
    float descent = 0;       // ems below it (positive)
    float line_advance = 0;  // ems from one baseline to the next
};

class Font {
public:
    // Em size the atlas is baked at, and the distance range around each outline, in atlas
    // texels: distances within ±kSpread texels are stored, 1/kSpread of the 0..255 range
    // per texel, with the outline at kOnEdge.
    static constexpr float kBakeEm = 40.0f;
    static constexpr int kSpread = 8;
    static constexpr int kOnEdge = 128;

    // Both faces from their TTF files; nullptr plus a reason in *error when either is
    // missing or not a usable font. Fonts are baked once per process and file pair.
    static std::shared_ptr<const Font> load(const std::filesystem::path& regular,
                                            const std::filesystem::path& bold, std::string* error);
    // The faces under assets_root / "Fonts": DejaVuSans.ttf and DejaVuSans-Bold.ttf.
    static std::shared_ptr<const Font> load_from_assets(const std::filesystem::path& assets_root,
                                                        std::string* error);

    // The glyph of a code point, or of '?' when the face has none.
    const Glyph& glyph(FontFace face, char32_t code_point) const;
    float kerning(FontFace face, char32_t left, char32_t right) const;
    const FontMetrics& metrics(FontFace face) const { return faces_[index(face)].metrics; }
    bool has_glyph(char32_t code_point) const;

    // Distance in ems that one unit of the atlas's 0..1 range stands for.
    static constexpr float em_per_unit() { return 255.0f / (kOnEdge / kSpread) / kBakeEm; }
    // The atlas value of the outline, in 0..1.
    static constexpr float edge_value() { return static_cast<float>(kOnEdge) / 255.0f; }

    int atlas_width() const { return width_; }
    int atlas_height() const { return height_; }
    // One distance byte per texel, rows top to bottom.
    const std::vector<std::uint8_t>& atlas() const { return pixels_; }

private:
    struct Face {
        FontMetrics metrics;
        std::vector<Glyph> glyphs;   // by slot
        std::vector<float> kerning;  // slots x slots, ems
    };

    Font() = default;
    static std::size_t index(FontFace face) { return static_cast<std::size_t>(face); }
    int slot_of(char32_t code_point) const;
    bool bake(const std::array<std::string, 2>& files, std::string* error);

    std::vector<char32_t> code_points_;  // by slot
    std::array<int, 256> latin_slots_{};
    std::unordered_map<char32_t, int> other_slots_;
    int replacement_slot_ = 0;
    std::array<Face, 2> faces_;
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint8_t> pixels_;
};

// Decodes one UTF-8 code point at s[i] and advances i; malformed bytes come back one at a
// time as U+FFFD.
char32_t next_code_point(std::string_view s, std::size_t& i);

}  // namespace rt

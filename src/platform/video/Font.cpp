/*
 * Turns two TrueType files into one distance-field atlas with glyph boxes, advances and kerning
 * for each face, and decodes UTF-8. Loading first looks in a process-wide cache; on a miss, baking
 * gives every supported code point a slot, renders both faces, packs all bitmaps together and only
 * then fills in texture coordinates. Both faces share the slot numbering, so one code point lookup
 * serves either face. Measurements are stored in ems, and callers multiply them by the font size.
 */
#include "platform/video/Font.h"

#include <stb/stb_truetype.h>

#include <algorithm>
#include <map>
#include <optional>
#include <system_error>
#include <tuple>

#include "platform/base/Files.h"

namespace rt {

namespace {

// Symbols the screens may use beyond Latin-1, all present in DejaVu Sans and its bold face.
constexpr char32_t kSymbols[] = {
    0x2013, 0x2014, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2026, 0x2039, 0x203A, 0x20AC, 0x2190,
    0x2191, 0x2192, 0x2193, 0x21BB, 0x2212, 0x221E, 0x25B2, 0x25B6, 0x25BC, 0x25C0, 0x25CF, 0x2605,
    0x2606, 0x2630, 0x2665, 0x266A, 0x2699, 0x26A1, 0x2713, 0x2714, 0x2715, 0x2716, 0x2764,
};
constexpr int kAtlasWidth = 1024;
// Empty texels kept around each bitmap, so that linear filtering at a glyph's edge does not pick
// up its neighbour.
constexpr int kGap = 1;

void set_error(std::string* error, std::string message) {
    if (error) *error = std::move(message);
}

// A rendered glyph waiting to be packed. face and slot say which Glyph receives the texture
// coordinates; x and y stay 0 until the packer places it.
struct Bitmap {
    int face = 0;
    int slot = 0;
    int width = 0;
    int height = 0;
    int x = 0;
    int y = 0;
    std::vector<std::uint8_t> pixels;
};

}  // namespace

// Needs i < s.size(), and advances i by at least one, so a loop over s ends. For the bytes E2 82
// AC the lead gives length 3 and the bits 0x2; the next two bytes make it 0x82 and then 0x20AC,
// the euro sign.
char32_t next_code_point(std::string_view s, std::size_t& i) {
    constexpr char32_t kBad = 0xFFFD;
    auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char lead = byte(i);
    int length = lead < 0x80           ? 1
                 : (lead >> 5) == 0x6  ? 2
                 : (lead >> 4) == 0xE  ? 3
                 : (lead >> 3) == 0x1E ? 4
                                       : 0;
    // Checked before any continuation byte is read, so a sequence cut off by the end of s is not
    // read past it.
    if (length == 0 || i + static_cast<std::size_t>(length) > s.size()) {
        ++i;
        return kBad;
    }
    char32_t cp = length == 1 ? lead : lead & (0x7Fu >> length);
    for (int k = 1; k < length; ++k) {
        unsigned char c = byte(i + static_cast<std::size_t>(k));
        if ((c >> 6) != 0x2) {
            // Skips only the lead byte, so the byte that broke the sequence is decoded again: C3
            // 41 yields U+FFFD and then 'A'.
            ++i;
            return kBad;
        }
        cp = (cp << 6) | (c & 0x3Fu);
    }
    i += static_cast<std::size_t>(length);
    return cp;
}

std::shared_ptr<const Font> Font::load_from_assets(const std::filesystem::path& assets_root,
                                                   std::string* error) {
    return load(assets_root / "Fonts" / "DejaVuSans.ttf",
                assets_root / "Fonts" / "DejaVuSans-Bold.ttf", error);
}

std::shared_ptr<const Font> Font::load(const std::filesystem::path& regular,
                                       const std::filesystem::path& bold, std::string* error) {
    // Baking takes a noticeable fraction of a second, and every window or test that opens a
    // renderer wants the same font: keep each baked pair for the process.
    using Key = std::tuple<std::string, std::string, std::uintmax_t, std::uintmax_t>;
    // The file sizes in the key make a file replaced by one of another size bake anew. The map
    // shares ownership, so a baked font lives until the process ends.
    static std::map<Key, std::shared_ptr<const Font>> baked;
    std::error_code ec1, ec2;
    Key key{regular.string(), bold.string(), std::filesystem::file_size(regular, ec1),
            std::filesystem::file_size(bold, ec2)};
    if (!ec1 && !ec2)
        if (auto it = baked.find(key); it != baked.end()) return it->second;

    std::shared_ptr<Font> font(new Font());
    if (!font->bake({regular.string(), bold.string()}, error)) return nullptr;
    // Failed bakes are not kept, so a later call tries again. If a size could not be read, the
    // cache is neither searched nor filled.
    if (!ec1 && !ec2) baked[key] = font;
    return font;
}

// Returns a valid slot for any code point, which lets glyph() and kerning() index without checks.
int Font::slot_of(char32_t cp) const {
    if (cp < 256) {
        int slot = latin_slots_[cp];
        return slot >= 0 ? slot : replacement_slot_;
    }
    auto it = other_slots_.find(cp);
    return it != other_slots_.end() ? it->second : replacement_slot_;
}

bool Font::has_glyph(char32_t cp) const {
    return cp < 256 ? latin_slots_[cp] >= 0 : other_slots_.count(cp) > 0;
}

const Glyph& Font::glyph(FontFace face, char32_t cp) const {
    return faces_[index(face)].glyphs[static_cast<std::size_t>(slot_of(cp))];
}

// The table has one row per left slot and one column per right slot; swapping the arguments gives
// a different pair.
float Font::kerning(FontFace face, char32_t left, char32_t right) const {
    std::size_t n = code_points_.size();
    return faces_[index(face)].kerning[static_cast<std::size_t>(slot_of(left)) * n +
                                       static_cast<std::size_t>(slot_of(right))];
}

// Returns false with the font half filled; load() then drops it.
bool Font::bake(const std::array<std::string, 2>& files, std::string* error) {
    latin_slots_.fill(-1);
    for (char32_t cp = 32; cp < 256; ++cp) {
        // Leaves out DEL and the control codes up to 159. Codes 32 to 126 get slots 0 to 94, 160
        // to 255 get 95 to 190, and the symbols follow.
        if (cp >= 127 && cp < 160) continue;
        latin_slots_[cp] = static_cast<int>(code_points_.size());
        code_points_.push_back(cp);
    }
    for (char32_t cp : kSymbols) {
        other_slots_[cp] = static_cast<int>(code_points_.size());
        code_points_.push_back(cp);
    }
    replacement_slot_ = latin_slots_['?'];
    const std::size_t n = code_points_.size();

    std::vector<Bitmap> bitmaps;
    for (int f = 0; f < 2; ++f) {
        std::optional<std::string> bytes = read_text_file(files[static_cast<std::size_t>(f)]);
        if (!bytes) {
            set_error(error, "cannot read font " + files[static_cast<std::size_t>(f)]);
            return false;
        }
        // stb_truetype trusts its input, so reject what is obviously not a font first.
        const auto* data = reinterpret_cast<const unsigned char*>(bytes->data());
        stbtt_fontinfo info;
        // The length test comes first because the offset lookup reads the header. An offset other
        // than 0 also turns away font collections.
        if (bytes->size() < 12 || stbtt_GetFontOffsetForIndex(data, 0) != 0 ||
            !stbtt_InitFont(&info, data, 0)) {
            set_error(error, "not a TrueType font: " + files[static_cast<std::size_t>(f)]);
            return false;
        }
        Face& face = faces_[static_cast<std::size_t>(f)];
        // Ems per font unit: with 2048 units to the em, an advance of 1024 becomes 0.5.
        float em = stbtt_ScaleForMappingEmToPixels(&info, 1.0f);
        int ascent = 0, descent = 0, gap = 0;
        stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
        face.metrics = {static_cast<float>(ascent) * em, static_cast<float>(-descent) * em,
                        static_cast<float>(ascent - descent + gap) * em};

        std::vector<int> glyph_index(n);
        for (std::size_t s = 0; s < n; ++s)
            glyph_index[s] = stbtt_FindGlyphIndex(&info, static_cast<int>(code_points_[s]));
        face.glyphs.assign(n, Glyph{});
        face.kerning.assign(n * n, 0.0f);
        for (std::size_t a = 0; a < n; ++a) {
            // Index 0 means the file lacks the character. The swap to '?' must precede the kerning
            // loop, so that kerning matches the shape drawn.
            if (glyph_index[a] == 0)
                glyph_index[a] = glyph_index[static_cast<std::size_t>(replacement_slot_)];
            int advance = 0, bearing = 0;
            stbtt_GetGlyphHMetrics(&info, glyph_index[a], &advance, &bearing);
            face.glyphs[a].advance = static_cast<float>(advance) * em;
        }
        for (std::size_t a = 0; a < n; ++a)
            for (std::size_t b = 0; b < n; ++b)
                face.kerning[a * n + b] = static_cast<float>(stbtt_GetGlyphKernAdvance(
                                              &info, glyph_index[a], glyph_index[b])) *
                                          em;

        float bake = stbtt_ScaleForMappingEmToPixels(&info, kBakeEm);
        for (std::size_t s = 0; s < n; ++s) {
            int w = 0, h = 0, xoff = 0, yoff = 0;
            // The field changes by 128 / 8 = 16 per texel: one texel outside the outline stores
            // 112, eight outside store 0. The box returned includes kSpread texels of padding on
            // each side.
            unsigned char* sdf =
                stbtt_GetGlyphSDF(&info, bake, glyph_index[s], kSpread, kOnEdge,
                                  static_cast<float>(kOnEdge) / kSpread, &w, &h, &xoff, &yoff);
            // Glyphs without an outline, such as the space, keep their advance and ink = false.
            if (!sdf) continue;
            Glyph& g = face.glyphs[s];
            g.ink = true;
            g.x0 = static_cast<float>(xoff) / kBakeEm;
            g.x1 = static_cast<float>(xoff + w) / kBakeEm;
            // The rasteriser's y points down, so the signs flip: yoff = -38 and h = 46 give y1 =
            // 0.95 and y0 = -0.2.
            g.y1 = static_cast<float>(-yoff) / kBakeEm;
            g.y0 = static_cast<float>(-(yoff + h)) / kBakeEm;
            Bitmap bm{
                f, static_cast<int>(s), w, h, 0, 0, std::vector<std::uint8_t>(sdf, sdf + w * h)};
            stbtt_FreeSDF(sdf, nullptr);
            bitmaps.push_back(std::move(bm));
        }
    }

    // Shelf packing, tallest first.
    std::vector<Bitmap*> order;
    // These point into bitmaps, which must not grow from here on.
    for (Bitmap& b : bitmaps) order.push_back(&b);
    std::stable_sort(order.begin(), order.end(),
                     [](const Bitmap* a, const Bitmap* b) { return a->height > b->height; });
    int x = kGap, y = kGap, shelf = 0;
    for (Bitmap* b : order) {
        // A bitmap 44 wide at x = 980 needs 980 + 44 + 1 = 1025 texels, so it opens a new shelf.
        if (x + b->width + kGap > kAtlasWidth) {
            x = kGap;
            y += shelf + kGap;
            shelf = 0;
        }
        b->x = x;
        b->y = y;
        x += b->width + kGap;
        shelf = std::max(shelf, b->height);
    }
    int used = y + shelf + kGap;
    width_ = kAtlasWidth;
    // Doubles until everything fits: 600 used rows give a height of 1024.
    height_ = 64;
    while (height_ < used) height_ *= 2;
    // Zero reads as far outside any outline, so the gaps stay blank.
    pixels_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), 0);
    for (const Bitmap& b : bitmaps) {
        for (int row = 0; row < b.height; ++row)
            std::copy_n(b.pixels.data() + static_cast<std::size_t>(row * b.width),
                        static_cast<std::size_t>(b.width),
                        pixels_.data() + static_cast<std::size_t>((b.y + row) * width_ + b.x));
        Glyph& g =
            faces_[static_cast<std::size_t>(b.face)].glyphs[static_cast<std::size_t>(b.slot)];
        // Has to wait for the final height, since v is a fraction of it.
        g.u0 = static_cast<float>(b.x) / static_cast<float>(width_);
        g.u1 = static_cast<float>(b.x + b.width) / static_cast<float>(width_);
        g.v0 = static_cast<float>(b.y) / static_cast<float>(height_);
        g.v1 = static_cast<float>(b.y + b.height) / static_cast<float>(height_);
    }
    return true;
}

}  // namespace rt

/*
 * Turns a string into positioned glyph quads in three steps: decode to code points, break into
 * lines, place the glyphs. Lines are index ranges into the decoded text and their widths stay in
 * ems, so one set of breaks is scaled by the font size at the end. Measuring and layout share the
 * same breaking and width code, which is what lets a rectangle sized by a measurement hold the
 * text later. World labels go through the same layout in font units and have their quads scaled
 * back afterwards.
 */
#include "platform/video/TextLayout.h"

#include <algorithm>

#include "platform/render/DrawList.h"

namespace rt {

namespace {

// Half-open range [begin, end) of decoded code points, not bytes; begin equals end for an empty
// line.
struct Line {
    std::size_t begin;
    std::size_t end;
    float width;  // ems
};

// Tabs become spaces here, so later steps wrap at them and trim them like any other space.
std::vector<char32_t> decode(std::string_view text) {
    std::vector<char32_t> out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        char32_t cp = next_code_point(text, i);
        out.push_back(cp == U'\t' ? U' ' : cp);
    }
    return out;
}

// Kerning counts only between two glyphs inside the range, so a line's first glyph is not pulled
// towards the character before the break.
float run_width(const Font& font, FontFace face, const std::vector<char32_t>& cps,
                std::size_t begin, std::size_t end) {
    float w = 0.0f;
    for (std::size_t i = begin; i < end; ++i) {
        if (i > begin) w += font.kerning(face, cps[i - 1], cps[i]);
        w += font.glyph(face, cps[i]).advance;
    }
    return w;
}

// Breaks at newlines, and at spaces (or inside a word too long for a line) when wrapping.
// Widths are in ems; wrap is in ems too (0: no wrapping).
// Returns whether a word had to be broken.
bool break_lines(const Font& font, FontFace face, const std::vector<char32_t>& cps, float wrap,
                 std::vector<Line>& lines) {
    lines.clear();
    bool broke_word = false;
    auto emit = [&](std::size_t b, std::size_t e) {
        while (e > b && cps[e - 1] == U' ') --e;  // spaces at a break take no room
        lines.push_back({b, e, run_width(font, face, cps, b, e)});
    };
    std::size_t start = 0;
    std::size_t space = SIZE_MAX;  // last space of the current line
    float pen = 0.0f;
    // Runs one step past the end so that the last line is emitted too. Empty text therefore gives
    // one empty line, and a trailing newline adds one.
    for (std::size_t i = 0; i <= cps.size(); ++i) {
        if (i == cps.size() || cps[i] == U'\n') {
            emit(start, i);
            start = i + 1;
            space = SIZE_MAX;
            pen = 0.0f;
            continue;
        }
        char32_t c = cps[i];
        float step =
            font.glyph(face, c).advance + (i > start ? font.kerning(face, cps[i - 1], c) : 0.0f);
        // A space never starts a new line, and i > start leaves at least one glyph on each line
        // however narrow the wrap. With wrap 3 and advances of 1 without kerning, "ab cd" reaches
        // 'c' at pen 3, breaks at the space and gives "ab" and "cd"; "abcd" has no space and
        // splits into "abc" and "d".
        if (wrap > 0.0f && c != U' ' && i > start && pen + step > wrap) {
            if (space != SIZE_MAX && space >= start) {
                emit(start, space);
                start = space + 1;
            } else {
                emit(start, i);
                start = i;
                broke_word = true;
            }
            space = SIZE_MAX;
            // The letters between the space and i have moved to the new line, so the pen restarts
            // at their width. The step is taken again because c may now be first and lose its
            // kerning.
            pen = run_width(font, face, cps, start, i);
            step = font.glyph(face, c).advance +
                   (i > start ? font.kerning(face, cps[i - 1], c) : 0.0f);
        }
        if (c == U' ') space = i;
        pen += step;
    }
    return broke_word;
}

// The first line takes ascent plus descent and each further one a line advance: with 0.8, 0.2 and
// 1.2, three lines are 3.4 ems tall.
float block_height(const FontMetrics& m, std::size_t lines) {
    return m.ascent + m.descent + static_cast<float>(lines > 0 ? lines - 1 : 0) * m.line_advance;
}

// Share of the spare width that goes to the left of a line.
float horizontal_factor(TextAnchor a) {
    switch (a) {
        case TextAnchor::UpperLeft:
        case TextAnchor::MiddleLeft:
        case TextAnchor::LowerLeft:
            return 0.0f;
        case TextAnchor::UpperCenter:
        case TextAnchor::MiddleCenter:
        case TextAnchor::LowerCenter:
            return 0.5f;
        default:
            return 1.0f;
    }
}

// 0 puts the block's top at the rectangle's top, 1 its bottom at the bottom.
float vertical_factor(TextAnchor a) {
    switch (a) {
        case TextAnchor::UpperLeft:
        case TextAnchor::UpperCenter:
        case TextAnchor::UpperRight:
            return 0.0f;
        case TextAnchor::MiddleLeft:
        case TextAnchor::MiddleCenter:
        case TextAnchor::MiddleRight:
            return 0.5f;
        default:
            return 1.0f;
    }
}

}  // namespace

Vec2 measure_text(const Font& font, std::string_view text, float size, FontFace face,
                  float wrap_width) {
    // Must come before the wrap width is converted to ems, which divides by size.
    if (size <= 0.0f) return {};
    std::vector<char32_t> cps = decode(text);
    std::vector<Line> lines;
    break_lines(font, face, cps, wrap_width > 0.0f ? wrap_width / size : 0.0f, lines);
    float widest = 0.0f;
    for (const Line& l : lines) widest = std::max(widest, l.width);
    return {widest * size, block_height(font.metrics(face), lines.size()) * size};
}

void layout_text(const Font& font, std::string_view text, Vec2 rect, const TextStyle& style,
                 TextBlock& out) {
    out.glyphs.clear();
    FontFace face = style.bold ? FontFace::Bold : FontFace::Regular;
    const FontMetrics& m = font.metrics(face);
    std::vector<char32_t> cps = decode(text);
    std::vector<Line> lines;
    float wrap = style.wrap ? rect.x : 0.0f;
    // Small tolerance: a text measured to exactly the rectangle's width must still fit.
    // Auto size also counts a broken word as not fitting, so it shrinks the text before it
    // splits words.
    auto fits = [&](float size, bool whole_words) {
        // Every call refills the shared lines, so they hold the breaks of the last size tried.
        bool broke = break_lines(font, face, cps, wrap > 0.0f ? wrap / size : 0.0f, lines);
        float widest = 0.0f;
        for (const Line& l : lines) widest = std::max(widest, l.width);
        return widest * size <= rect.x + 1e-3f &&
               block_height(m, lines.size()) * size <= rect.y + 1e-3f && !(whole_words && broke);
    };

    float size = style.size;
    if (style.auto_size) {
        // The floor of 0.5 keeps the trial sizes above zero for the division in fits; a maximum
        // below the minimum is raised to it.
        float lo = std::max(style.min_size, 0.5f);
        float hi = std::max(style.max_size, lo);
        if (fits(hi, true)) {
            size = hi;
        } else if (!fits(lo, true)) {
            size = lo;
        } else {
            // Bisects with lo known to fit and hi known not to, so lo is the answer. From 10 to 72
            // the gap of 62 drops below 0.25 after 8 halvings.
            for (int k = 0; k < 12 && hi - lo > 0.25f; ++k) {
                float mid = 0.5f * (lo + hi);
                (fits(mid, true) ? lo : hi) = mid;
            }
            size = lo;
        }
    }
    out.size = size;
    if (size <= 0.0f) {
        out.extent = {};
        out.lines = 0;
        out.fits = true;
        return;
    }
    // Needed even after the search, whose last trial may have been a size that failed.
    out.fits = fits(size, false);  // leaves the lines broken at this size

    float widest = 0.0f;
    for (const Line& l : lines) widest = std::max(widest, l.width);
    float height = block_height(m, lines.size()) * size;
    out.extent = {widest * size, height};
    out.lines = static_cast<int>(lines.size());

    // With y up, a rectangle 100 tall and a block of 40 anchored in the middle give a top of 100 -
    // 60 * 0.5 = 70, so the block spans 70 to 30.
    float top = rect.y - (rect.y - height) * vertical_factor(style.anchor);
    float hf = horizontal_factor(style.anchor);
    for (std::size_t n = 0; n < lines.size(); ++n) {
        const Line& line = lines[n];
        float baseline = top - (m.ascent + static_cast<float>(n) * m.line_advance) * size;
        // Each line is aligned by its own width. A line wider than the rectangle gets a negative
        // start when centred or right-aligned.
        float pen = (rect.x - line.width * size) * hf;
        for (std::size_t i = line.begin; i < line.end; ++i) {
            // Kerning and advance must add up as in run_width, or the aligned line would miss its
            // edge.
            if (i > line.begin) pen += font.kerning(face, cps[i - 1], cps[i]) * size;
            const Glyph& g = font.glyph(face, cps[i]);
            // Glyphs without ink, such as spaces, still move the pen. v1 goes with the bottom
            // corner and v0 with the top.
            if (g.ink)
                out.glyphs.push_back({{pen + g.x0 * size, baseline + g.y0 * size},
                                      {pen + g.x1 * size, baseline + g.y1 * size},
                                      {g.u0, g.v1},
                                      {g.u1, g.v0}});
            pen += g.advance * size;
        }
    }
}

void layout_world_text(const Font& font, const WorldText& text, TextBlock& out) {
    TextStyle style;
    style.size = text.font_size;
    style.bold = text.bold;
    // Glyphs are laid out in font units; the rectangle is in the label's own units.
    const float to_font = 1.0f / kWorldUnitsPerFontSize;
    const bool boxed = text.box_size.x > 0.0f && text.box_size.y > 0.0f;
    Vec2 origin;
    Vec2 box;
    // Without a box the default centre anchor and a zero rectangle stay in force, so the label is
    // centred on its origin and takes no auto size.
    if (boxed) {
        style.anchor = text.alignment;
        style.auto_size = text.auto_size;
        style.min_size = text.min_size;
        style.max_size = text.max_size;
        origin = text.box_min * to_font;
        box = text.box_size * to_font;
    }
    layout_text(font, text.text, box, style, out);
    // The origin is in font units as well, so it is added before scaling. Only the quads are
    // converted; the block's size and extent stay in font units.
    for (PlacedGlyph& g : out.glyphs) {
        g.min = (origin + g.min) * kWorldUnitsPerFontSize;
        g.max = (origin + g.max) * kWorldUnitsPerFontSize;
    }
}

}  // namespace rt

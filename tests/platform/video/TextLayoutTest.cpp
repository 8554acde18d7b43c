// Text measuring and layout with the baked font, without a GL context: sizes, characters,
// the nine anchors, wrapping and auto size.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "platform/video/TextLayout.h"
#include "support/TestEngine.h"

namespace {

namespace fs = std::filesystem;
using rt::FontFace;
using rt::TextAnchor;
using rt::Vec2;

const fs::path kAssets = VANTOREL_ASSETS_DIR;

class TextLayoutTest : public ::testing::Test {
protected:
    // The font is loaded once and shared by the whole suite, which is sound because the tests
    // reach it only through a pointer to const. The message carries the loader's own error text if
    // loading returns null.
    static void SetUpTestSuite() {
        std::string error;
        font_ = rt::Font::load_from_assets(kAssets, &error);
        ASSERT_NE(font_, nullptr) << error;
    }
    // Drops the suite's reference here, so the font does not have to wait for static destruction
    // at program exit.
    static void TearDownTestSuite() { font_.reset(); }

    // Tests that leave wrap at 0 expect line breaks only where the text has a newline.
    static Vec2 measure(std::string_view text, float size, FontFace face = FontFace::Regular,
                        float wrap = 0.0f) {
        return rt::measure_text(*font_, text, size, face, wrap);
    }
    // Bounding box of the laid-out glyph quads.
    static std::pair<Vec2, Vec2> ink(const rt::TextBlock& block) {
        // The box starts inside out, so the first glyph sets both corners. A block without glyphs
        // would come back with lo above hi, which is why the caller asserts the glyph count first.
        Vec2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f};
        for (const rt::PlacedGlyph& g : block.glyphs) {
            lo = {std::min(lo.x, g.min.x), std::min(lo.y, g.min.y)};
            hi = {std::max(hi.x, g.max.x), std::max(hi.y, g.max.y)};
        }
        return {lo, hi};
    }

    static std::shared_ptr<const rt::Font> font_;
};

std::shared_ptr<const rt::Font> TextLayoutTest::font_;

TEST_F(TextLayoutTest, MeasuresLinearlyWithKerningAndLines) {
    Vec2 small = measure("Score $120", 20);
    Vec2 large = measure("Score $120", 40);
    EXPECT_GT(small.x, 0.0f);
    // Twice the size must give twice the width and height, so no rounding to whole pixels may
    // creep into the measuring.
    EXPECT_NEAR(large.x, 2.0f * small.x, 1e-3f);
    EXPECT_NEAR(large.y, 2.0f * small.y, 1e-3f);
    // The pair is set closer together than two letters measured apart, so the sum of the single
    // widths has to be larger.
    EXPECT_LT(measure("AV", 40).x, measure("A", 40).x + measure("V", 40).x) << "kerning";
    EXPECT_GT(measure("Bold", 40, FontFace::Bold).x, measure("Bold", 40).x);

    EXPECT_EQ(measure("", 20).x, 0.0f);
    EXPECT_GT(measure("", 20).y, 20.0f) << "an empty text is still one line tall";
    Vec2 two = measure("ab\nabcdef", 20);
    // The widest line alone gives the width; the shorter "ab" adds nothing to it.
    EXPECT_FLOAT_EQ(two.x, measure("abcdef", 20).x);
    // The factor 1.9 instead of 2 leaves slack, as the test does not demand that a second line
    // doubles the height exactly.
    EXPECT_GT(two.y, 1.9f * measure("ab", 20).y);
    // A newline at the end opens a second, empty line, so the height equals that of the text with
    // two filled lines.
    EXPECT_FLOAT_EQ(measure("ab\n", 20).y, two.y);
    EXPECT_FLOAT_EQ(measure("  ", 20).x, 0.0f) << "spaces at a line's end take no room";
}

TEST_F(TextLayoutTest, CoversLatinOneAndTheScreensSymbolsAndReplacesTheRest) {
    for (char32_t c : {U'é', U'ß', U'ñ', U'×', U'€', U'★', U'✓', U'♥', U'→', U'…', U'∞', U'−'})
        EXPECT_TRUE(font_->has_glyph(c)) << static_cast<std::uint32_t>(c);
    // The width of one replacement mark is the unit for the cases below: a text that turns into
    // two marks must measure twice this.
    float question = measure("?", 20).x;
    // The two bytes form one code point. A width equal to the question mark's would mean that the
    // glyph had been replaced.
    EXPECT_NE(measure("\xC3\xA9", 20).x, question) << "é is drawn as itself";
    // One '?' per unknown code point, however many bytes it takes, and per malformed byte.
    struct Case {
        const char* text;
        int marks;
    };
    // The first two cases are complete sequences of four and three bytes, so each gives one mark.
    // The last is a three-byte sequence cut short after two bytes, and both bytes count as
    // malformed, which gives two marks.
    for (const Case& c : {Case{"\xF0\x9F\x98\x80", 1}, Case{"\xE4\xB8\xAD", 1}, Case{"\xFF", 1},
                          Case{"\xC3", 1}, Case{"\xE2\x82", 2}}) {
        EXPECT_NEAR(measure(c.text, 20).x, question * static_cast<float>(c.marks), 1e-3f) << c.text;
    }
}

TEST_F(TextLayoutTest, PlacesTheTextOnEachOfTheNineAnchors) {
    const Vec2 rect{400, 200};
    const float size = 40;
    Vec2 extent = measure("Hello", size);
    struct Case {
        TextAnchor anchor;
        float left;  // of the text box
        float bottom;
    };
    // The space left over around the text is rect minus extent. None of it goes before a left or
    // lower anchor, half before a centred one and all before a right or upper one; y therefore
    // grows upward, with 0 at the bottom edge.
    float cx = (rect.x - extent.x) / 2, cy = (rect.y - extent.y) / 2;
    float right = rect.x - extent.x, top = rect.y - extent.y;
    const Case cases[] = {
        {TextAnchor::UpperLeft, 0, top},      {TextAnchor::UpperCenter, cx, top},
        {TextAnchor::UpperRight, right, top}, {TextAnchor::MiddleLeft, 0, cy},
        {TextAnchor::MiddleCenter, cx, cy},   {TextAnchor::MiddleRight, right, cy},
        {TextAnchor::LowerLeft, 0, 0},        {TextAnchor::LowerCenter, cx, 0},
        {TextAnchor::LowerRight, right, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.anchor));
        rt::TextStyle style;
        style.size = size;
        style.anchor = c.anchor;
        rt::TextBlock block;
        rt::layout_text(*font_, "Hello", rect, style, block);
        // Fatal on purpose, since the bounding box below means nothing without glyphs.
        ASSERT_EQ(block.glyphs.size(), 5u);
        EXPECT_TRUE(block.fits);
        auto [lo, hi] = ink(block);
        // Quads carry the distance field's margin, so they stand a little outside the box.
        float margin = size * rt::Font::kSpread / rt::Font::kBakeEm + 1.0f;
        // A tenth of the size, 4 px here, is added sideways because a letter's ink need not begin
        // or end exactly at the edge of its advance width.
        EXPECT_NEAR(lo.x, c.left, margin + size * 0.1f);
        EXPECT_NEAR(hi.x, c.left + extent.x, margin + size * 0.1f);
        // The vertical checks are one-sided: the letters need not fill the line's height, they
        // only must not leave it by more than the margin.
        EXPECT_GE(lo.y, c.bottom - margin);
        EXPECT_LE(hi.y, c.bottom + extent.y + margin);
    }
}

TEST_F(TextLayoutTest, WrapsAtSpacesAndBreaksWordsTooLongForALine) {
    // The words have 3, 2, 4, 3, 7 and 5 letters, 24 in all, and the five spaces between them
    // produce no quads.
    const std::string text = "Tap to play and collect coins";
    rt::TextStyle style;
    style.size = 30;
    style.wrap = true;
    style.anchor = TextAnchor::UpperLeft;
    rt::TextBlock block;
    rt::layout_text(*font_, text, {200, 400}, style, block);
    EXPECT_GT(block.lines, 1);
    EXPECT_LE(block.extent.x, 200.0f);
    EXPECT_TRUE(block.fits);
    EXPECT_EQ(block.glyphs.size(), 24u) << "every letter drawn, no space";
    // Compared exactly, because measuring with a wrap width of 200 must break the lines at the
    // same places as the layout in a rectangle 200 wide.
    EXPECT_EQ(rt::measure_text(*font_, text, 30, FontFace::Regular, 200).y, block.extent.y);

    style.wrap = false;
    // The block from the wrapped layout is used again, so this call must replace its line count
    // and fit flag and leave nothing of the earlier result.
    rt::layout_text(*font_, text, {200, 400}, style, block);
    EXPECT_EQ(block.lines, 1);
    EXPECT_FALSE(block.fits) << "overflows the rectangle's width";

    style.wrap = true;
    // There is no space to break at, so the word itself has to be split to stay within 120.
    rt::layout_text(*font_, "Supercalifragilistic", {120, 400}, style, block);
    EXPECT_GT(block.lines, 1);
    EXPECT_LE(block.extent.x, 120.0f);
}

TEST_F(TextLayoutTest, AutoSizePicksTheLargestSizeThatFits) {
    rt::TextStyle style;
    // The size field is left alone here; the chosen size lies between the two limits and is read
    // back from the block.
    style.auto_size = true;
    style.min_size = 10;
    style.max_size = 200;
    rt::TextBlock block;
    rt::layout_text(*font_, "1.25K", {300, 100}, style, block);
    EXPECT_TRUE(block.fits);
    EXPECT_LE(block.extent.x, 300.0f + 1e-3f);
    EXPECT_LE(block.extent.y, 100.0f + 1e-3f);
    // Checks the search from above: at half a pixel more, at least one side must overflow. Without
    // this, any small size would pass the two limits before it.
    Vec2 bigger = measure("1.25K", block.size + 0.5f);
    EXPECT_TRUE(bigger.x > 300.0f || bigger.y > 100.0f) << "half a pixel more does not fit";

    // Room to spare: the maximum. No room at all: the minimum, reported as not fitting.
    rt::layout_text(*font_, "7", {300, 300}, style, block);
    // Exact equality holds because the upper limit itself is returned, not a value that a search
    // has merely come close to.
    EXPECT_EQ(block.size, 200.0f);
    rt::layout_text(*font_, "A very long title for a tiny box", {20, 5}, style, block);
    EXPECT_EQ(block.size, 10.0f);
    EXPECT_FALSE(block.fits);

    // With wrapping, auto size may use more lines to grow the text.
    style.wrap = true;
    rt::layout_text(*font_, "Level Complete", {260, 300}, style, block);
    EXPECT_TRUE(block.fits);
    // The space offers one break, so the two words end up on a line each, at a size chosen for the
    // wrapped text.
    EXPECT_EQ(block.lines, 2);
}

TEST(FontLoading, ReportsAMissingOrUnusableFontFile) {
    fs::path dir = testing_support::fresh_data_dir("fonts");
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before the loader opens it. The other file, missing.ttf, is not created at all.
    std::ofstream(dir / "broken.ttf") << "not a font at all";
    struct Case {
        fs::path regular;
        const char* reason;
    };
    for (const Case& c : {Case{dir / "missing.ttf", "cannot read font"},
                          Case{dir / "broken.ttf", "not a TrueType font"}}) {
        std::string error;
        // The bold path is the same in both cases and only the regular one changes, so the error
        // must name the regular file along with the reason.
        EXPECT_EQ(rt::Font::load(c.regular, kAssets / "Fonts" / "DejaVuSans-Bold.ttf", &error),
                  nullptr);
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        EXPECT_NE(error.find(c.regular.filename().string()), std::string::npos) << error;
    }
}

}  // namespace

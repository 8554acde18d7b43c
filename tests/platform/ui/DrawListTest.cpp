/*
 * Checks the flat list that build_ui_draw_list makes from the object hierarchy: which items it
 * holds, their order, and their final corners, colours, fill and clip. Each test builds canvases,
 * runs a frame with Step() and then asks for the list at the fixture's screen size. An entry in
 * order holds a kind and an index into quads or texts, so an item is reached through its entry.
 * Sizes are authored in canvas units and expected in pixels, at half the number.
 */
#include "UiFixture.h"

namespace ui_tests {
namespace {

using Kind = rt::UiDrawItem::Kind;

// Compares with a tolerance because the colours are products of several floats; what tells which
// item failed, as the reported line is in this helper.
void ExpectColor(rt::Color a, rt::Color b, const char* what) {
    EXPECT_NEAR(a.r, b.r, 1e-5f) << what;
    EXPECT_NEAR(a.g, b.g, 1e-5f) << what;
    EXPECT_NEAR(a.b, b.b, 1e-5f) << what;
    EXPECT_NEAR(a.a, b.a, 1e-5f) << what;
}

// A half-size screen: the scaler puts one canvas unit on half a pixel.
class DrawList : public UiTest {
protected:
    DrawList() : UiTest({540, 960}) {}
};

TEST_F(DrawList, ASmallCanvasInOrderWithFinalColoursShapesAndFill) {
    rt::Object* top = MakeCanvas("Top", 1, true);  // made first, drawn last
    MakeBox(*top, "Toast", {0, 0}, {200, 100}, {0, 0, 1, 1});
    rt::Object* canvas = MakeCanvas("Canvas", 0, true);

    rt::Image* panel = MakeBox(*canvas, "Panel", {100, 200}, {800, 400}, {1, 1, 1, 1});
    panel->shape = rt::UiShape::RoundedRect;
    panel->corner_radius = 40;
    // The group's alpha reaches the panel itself and what is under it: the bar, its shadow and the
    // label.
    panel->object().add_component<rt::FadeGroup>()->alpha = 0.5f;
    rt::Image* bar = MakeBox(panel->object(), "Bar", {50, 50}, {400, 60}, {0, 1, 0, 1});
    bar->fill_method = rt::FillMethod::Horizontal;
    bar->set_fill_amount(0.25f);
    // With a duration of zero the tint is fully applied by the time the list is built.
    bar->cross_fade_color({0.5f, 0.5f, 0.5f, 1}, 0.0f, true, true);
    auto* shadow = bar->object().add_component<rt::Shadow>();
    shadow->effect_distance = {10, -10};
    auto* label = MakeRect(panel->object(), "Label", {0, 300}, {800, 100})
                      ->object()
                      .add_component<rt::TextLabel>();
    label->text = "Level 3";
    label->font_size = 80;
    label->alignment = rt::TextAnchor::MiddleLeft;
    // This box and the next two must add no item: one is inactive, one off the screen, one has
    // alpha 0.
    MakeBox(panel->object(), "Hidden", {0, 0}, {10, 10})->object().set_active(false);
    MakeBox(*canvas, "Parked", {-2000, 0}, {400, 400});  // off the screen
    MakeBox(*canvas, "Clear", {0, 0}, {100, 100}, {1, 1, 1, 0});
    Step();

    rt::UiDrawList list = rt::build_ui_draw_list({540, 960});
    // Five items are the panel, the bar's shadow, the bar, the label and the toast. The check is
    // an ASSERT because the lookups below index up to order[4].
    ASSERT_EQ(list.order.size(), 5u);
    std::vector<Kind> kinds;
    for (const auto& item : list.order) kinds.push_back(item.kind);
    EXPECT_EQ(kinds,
              (std::vector<Kind>{Kind::Quad, Kind::Quad, Kind::Quad, Kind::Text, Kind::Quad}));

    const rt::UiQuad& p = list.quads[list.order[0].index];
    EXPECT_EQ(p.corners[0], rt::Vec2(50, 100));
    EXPECT_EQ(p.corners[2], rt::Vec2(450, 300));
    EXPECT_EQ(p.shape, rt::UiShape::RoundedRect);
    EXPECT_FLOAT_EQ(p.corner_radius, 20);
    ExpectColor(p.color, {1, 1, 1, 0.5f}, "panel: its group's alpha");

    const rt::UiQuad& s = list.quads[list.order[1].index];
    EXPECT_EQ(s.corners[0], rt::Vec2(75 + 5, 125 - 5)) << "shadow offset in pixels";
    // The bar and its tint both have alpha 1 and the group has 0.5, so the shadow's own colour
    // supplies the other 0.5.
    ExpectColor(s.color, {0, 0, 0, 0.25f}, "shadow: its colour, faded with its graphic");
    EXPECT_EQ(s.fill.amount, 0.25f);

    const rt::UiQuad& b = list.quads[list.order[2].index];
    // The bar starts at 100 + 50 = 150 units, 75 pixels, and is 400 units, 200 pixels, wide. The
    // quad keeps that full width; the fill amount travels beside it and does not shorten the
    // corners.
    EXPECT_EQ(b.corners[0], rt::Vec2(75, 125));
    EXPECT_EQ(b.corners[2], rt::Vec2(275, 155));
    ExpectColor(b.color, {0, 0.5f, 0, 0.5f}, "bar: colour × tint × group alpha");
    EXPECT_EQ(b.fill.method, rt::FillMethod::Horizontal);
    EXPECT_EQ(b.fill.amount, 0.25f);

    const rt::UiText& t = list.texts[list.order[3].index];
    EXPECT_EQ(t.text, "Level 3");
    EXPECT_FLOAT_EQ(t.font_size, 40);
    EXPECT_EQ(t.alignment, rt::TextAnchor::MiddleLeft);
    ExpectColor(t.color, {1, 1, 1, 0.5f}, "text");

    const rt::UiQuad& toast = list.quads[list.order[4].index];
    ExpectColor(toast.color, {0, 0, 1, 1}, "the higher sort order draws last");
    EXPECT_EQ(list.quads.size(), 4u) << "left-out items leave nothing behind";
}

TEST_F(DrawList, ClipRectanglesAndAFadedOutGroupDrawNothingBeyond) {
    rt::Object* canvas = MakeCanvas("Canvas", 0, true);
    rt::Image* window = MakeBox(*canvas, "Window", {0, 0}, {400, 400});
    window->object().add_component<rt::ClipRect>();
    // Reaches from 100 to 700, past the window's edge at 400. It stays in the list as one quad
    // that refers to the clip.
    MakeBox(window->object(), "Inside", {100, 100}, {600, 100});
    rt::Image* gone = MakeBox(*canvas, "Gone", {0, 1000}, {100, 100});
    gone->object().add_component<rt::FadeGroup>()->alpha = 0;
    // This child has an opaque group-free setup of its own, so only its parent's zero alpha can
    // remove it.
    MakeBox(gone->object(), "Child", {0, 0}, {100, 100});
    Step();

    rt::UiDrawList list = rt::build_ui_draw_list({540, 960});
    ASSERT_EQ(list.quads.size(), 2u);
    ASSERT_EQ(list.clips.size(), 1u);
    EXPECT_EQ(list.clips[0].width, 200);
    EXPECT_EQ(list.quads[0].clip, 0) << "the clipping object itself is inside its clip";
    EXPECT_EQ(list.quads[1].clip, 0);
}

}  // namespace
}  // namespace ui_tests

/*
 * Checks how anchors, pivots and sizes turn into rectangles on a canvas, and how canvas units
 * relate to screen pixels and to the world of a camera. The fixture builds a scaled canvas; tests
 * add rectangles below it and run the layout directly, without engine frames. Positions depend on
 * the last screen size laid out, so a test calls Layout() before it reads world corners. Screens
 * of 540 × 960 against the reference of 1080 × 1920 give the scale of 0.5 behind most expected
 * numbers.
 */
#include <gtest/gtest.h>

#include "platform/Runtime.h"
#include "platform/ui/Canvas.h"
#include "support/TestEngine.h"
#include "platform/reflect/Json.h"

namespace {

class RectLayout : public ::testing::Test {
protected:
    RectLayout() {
        m_Engine.engine().input().set_screen_size({540, 960});
        m_Root = rt::Object::create("Canvas");
        m_Canvas = m_Root->add_component<rt::Canvas>();
        m_Root->add_component<rt::CanvasScaler>();  // 1080 × 1920, match width
    }

    rt::UiRect* Child(rt::Object& parent, rt::Vec2 anchor_min, rt::Vec2 anchor_max,
                             rt::Vec2 pivot, rt::Vec2 size) {
        rt::Object* o = rt::Object::create("Child", parent);
        auto* r = o->add_component<rt::UiRect>();
        r->anchor_min = anchor_min;
        r->anchor_max = anchor_max;
        r->pivot = pivot;
        r->size_delta = size;
        return r;
    }

    void Layout(rt::Vec2 screen) {
        // Input and layout get the same size, so code that asks the engine for the screen agrees
        // with the layout pass.
        m_Engine.engine().input().set_screen_size(screen);
        rt::layout_canvases(screen);
    }

    testing_support::TestEngine m_Engine;
    rt::Object* m_Root = nullptr;
    rt::Canvas* m_Canvas = nullptr;
};

TEST_F(RectLayout, CanvasCoversTheScreenInReferenceUnits) {
    Layout({540, 960});
    EXPECT_FLOAT_EQ(m_Canvas->scale_factor(), 0.5f);
    // The fixture adds a canvas and a scaler to the root but no rectangle; the root has one
    // nonetheless.
    auto* rect = m_Root->get_component<rt::UiRect>();
    EXPECT_EQ(rect->size(), rt::Vec2(1080, 1920));
    auto corners = rect->world_corners();
    EXPECT_EQ(corners[0], rt::Vec3(0, 0, 0)) << "overlay world space is screen pixels";
    EXPECT_EQ(corners[2], rt::Vec3(540, 960, 0));
}

TEST_F(RectLayout, TopRightCornerButtonStaysInItsCornerWhenTheScreenChanges) {
    // Anchors and pivot all sit at the top-right, so the anchored position is the offset between
    // the two top-right corners. In units the corner is (1080 - 40, 1920 - 40) = (1040, 1880), and
    // at scale 0.5 that is pixel (520, 940).
    auto* button = Child(*m_Root, {1, 1}, {1, 1}, {1, 1}, {200, 100});
    button->set_anchored_position({-40, -40});
    Layout({540, 960});
    EXPECT_EQ(button->world_corners()[2], rt::Vec3(520, 940, 0));

    Layout({1080, 1920});  // scale 1
    EXPECT_EQ(button->world_corners()[2], rt::Vec3(1040, 1880, 0));
    EXPECT_EQ(button->anchored_position(), rt::Vec2(-40, -40));
}

TEST_F(RectLayout, StretchedAnchorsFollowTheParentAndMovingTheTransformMovesTheAnchoredPosition) {
    auto* bar = Child(*m_Root, {0, 1}, {1, 1}, {0.5f, 1}, {-100, 200});  // full width less 100
    Layout({540, 960});
    // The anchors span the full width, so the size delta is added to it: 1080 - 100 = 980.
    // Vertically both anchors are at the top, and the delta of 200 is the height itself.
    EXPECT_EQ(bar->size(), rt::Vec2(980, 200));

    bar->transform().set_position(bar->transform().position() + rt::Vec3(0, -50, 0));
    EXPECT_EQ(bar->anchored_position(), rt::Vec2(0, -100)) << "50 px is 100 units at scale 0.5";
    Layout({540, 960});
    EXPECT_EQ(bar->anchored_position(), rt::Vec2(0, -100)) << "a layout pass keeps it";

    // The anchors stay stretched, so a width of 500 needs a size delta of 500 - 1080 = -580. The
    // new size can be read at once, without another layout pass.
    bar->set_size_with_current_anchors(rt::RectAxis::Horizontal, 500);
    EXPECT_EQ(bar->size(), rt::Vec2(500, 200));
}

TEST_F(RectLayout, ContentThatHasNotWokenReadsAndKeepsItsPositions) {
    // The panel is created below an inactive object, so it has not woken when its fields are read
    // and no layout has placed it.
    rt::Object* content = rt::Object::create("Content", *m_Root);
    content->set_active(false);
    auto* panel = Child(*content, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 100});
    rt::Json authored = {{"m_AnchoredPosition", {0, -2000}}};
    rt::ReadContext context;
    rt::fields_of<rt::UiRect>().read(panel, authored, context);

    EXPECT_EQ(panel->anchored_position(), rt::Vec2(0, -2000)) << "authored, before waking";
    panel->set_anchored_position({0, 300});
    // Waking must not bring back the authored -2000 over the 300 set from code in the meantime.
    content->set_active(true);
    EXPECT_EQ(panel->anchored_position(), rt::Vec2(0, 300)) << "waking keeps what code set";
}

TEST(CanvasScaler, BlendsWidthAndHeightMatches) {
    rt::CanvasScaler scaler;
    // The default match follows the width alone, and a match of 1 the height alone.
    EXPECT_FLOAT_EQ(scaler.scale_factor({1536, 2048}), 1536.0f / 1080.0f);
    scaler.match_width_or_height = 1;
    EXPECT_FLOAT_EQ(scaler.scale_factor({1536, 2048}), 2048.0f / 1920.0f);
    scaler.match_width_or_height = 0.5f;
    // The width ratio is 2160 / 1080 = 2 and the height ratio 1920 / 1920 = 1. Halfway between
    // them is the geometric mean, √2 or about 1.414, not the plain average of 1.5.
    EXPECT_NEAR(scaler.scale_factor({2160, 1920}), std::sqrt(2.0f), 1e-5f);
}

TEST_F(RectLayout, CameraCanvasMapsItsCornersOntoTheScreenThroughItsCamera) {
    rt::Object* eye = rt::Object::create("UICamera");
    auto* camera = eye->add_component<rt::Camera>();
    camera->projection = rt::Camera::Projection::Orthographic;
    camera->orthographic_size = 3;
    // The camera stands away from the origin, so a mapping that left out its position would miss
    // the expected corners.
    eye->transform().set_position({10, 20, -5});
    m_Canvas->render_mode = rt::Canvas::RenderMode::ScreenCamera;
    m_Canvas->set_rendering_camera(camera);
    m_Canvas->plane_distance = 4;
    auto* panel = Child(*m_Root, {0, 0}, {0, 0}, {0, 0}, {216, 384});
    Layout({540, 960});

    auto corners = panel->world_corners();
    // World corners of a camera canvas are not pixels and have to go back through the camera. The
    // panel of 216 × 384 units then covers 108 × 192 pixels at scale 0.5.
    rt::Vec2 bottom_left = m_Canvas->world_to_screen(corners[0]);
    rt::Vec2 top_right = m_Canvas->world_to_screen(corners[2]);
    EXPECT_NEAR(bottom_left.x, 0, 1e-3);
    EXPECT_NEAR(bottom_left.y, 0, 1e-3);
    EXPECT_NEAR(top_right.x, 108, 1e-2);
    EXPECT_NEAR(top_right.y, 192, 1e-2);
}

// A HUD point seen through the UI camera, then found again in the world in front of the
// main camera at a chosen depth: what a piece flying to the HUD aims at.
TEST_F(RectLayout, RectangleThroughTheUiCameraLandsOnItsScreenPlaceAndBackIntoTheWorld) {
    rt::Object* eye = rt::Object::create("UICamera");
    auto* ui_camera = eye->add_component<rt::Camera>();
    ui_camera->projection = rt::Camera::Projection::Orthographic;
    ui_camera->orthographic_size = 480;
    eye->transform().set_position({0, 0, -50});
    m_Canvas->render_mode = rt::Canvas::RenderMode::ScreenCamera;
    m_Canvas->set_rendering_camera(ui_camera);
    m_Canvas->plane_distance = 10;
    auto* tip = Child(*m_Root, {0, 0}, {0, 0}, {0, 0}, {100.4f, 60.6f});
    tip->set_anchored_position({200.3f, 1500.7f});
    Layout({540, 960});

    // Halving the units gives x 100.15, y 750.35, width 50.2 and height 30.3. The fractions are
    // deliberate, as whole numbers could not tell the exact rectangle from the cut one.
    rt::Rect exact = rt::screen_rect_through(*tip, *ui_camera, false);
    EXPECT_NEAR(exact.x, 100.15f, 0.02f);
    EXPECT_NEAR(exact.y, 750.35f, 0.02f);
    EXPECT_NEAR(exact.width, 50.2f, 0.02f);
    EXPECT_NEAR(exact.height, 30.3f, 0.02f);
    // The corners at (100.15, 750.35) and (150.35, 780.65) become (100, 750) and (150, 780), and
    // the size is their difference.
    rt::Rect whole = rt::screen_rect_through(*tip, *ui_camera, true);
    EXPECT_EQ(whole.x, 100.0f);
    EXPECT_EQ(whole.y, 750.0f);
    EXPECT_EQ(whole.width, 50.0f);  // 150 - 100: both corners cut first
    EXPECT_EQ(whole.height, 30.0f);

    rt::Object* main = rt::Object::create("Main");
    main->transform().set_position({3, 8, -12});
    // The tilt keeps the camera's depth apart from the world's z axis, so the round trip has to
    // use the full view and not just an offset.
    main->transform().set_rotation(rt::Quat::euler({20, 0, 0}));
    auto* main_camera = main->add_component<rt::Camera>();
    // The third value is the depth in front of the camera, and the way back must return it along
    // with the screen place.
    rt::Vec3 goal = main_camera->screen_to_world_point({exact.x, exact.y, 15});
    rt::Vec3 back = main_camera->world_to_screen_point(goal);
    EXPECT_NEAR(back.x, exact.x, 0.05f);
    EXPECT_NEAR(back.y, exact.y, 0.05f);
    EXPECT_NEAR(back.z, 15, 1e-3f);
}

}  // namespace

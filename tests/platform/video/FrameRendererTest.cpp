// The renderer on an offscreen surface: a small scene and a UI draw list drawn to pixels,
// then a few pixels checked. Skipped where no GL context can be had.

#include <gtest/gtest.h>

#include <stb/stb_image.h>

#include <array>
#include <cmath>
#include <optional>

#include "platform/Runtime.h"
#include "platform/ui/TextLabel.h"
#include "platform/video/Display.h"
#include "platform/video/FrameRenderer.h"
#include "support/GlLibraries.h"
#include "support/TestEngine.h"

namespace {

namespace fs = std::filesystem;
using rt::Color;
using rt::Vec2;
using rt::Vec3;
using Pixel = std::array<int, 4>;

const fs::path kAssets = VANTOREL_ASSETS_DIR;
// Size of the drawn frame in pixels. The expected coordinates in the tests are written for it, so
// changing it means working them out again.
constexpr Vec2 kSize{540, 960};

// Opens an offscreen display and a renderer for each test and offers small builders for cameras,
// materials and boxes. Objects created by the builders belong to the engine, and the raw pointers
// returned are only borrowed. A test sets up its scene, calls draw(), and checks the returned
// image; the renderer's counts then describe that last frame.
class FrameRendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string reason;
        rt::DisplayOptions options;
        options.offscreen = true;
        display_ = rt::Display::open(options, &reason);
        // Leaves SetUp early, so the test body does not run and the renderer stays null. TearDown
        // still runs and copes with that, since resetting an empty pointer does nothing.
        if (!display_) GTEST_SKIP() << reason;
        testing_support::keep_loaded_libraries();
        renderer_ = rt::FrameRenderer::create(kAssets, &reason);
        ASSERT_NE(renderer_, nullptr) << reason;
        engine_.engine().input().set_screen_size(display_->size());
    }
    void TearDown() override {
        // The renderer goes first, while the display whose context it draws in is still open.
        renderer_.reset();
        display_.reset();
    }

    rt::Camera* camera_at(Vec3 position, rt::Camera::Clear clear, Color background = {}) {
        rt::Object* eye = rt::Object::create("Main Camera");
        // The tag is what lets tests find this camera again through rt::Camera::main().
        eye->set_tag("MainCamera");
        eye->transform().set_position(position);
        auto* c = eye->add_component<rt::Camera>();
        c->clear = clear;
        c->background = background;
        return c;
    }
    // The unlit default keeps colours flat, so pixels can be compared within a step of 1; tests
    // about light pass "lit". The counter gives each material a name of its own: M1, M2 and so on.
    rt::Material* material(Color color, const char* shader = "unlit") {
        rt::Material* m =
            engine_.engine().assets().create<rt::Material>("M" + std::to_string(++made_));
        m->shader = shader;
        m->set_color(color);
        return m;
    }
    // Returns the renderer so that a caller can go on to give this one box its own colour through
    // the property block, leaving the shared material alone.
    rt::MeshRenderer* box(Vec3 position, rt::Material* m, Vec3 size = {2, 2, 2}) {
        auto* r = rt::Object::create("Box")->add_component<rt::MeshRenderer>();
        r->transform().set_position(position);
        r->size = size;
        r->shared_materials.emplace_back(m);
        return r;
    }

    // Draws one frame (scene, then the UI list) and reads it back before presenting.
    rt::FrameImage draw(const rt::UiDrawList* ui = nullptr) {
        display_->begin_frame();
        renderer_->begin_frame();
        renderer_->draw_scene(kSize);
        if (ui) renderer_->draw_ui(*ui, kSize);
        rt::FrameImage image;
        // The frame is read between drawing and presenting. This expects rather than asserts
        // because a fatal assertion cannot be used in a function that returns a value.
        EXPECT_TRUE(display_->read_frame(image));
        display_->present();
        return image;
    }

    testing_support::TestEngine engine_{"frame-renderer"};
    std::unique_ptr<rt::Display> display_;
    std::unique_ptr<rt::FrameRenderer> renderer_;
    int made_ = 0;
};

// x, y in screen pixels with the origin bottom-left, as the UI and the cameras count them.
Pixel at(const rt::FrameImage& image, float x, float y) {
    // Image rows count from the top, so y is flipped: in a frame 960 high, y 5 is row 960 - 1 - 5
    // = 954. Fractions are cut off, which picks the pixel whose area holds the point.
    return image.at(static_cast<int>(x), image.height - 1 - static_cast<int>(y));
}

void expect_pixel(const rt::FrameImage& image, float x, float y, Pixel expected, int tolerance,
                  const char* what) {
    Pixel p = at(image, x, y);
    // Compares red, green and blue; the alpha in the expected pixel is not looked at.
    for (int c = 0; c < 3; ++c)
        EXPECT_NEAR(p[static_cast<std::size_t>(c)], expected[static_cast<std::size_t>(c)],
                    tolerance)
            << what << " at (" << x << ", " << y << ") channel " << c;
}

int count_pixels(const rt::FrameImage& image, Vec2 lo, Vec2 hi, bool (*match)(Pixel)) {
    // The upper bounds are left out, so regions that share an edge do not count a pixel twice. The
    // match is a plain function pointer, which a lambda fits only when it captures nothing.
    int n = 0;
    for (int y = static_cast<int>(lo.y); y < static_cast<int>(hi.y); ++y)
        for (int x = static_cast<int>(lo.x); x < static_cast<int>(hi.x); ++x)
            if (match(at(image, static_cast<float>(x), static_cast<float>(y)))) ++n;
    return n;
}

rt::UiQuad quad(Vec2 lo, Vec2 hi, Color color, rt::UiShape shape = rt::UiShape::Solid,
                float radius = 0) {
    rt::UiQuad q;
    // Corners run bottom-left, top-left, top-right, bottom-right. Quads built by hand in the tests
    // keep the same direction.
    q.corners = {Vec2{lo.x, lo.y}, Vec2{lo.x, hi.y}, Vec2{hi.x, hi.y}, Vec2{hi.x, lo.y}};
    q.color = color;
    q.shape = shape;
    q.corner_radius = radius;
    return q;
}

bool whiteish(Pixel p) {
    return p[0] > 200 && p[1] > 200 && p[2] > 200;
}

TEST_F(FrameRendererTest, DrawsARedBoxInTheMiddleWithOneDrawForRepeatedMeshes) {
    camera_at({0, 0, -8}, rt::Camera::Clear::SolidColor, {0, 0, 1, 1});
    rt::Material* red = material({1, 0, 0, 1});
    box({0, 0, 0}, red);
    // Two more of the same mesh off to the sides, in other colours: still one draw.
    box({-1.5f, 3, 0}, red)->property_block().set_color("_BaseColor", {0, 1, 0, 1});
    box({1.5f, -3, 0}, red)->property_block().set_color("_BaseColor", {1, 1, 0, 1});

    rt::FrameImage image = draw();
    ASSERT_EQ(image.width, 540);
    ASSERT_EQ(image.height, 960);
    expect_pixel(image, 270, 480, {255, 0, 0, 255}, 1, "the box");
    expect_pixel(image, 5, 5, {0, 0, 255, 255}, 1, "the background");
    expect_pixel(image, 535, 955, {0, 0, 255, 255}, 1, "the background");
    // The box is 2 deep around z 0, so z -1 is the middle of the face turned to the camera.
    Vec3 green = rt::Camera::main()->world_to_screen_point({-1.5f, 3, -1});
    expect_pixel(image, green.x, green.y, {0, 255, 0, 255}, 1, "its own colour per instance");
    // The three boxes share a mesh and a material and differ only in their property blocks. That
    // lets them go out as three instances of one draw; a material for each colour would not test
    // this.
    EXPECT_EQ(renderer_->stats().draw_calls, 1);
    EXPECT_EQ(renderer_->stats().instances, 3);
}

TEST_F(FrameRendererTest, TheSameShadersBuiltAsGlslEsDrawTheSamePixels) {
    // The browser build compiles every shader as GLSL ES 3.00; a desktop driver that accepts
    // ES shaders proves they keep to that language.
    std::string reason;
    auto es = rt::FrameRenderer::create(kAssets, &reason, rt::ShaderTarget::Web);
    if (!es) GTEST_SKIP() << "no GLSL ES shaders on this driver: " << reason;
    camera_at({0, 0, -8}, rt::Camera::Clear::Sky);
    box({0, 0, 0}, material({1, 0, 0, 1}, "lit"));
    rt::Object::create("Value")->add_component<rt::TextLabel>()->text = "42";
    rt::UiDrawList ui;
    ui.add(quad({20, 20}, {200, 120}, {0, 1, 0, 1}, rt::UiShape::RoundedRect, 30));

    // Both frames show the same unchanged scene at the same engine time, so a difference can only
    // come from the shaders. The desktop frame must be drawn first, because the next line replaces
    // that renderer.
    rt::FrameImage desktop = draw(&ui);
    renderer_ = std::move(es);
    rt::FrameImage web = draw(&ui);
    // The two compilers may round a gradient step apart, and a few anti-aliased edge pixels
    // of the glyphs a little more; nothing else may differ.
    int differing = 0;
    // Walks over channel values, not pixels, so one differing pixel can count up to four times
    // towards the limit of 40.
    for (std::size_t i = 0; i < desktop.rgba.size(); ++i)
        if (std::abs(desktop.rgba[i] - web.rgba[i]) > 8) ++differing;
    EXPECT_LT(differing, 40);
    // Two equally empty frames would pass the comparison above, so this makes sure that something
    // was drawn.
    EXPECT_EQ(at(web, 270, 480)[0] > 150, true) << "the box is there";
}

TEST_F(FrameRendererTest, LightsTheFacesTurnedToTheLightAndWritesWorldTextOverTheScene) {
    // Raised and looking down at the origin, the camera sees both the top and the front of the
    // box.
    camera_at({0, 3, -8}, rt::Camera::Clear::SolidColor, {0, 0, 0, 1})
        ->transform()
        .look_at({0, 0, 0});
    rt::Object* sun = rt::Object::create("Sun");
    sun->transform().set_rotation(rt::Quat::euler({90, 0, 0}));  // from straight above
    sun->add_component<rt::Light>()->intensity = 1.0f;
    rt::SceneLook* look = rt::Object::create("Look")->add_component<rt::SceneLook>();
    look->ambient = {0.3f, 0.3f, 0.3f, 1};
    box({0, 0, 0}, material({1, 1, 1, 1}, "lit"), {3, 3, 3});

    rt::Camera* cam = rt::Camera::main();
    // Middle of the top face and of the front face: the box is 3 wide, so each lies 1.5 from its
    // centre.
    Vec3 top = cam->world_to_screen_point({0, 1.5f, 0});
    Vec3 front = cam->world_to_screen_point({0, 0, -1.5f});
    rt::FrameImage lit = draw();
    Pixel top_face = at(lit, top.x, top.y + 4);
    Pixel front_face = at(lit, front.x, front.y);
    EXPECT_GT(top_face[0], 200) << "faces the light";
    // The light comes straight down and adds nothing to the front face. The ambient of 0.3 on
    // white is about 76 of 255, which lies between the two bounds.
    EXPECT_LT(front_face[0], 120) << "only the ambient";
    EXPECT_GT(front_face[0], 40) << "but not black";

    // A value on the front face, readable from the camera's side.
    rt::Object* value = rt::Object::create("Value");
    // 0.1 in front of the face at z -1.5, so the text is not hidden in the box.
    value->transform().set_position({0, 0, -1.6f});
    auto* label = value->add_component<rt::TextLabel>();
    label->text = "+10";
    label->font_size = 12;
    label->color = Color::white();
    rt::FrameImage text = draw();
    // Counts the same window of 120 × 80 pixels before and after. The zero before shows that the
    // white pixels found later come from the text and not from the face.
    int before =
        count_pixels(lit, {front.x - 60, front.y - 40}, {front.x + 60, front.y + 40}, whiteish);
    int after =
        count_pixels(text, {front.x - 60, front.y - 40}, {front.x + 60, front.y + 40}, whiteish);
    EXPECT_EQ(before, 0);
    EXPECT_GT(after, 200) << "the text's ink";
    // These are the counts of the second frame alone; added up over both frames they would be
    // higher.
    EXPECT_EQ(renderer_->stats().draw_calls, 2) << "the box and all the text";
}

TEST_F(FrameRendererTest, SkyAndFogFollowTheSceneLook) {
    camera_at({0, 0, 0}, rt::Camera::Clear::Sky);
    rt::SceneLook* look = rt::Object::create("Look")->add_component<rt::SceneLook>();
    look->sky_material().set_color("_TopColor", {0, 0, 1, 1});
    look->sky_material().set_color("_BottomColor", {1, 0, 0, 1});
    look->fog = true;
    look->fog_color = {0, 1, 0, 1};
    look->fog_start = 10;
    look->fog_end = 50;
    // The near face is at z 59.5, beyond the fog's end at 50, so the white box must show the pure
    // fog colour.
    box({0, 0, 60}, material({1, 1, 1, 1}), {10, 10, 1});

    rt::FrameImage foggy = draw();
    // The fog is on here, yet the sky keeps its own blue and red instead of turning green. The
    // wider tolerance at the top leaves room for a gradient that has not quite reached its top
    // colour at the edge of the view.
    expect_pixel(foggy, 270, 955, {0, 0, 255, 255}, 24, "sky above");
    expect_pixel(foggy, 270, 5, {255, 0, 0, 255}, 8, "sky below the horizon");
    expect_pixel(foggy, 270, 480, {0, 255, 0, 255}, 1, "past the fog's end");

    // The look is changed between two frames of the same renderer, which must pick it up without
    // being rebuilt.
    look->fog = false;
    expect_pixel(draw(), 270, 480, {255, 255, 255, 255}, 1, "fog turned off at run time");
}

TEST_F(FrameRendererTest, DrawsTheUiListInOrderWithCrispDistanceFieldShapes) {
    camera_at({0, 0, 0}, rt::Camera::Clear::SolidColor, {0, 0, 1, 1});
    rt::UiDrawList ui;
    ui.add(quad({40, 800}, {240, 900}, {1, 0, 0, 1}));
    // Overlaps the red quad from x 200 to 240; the check at x 220 falls in that strip.
    ui.add(quad({200, 800}, {300, 900}, {0, 1, 0, 1}));    // later draws over earlier
    ui.add(quad({40, 700}, {140, 750}, {1, 0, 0, 0.5f}));  // blended
    ui.add(quad({40, 400}, {240, 600}, Color::white(), rt::UiShape::RoundedRect, 50));
    ui.add(quad({300, 400}, {500, 600}, Color::white(), rt::UiShape::Circle));
    rt::UiQuad ring = quad({300, 150}, {500, 350}, Color::white(), rt::UiShape::Circle);
    // With an outline width the circle is drawn as a band and stays hollow. Its centre is (400,
    // 250) and its radius 100, so y 160 at x 400 is 10 inside the outer edge.
    ring.outline_width = 20;
    ui.add(ring);
    rt::UiQuad half = quad({40, 150}, {240, 350}, Color::white());
    // Half of the width from 40 to 240 ends at x 140, so the checks at 90 and 190 fall on either
    // side of it.
    half.fill = {rt::FillMethod::Horizontal, 0, 0.5f};
    ui.add(half);
    // Turned by 45 degrees around (120, 60).
    rt::UiQuad turned;
    Vec2 c{120, 60};
    float r = 40;
    // Bottom, left, top, right: the same direction as in quad(), turned by an eighth.
    turned.corners = {c + Vec2{0, -r}, c + Vec2{-r, 0}, c + Vec2{0, r}, c + Vec2{r, 0}};
    turned.color = Color::white();
    ui.add(turned);
    // Left, bottom, width, height: this lets x 300 to 350 through, so the yellow quad is visible
    // at 320 and cut off at 450.
    ui.clips.push_back({300, 20, 50, 80});
    rt::UiQuad clipped = quad({300, 20}, {500, 100}, {1, 1, 0, 1});
    // The clip is an index into the list's clips, so the entry has to be there for the quad that
    // names it.
    clipped.clip = 0;
    ui.add(clipped);

    rt::FrameImage image = draw(&ui);
    expect_pixel(image, 100, 850, {255, 0, 0, 255}, 1, "red");
    expect_pixel(image, 220, 850, {0, 255, 0, 255}, 1, "green over red");
    // Half of 255 from the red and half from the blue background: about 128 each.
    expect_pixel(image, 80, 720, {128, 0, 128, 255}, 2, "half red over blue");

    expect_pixel(image, 140, 500, {255, 255, 255, 255}, 1, "rounded rectangle's middle");
    expect_pixel(image, 41, 401, {0, 0, 255, 255}, 1, "its corner is cut away");
    expect_pixel(image, 41, 500, {255, 255, 255, 255}, 1, "its straight edge is not");
    // On the rounded corner's arc the edge is a blend, not a staircase.
    float d = 50 - 50 / std::sqrt(2.0f);
    Pixel arc = at(image, 40 + d, 400 + d);
    EXPECT_GT(arc[0], 30);
    EXPECT_LT(arc[0], 225);

    expect_pixel(image, 400, 500, {255, 255, 255, 255}, 1, "circle's centre");
    // 95 away from the centre on both axes, about 134 in a straight line, against a radius of 100.
    expect_pixel(image, 305, 405, {0, 0, 255, 255}, 1, "corner of the circle's square");
    expect_pixel(image, 400, 250, {0, 0, 255, 255}, 1, "inside an outline-only ring");
    expect_pixel(image, 400, 160, {255, 255, 255, 255}, 1, "on the ring");

    expect_pixel(image, 90, 250, {255, 255, 255, 255}, 1, "filled half");
    expect_pixel(image, 190, 250, {0, 0, 255, 255}, 1, "unfilled half");

    expect_pixel(image, 120, 60, {255, 255, 255, 255}, 1, "turned square's middle");
    // Inside the box around the turned square, but beyond its edge: that edge is the line x + y =
    // 140, and this point adds up to 110.
    expect_pixel(image, 85, 25, {0, 0, 255, 255}, 1, "outside its turned edge");
    Pixel edge = at(image, 100, 39);  // its centre is on the edge from (120, 20) to (80, 60)
    EXPECT_GT(edge[0], 30);
    EXPECT_LT(edge[0], 225);

    expect_pixel(image, 320, 60, {255, 255, 0, 255}, 1, "inside the clip rectangle");
    expect_pixel(image, 450, 60, {0, 0, 255, 255}, 1, "cut off by it");
    // The eight quads without a clip share one draw although their shapes differ.
    EXPECT_EQ(renderer_->stats().draw_calls, 2) << "one batch, and one more past the clip change";
}

TEST_F(FrameRendererTest, DrawsUiTextInsideItsRectangle) {
    camera_at({0, 0, 0}, rt::Camera::Clear::SolidColor, {0, 0, 0, 1});
    rt::UiDrawList ui;
    rt::UiText t;
    t.corners = {Vec2{70, 400}, Vec2{70, 560}, Vec2{470, 560}, Vec2{470, 400}};
    t.text = "TAP TO PLAY";
    // The size is chosen by the renderer between 10 and 120 to fit the rectangle, so the test
    // counts coloured pixels instead of expecting exact letter shapes.
    t.auto_size = true;
    t.min_size = 10;
    t.max_size = 120;
    t.bold = true;
    t.color = Color::white();
    t.outline_color = {1, 0, 0, 1};
    t.outline_width = 4;
    ui.add(t);

    rt::FrameImage image = draw(&ui);
    int inside = count_pixels(image, {70, 400}, {470, 560}, whiteish);
    // Looks below and above the rectangle, leaving a margin of 10 pixels on both sides.
    int outside = count_pixels(image, {0, 0}, {540, 390}, whiteish) +
                  count_pixels(image, {0, 570}, {540, 960}, whiteish);
    EXPECT_GT(inside, 2000) << "the text's ink";
    EXPECT_EQ(outside, 0);
    // The window is 10 pixels larger all round, so an outline 4 wide that reaches past the
    // rectangle is still counted.
    int rim = count_pixels(image, {60, 390}, {480, 570},
                           [](Pixel p) { return p[0] > 200 && p[1] < 60 && p[2] < 60; });
    EXPECT_GT(rim, 300) << "the outline around the letters";
    // The text has nine letters and two spaces, so the bound asks for at least one glyph per
    // letter.
    EXPECT_GT(renderer_->stats().ui_glyphs, 8);
}

TEST_F(FrameRendererTest, ScreenshotsNeedAFrameAndComeOutOpaque) {
    fs::path dir = testing_support::fresh_data_dir("shots");
    // Nothing has been presented yet, so there is no frame to save and the call must report that.
    EXPECT_FALSE(display_->save_screenshot(dir / "early.png"));

    // A transparent background: the PNG is still opaque.
    camera_at({0, 0, 0}, rt::Camera::Clear::SolidColor, {0, 0, 1, 0});
    rt::UiDrawList ui;
    ui.add(quad({0, 0}, {100, 100}, {1, 0, 0, 1}));
    draw(&ui);
    // The test does not create "sub", so saving has to make the folder itself.
    fs::path file = dir / "sub" / "frame.png";
    ASSERT_TRUE(display_->save_screenshot(file)) << "the last presented frame";

    int w = 0, h = 0, channels = 0;
    // Asks for four channels whatever the file holds, which is why the size below is w × h × 4.
    unsigned char* data = stbi_load(file.string().c_str(), &w, &h, &channels, 4);
    ASSERT_NE(data, nullptr);
    // The vector copies the pixels, so the loader's buffer can be freed straight after.
    rt::FrameImage png{w, h, std::vector<std::uint8_t>(data, data + w * h * 4)};
    stbi_image_free(data);
    ASSERT_EQ(w, 540);
    ASSERT_EQ(h, 960);
    // Row 959 - 10 = 949 from the top is y 10 from the bottom, inside the red quad. The comparison
    // takes in the alpha, unlike expect_pixel().
    EXPECT_EQ(png.at(10, 959 - 10), (std::array<int, 4>{255, 0, 0, 255})) << "bottom-left";
    EXPECT_EQ(png.at(300, 300), (std::array<int, 4>{0, 0, 255, 255}));
}

}  // namespace

#include <sstream>

#include "CommandLine.h"
#include "GameApp.h"

namespace {

Vantorel::App::AppOptions Parse(std::vector<std::string> args) {
    Vantorel::App::ParseResult parsed = Vantorel::App::ParseCommandLine(args);
    // Reports a rejected command line as a failure but still returns the options, since a helper
    // with a result cannot use a fatal assertion.
    EXPECT_EQ(parsed.error, "");
    return parsed.options;
}

TEST(GameAppPixels, AScreenshotRunDrawsTheLevelAtTheAskedSize) {
    fs::path dir = testing_support::fresh_data_dir("run");
    fs::path shot = dir / "mid-level.png";
    std::ostringstream out;
    // The run lasts 120 frames and the picture is asked for at 100, so the loop gets past that
    // frame before it ends. The data folder is a fresh one, which keeps saved state from other
    // runs out of the picture.
    Vantorel::App::GameApp app(Parse({"--headless", "--autoplay", "--frames", "120", "--screenshot",
                                      shot.string(), "--at-frame", "100", "--width", "270",
                                      "--height", "480", "--data-dir", (dir / "data").string()}),
                               out);
    ASSERT_TRUE(app.Boot());
    // The renderer is looked at only after booting. Without one there would be no picture to
    // check, so the test is skipped instead of failing.
    if (!app.Renderer()) GTEST_SKIP() << "no offscreen GL here";
    testing_support::keep_loaded_libraries();
    // Each call in the condition runs one frame and tells whether to go on, so the body stays
    // empty. Finish() comes after the loop and gives the exit code.
    while (app.Frame()) {
    }
    EXPECT_EQ(app.Finish(), 0);
    EXPECT_EQ(app.Engine().input().screen_size(), Vec2(270, 480));

    int w = 0, h = 0, channels = 0;
    unsigned char* data = stbi_load(shot.string().c_str(), &w, &h, &channels, 4);
    ASSERT_NE(data, nullptr) << shot;
    rt::FrameImage png{w, h, std::vector<std::uint8_t>(data, data + w * h * 4)};
    stbi_image_free(data);
    ASSERT_EQ(w, 270);
    ASSERT_EQ(h, 480);
    // Mid-level the sky is above the horizon and the road below it, beside the runner.
    Pixel sky = png.at(20, 95);
    Pixel road = png.at(60, 400);
    // Adds up the differences of red, green and blue; more than 90 means over 30 per channel on
    // average.
    int apart = 0;
    for (int c = 0; c < 3; ++c)
        apart += std::abs(sky[static_cast<std::size_t>(c)] - road[static_cast<std::size_t>(c)]);
    EXPECT_GT(apart, 90) << "the road is not the sky";
    EXPECT_GT(sky[2], 200) << "a light sky";
}

TEST(GameAppPixels, AHeadlessRunWithoutScreenshotBuildsNoRenderer) {
    std::ostringstream out;
    Vantorel::App::GameApp app(
        Parse({"--headless", "--frames", "3", "--data-dir",
               (testing_support::fresh_data_dir("plain") / "data").string()}),
        out);
    ASSERT_TRUE(app.Boot());
    // Without a screenshot to take, a headless run needs no graphics context, so this test has no
    // skip and runs on machines without one.
    EXPECT_EQ(app.Renderer(), nullptr);
    while (app.Frame()) {
    }
    EXPECT_EQ(app.Finish(), 0);
}

}  // namespace

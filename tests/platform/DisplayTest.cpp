#include "platform/video/Display.h"

#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <dlfcn.h>
#include <link.h>
#include <stb/stb_image.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "support/TempFolder.h"

namespace rt {
namespace {

namespace fs = std::filesystem;

const fs::path kAssets = VANTOREL_ASSETS_DIR;
const fs::path kFont = kAssets / "Fonts" / "DejaVuSans.ttf";
const Color kBlue{0, 0, 1, 1};
const Color kWhite = Color::white();

// Screenshots and made-up fonts go to a folder of the test's own.
struct ScratchDir : testing_support::TempFolder {
    ScratchDir() : TempFolder("vantorel-display") {}
};

struct Image {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgba;

    std::array<int, 4> at(int x, int y) const {
        const unsigned char* p = rgba.data() + (static_cast<std::size_t>(y) * width + x) * 4;
        return {p[0], p[1], p[2], p[3]};
    }
};

std::optional<Image> load_png(const fs::path& file) {
    int w = 0, h = 0, channels = 0;
    unsigned char* data = stbi_load(file.string().c_str(), &w, &h, &channels, 4);
    if (!data) return std::nullopt;
    Image image{w, h, std::vector<unsigned char>(data, data + static_cast<std::size_t>(w) * h * 4)};
    stbi_image_free(data);
    return image;
}

// Bounding box of white pixels, which only text is drawn in.
struct Box {
    int min_x = 1 << 30, min_y = 1 << 30, max_x = -1, max_y = -1;
    bool empty() const { return max_x < 0; }
};

Box ink_box(const Image& image) {
    Box box;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            std::array<int, 4> p = image.at(x, y);
            if (p[0] < 128 || p[1] < 128) continue;
            box.min_x = std::min(box.min_x, x);
            box.max_x = std::max(box.max_x, x);
            box.min_y = std::min(box.min_y, y);
            box.max_y = std::max(box.max_y, y);
        }
    }
    return box;
}

void expect_pixel(const Image& image, int x, int y, std::array<int, 4> expected,
                  int tolerance = 0) {
    std::array<int, 4> p = image.at(x, y);
    for (int c = 0; c < 4; ++c)
        EXPECT_NEAR(p[c], expected[c], tolerance)
            << "pixel (" << x << ", " << y << ") channel " << c;
}

// Closing the display unloads the GL driver, and the leak checker, which runs at exit, would
// then see the driver's remaining allocations with no module to name them by (so no
// suppression could match). Every library loaded by then stays loaded until exit.
void keep_libraries_loaded() {
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void*) {
            if (info->dlpi_name != nullptr && info->dlpi_name[0] != '\0')
                dlopen(info->dlpi_name, RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
            return 0;
        },
        nullptr);
}

std::unique_ptr<Display> open_offscreen(std::string* reason) {
    DisplayOptions options;
    options.offscreen = true;
    options.assets_root = kAssets;
    std::unique_ptr<Display> display = Display::open(options, reason);
    if (display) keep_libraries_loaded();
    return display;
}

void push(SDL_Event event) {
    ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
}

void push_mouse_button(Uint32 type, Uint32 which, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.which = which;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    push(e);
}

void push_mouse_motion(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    push(e);
}

void push_touch(Uint32 type, SDL_TouchID device, SDL_FingerID finger, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = device;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x;
    e.tfinger.y = y;
    push(e);
}

void push_key(Uint32 type, SDL_Keycode code) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = code;
    push(e);
}

void expect_finger(const Input& input, int id, Vec2 position, bool began, bool ended) {
    const Finger* f = input.finger(id);
    ASSERT_NE(f, nullptr) << "finger " << id;
    EXPECT_FLOAT_EQ(f->position.x, position.x) << "finger " << id;
    EXPECT_FLOAT_EQ(f->position.y, position.y) << "finger " << id;
    EXPECT_EQ(f->began, began) << "finger " << id;
    EXPECT_EQ(f->ended, ended) << "finger " << id;
}

// Parallel runs of this program, from one checkout or several, must not share files.
TEST(Display, ScratchFoldersAreFreshAndPrivate) {
    ScratchDir first;
    std::ofstream(first.path() / "shot.png") << "first";
    {
        ScratchDir second;
        EXPECT_NE(second.path(), first.path());
        EXPECT_TRUE(fs::is_empty(second.path()));
    }
    EXPECT_TRUE(fs::exists(first.path() / "shot.png"));
}

TEST(Display, OpenReportsAnUnusableFont) {
    ScratchDir dir;
    fs::create_directories(dir.path() / "broken" / "Fonts");
    std::ofstream(dir.path() / "broken" / "Fonts" / "DejaVuSans.ttf") << "not a font at all";
    struct Case {
        fs::path root;
        const char* reason;
    };
    for (const Case& c : {Case{dir.path() / "missing", "cannot read font"},
                          Case{dir.path() / "broken", "not a TrueType font"}}) {
        DisplayOptions options;
        options.offscreen = true;
        options.assets_root = c.root;
        std::string error;
        EXPECT_EQ(Display::open(options, &error), nullptr) << c.root;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        EXPECT_NE(error.find("DejaVuSans.ttf"), std::string::npos) << error;
    }
}

TEST(Display, MeasuresTextLinesAndReplacesUnknownCharacters) {
    std::string error;
    std::unique_ptr<FontAtlas> font = FontAtlas::load(kFont, &error);
    ASSERT_NE(font, nullptr) << error;

    EXPECT_EQ(font->measure(20, ""), Vec2(0, 20));
    Vec2 small = font->measure(20, "Score $120");
    Vec2 large = font->measure(40, "Score $120");
    EXPECT_GT(small.x, 0.0f);
    EXPECT_NEAR(large.x, 2.0f * small.x, 1e-3f);
    EXPECT_FLOAT_EQ(large.y, 40.0f);
    EXPECT_LT(font->measure(20, "AV").x, font->measure(20, "A").x + font->measure(20, "V").x)
        << "kerning";

    Vec2 two_lines = font->measure(20, "ab\nabcdef");
    EXPECT_FLOAT_EQ(two_lines.x, font->measure(20, "abcdef").x);
    EXPECT_GE(two_lines.y, 40.0f);
    EXPECT_FLOAT_EQ(font->measure(20, "ab\n").y, two_lines.y);

    // One '?' per code point, however many bytes it takes, and per malformed byte.
    float question = font->measure(20, "?").x;
    struct Case {
        const char* text;
        int marks;
    };
    for (const Case& c : {Case{"\xC3\xA9", 1}, Case{"\xE2\x82\xAC", 1}, Case{"\xF0\x9F\x98\x80", 1},
                          Case{"\xFF", 1}, Case{"\xC3", 1}, Case{"\xE2\x82", 2}}) {
        EXPECT_NEAR(font->measure(20, c.text).x, question * static_cast<float>(c.marks), 1e-3f)
            << c.text;
    }
}

TEST(Display, DrawsOverlayInCallOrderIntoScreenshot) {
    std::string reason;
    std::unique_ptr<Display> display = open_offscreen(&reason);
    if (!display) GTEST_SKIP() << reason;
    ScratchDir dir;
    EXPECT_FALSE(display->save_screenshot(dir.path() / "early.png"));

    Vec2 size = display->size();
    EXPECT_EQ(size, Vec2(540, 960));
    // A transparent clear: the PNG must still come out opaque.
    display->begin_frame({0, 0, 1, 0});
    display->fill_rect({40, 60}, {200, 100}, {1, 0, 0, 1});
    display->fill_rect({200, 60}, {100, 100}, {0, 1, 0, 1});
    display->fill_rect({40, 300}, {100, 50}, {1, 0, 0, 0.5f});
    Vec2 text_at{40, 500};
    display->draw_text(text_at, 32, "Vantorel $42", kWhite);
    Vec2 text_size = display->measure_text(32, "Vantorel $42");
    display->present();
    fs::path file = dir.path() / "shots" / "overlay.png";
    ASSERT_TRUE(display->save_screenshot(file));

    std::optional<Image> image = load_png(file);
    ASSERT_TRUE(image);
    ASSERT_EQ(image->width, 540);
    ASSERT_EQ(image->height, 960);
    expect_pixel(*image, 100, 100, {255, 0, 0, 255});
    expect_pixel(*image, 220, 100, {0, 255, 0, 255});
    expect_pixel(*image, 100, 960 - 1 - 100, {0, 0, 255, 255});  // mirror of the red pixel
    expect_pixel(*image, 80, 320, {128, 0, 128, 255}, 2);
    expect_pixel(*image, 0, 0, {0, 0, 255, 255});
    expect_pixel(*image, 539, 959, {0, 0, 255, 255});

    Box ink = ink_box(*image);
    ASSERT_FALSE(ink.empty());
    EXPECT_GE(ink.min_x, text_at.x);
    EXPECT_LE(ink.max_x, text_at.x + text_size.x);
    EXPECT_GE(ink.min_y, text_at.y);
    EXPECT_LE(ink.max_y, text_at.y + text_size.y);
    EXPECT_GT(ink.max_x - ink.min_x, text_size.x * 0.9f);
    EXPECT_GT(ink.max_y - ink.min_y, 32 * 0.6f);
}

TEST(Display, AlignsTextOnTheAnchor) {
    std::string reason;
    std::unique_ptr<Display> display = open_offscreen(&reason);
    if (!display) GTEST_SKIP() << reason;
    ScratchDir dir;

    const char* text = "Align $9";
    Vec2 anchor{270, 400};
    float width = display->measure_text(40, text).x;
    struct Case {
        TextAlign align;
        float left;  // expected left edge of the text box
    };
    for (const Case& c :
         {Case{TextAlign::Left, anchor.x}, Case{TextAlign::Center, anchor.x - width / 2},
          Case{TextAlign::Right, anchor.x - width}}) {
        display->begin_frame(kBlue);
        display->draw_text(anchor, 40, text, kWhite, c.align);
        // Saved before present: the frame in progress, overlay included.
        fs::path file = dir.path() / ("align" + std::to_string(static_cast<int>(c.align)) + ".png");
        ASSERT_TRUE(display->save_screenshot(file));
        display->present();

        std::optional<Image> image = load_png(file);
        ASSERT_TRUE(image);
        Box ink = ink_box(*image);
        ASSERT_FALSE(ink.empty());
        // Glyph side bearings keep the ink a few pixels inside the box.
        EXPECT_NEAR(ink.min_x, c.left, 5) << static_cast<int>(c.align);
        EXPECT_NEAR(ink.max_x, c.left + width, 5) << static_cast<int>(c.align);
        EXPECT_GE(ink.min_y, anchor.y);
        EXPECT_LE(ink.max_y, anchor.y + 40);
    }
}

TEST(Display, PumpsMouseAndTouchesAsFingersWithOriginBottomLeft) {
    std::string reason;
    std::unique_ptr<Display> display = open_offscreen(&reason);
    if (!display) GTEST_SKIP() << reason;
    Input input;
    input.set_screen_size({1, 1});
    ASSERT_TRUE(display->pump_events(input));  // drains the window's own start-up events
    EXPECT_EQ(input.screen_size(), display->size());

    push_mouse_button(SDL_MOUSEBUTTONDOWN, 0, 10, 20);
    push_touch(SDL_FINGERDOWN, 7, 100, 0.25f, 0.75f);
    push_touch(SDL_FINGERDOWN, 7, 200, 0.5f, 0.5f);
    // SDL's mirrored copies of a touch as mouse and of the mouse as a touch.
    push_mouse_button(SDL_MOUSEBUTTONDOWN, SDL_TOUCH_MOUSEID, 300, 300);
    push_touch(SDL_FINGERDOWN, SDL_MOUSE_TOUCHID, 1, 0.9f, 0.9f);
    ASSERT_TRUE(display->pump_events(input));
    EXPECT_EQ(input.fingers().size(), 3u);
    expect_finger(input, 0, {10.5f, 939.5f}, true, false);
    expect_finger(input, 1, {135, 240}, true, false);
    expect_finger(input, 2, {270, 480}, true, false);

    push_mouse_motion(30, 40);
    push_touch(SDL_FINGERMOTION, 7, 200, 0.5f, 0.25f);
    push_touch(SDL_FINGERUP, 7, 100, 0.25f, 0.75f);
    ASSERT_TRUE(display->pump_events(input));
    expect_finger(input, 0, {30.5f, 919.5f}, false, false);
    EXPECT_FLOAT_EQ(input.finger(0)->delta.y, -20.0f);
    expect_finger(input, 1, {135, 240}, false, true);
    expect_finger(input, 2, {270, 720}, false, false);

    // The lowest free id is reused; a finger already down keeps its id.
    push_touch(SDL_FINGERDOWN, 7, 300, 0.1f, 0.1f);
    push_mouse_button(SDL_MOUSEBUTTONUP, 0, 30, 40);
    ASSERT_TRUE(display->pump_events(input));
    expect_finger(input, 1, {54, 864}, true, false);
    expect_finger(input, 2, {270, 720}, false, false);
    expect_finger(input, 0, {30.5f, 919.5f}, false, true);
}

TEST(Display, PumpsKeysAndReportsQuit) {
    std::string reason;
    std::unique_ptr<Display> display = open_offscreen(&reason);
    if (!display) GTEST_SKIP() << reason;
    Input input;
    ASSERT_TRUE(display->pump_events(input));

    struct Case {
        SDL_Keycode code;
        Key key;
    };
    const std::vector<Case> cases = {
        {SDLK_a, Key::A},
        {SDLK_z, Key::Z},
        {SDLK_0, Key::Num0},
        {SDLK_9, Key::Num9},
        {SDLK_F1, Key::F1},
        {SDLK_F12, Key::F12},
        {SDLK_SPACE, Key::Space},
        {SDLK_ESCAPE, Key::Escape},
        {SDLK_KP_ENTER, Key::Return},
        {SDLK_TAB, Key::Tab},
        {SDLK_BACKSPACE, Key::Backspace},
        {SDLK_LEFT, Key::Left},
        {SDLK_RIGHT, Key::Right},
        {SDLK_UP, Key::Up},
        {SDLK_DOWN, Key::Down},
    };
    for (const Case& c : cases) push_key(SDL_KEYDOWN, c.code);
    ASSERT_TRUE(display->pump_events(input));
    for (const Case& c : cases) EXPECT_TRUE(input.key_down(c.key)) << c.code;
    EXPECT_FALSE(input.key_held(Key::B));

    for (const Case& c : cases) push_key(SDL_KEYUP, c.code);
    ASSERT_TRUE(display->pump_events(input));
    for (const Case& c : cases) {
        EXPECT_TRUE(input.key_up(c.key)) << c.code;
        EXPECT_FALSE(input.key_held(c.key)) << c.code;
    }

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    push(quit);
    EXPECT_FALSE(display->pump_events(input));
}

}  // namespace
}  // namespace rt

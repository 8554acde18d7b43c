/*
 * Feeds made-up SDL events to an offscreen display and checks what reaches the Input object. The
 * helpers push events onto SDL's queue, and pump_events then turns the whole batch into fingers,
 * keys, screen size and a quit signal. Began, ended, down and up states are tied to one pump, so
 * the order of pushes and pumps is part of what a test checks. Where no display can be opened, the
 * tests skip with the reason instead of failing.
 */
#include "platform/video/Display.h"

#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <string>
#include <vector>

#include "support/GlLibraries.h"

namespace rt {
namespace {

// Returns null when the display cannot be opened, and callers pass the reason on to the skip
// message. The libraries are kept loaded after a successful open alone.
std::unique_ptr<Display> open_offscreen(std::string* reason) {
    DisplayOptions options;
    options.offscreen = true;
    std::unique_ptr<Display> display = Display::open(options, reason);
    if (display) testing_support::keep_loaded_libraries();
    return display;
}

// SDL_PushEvent returns 1 when the event was queued, 0 when it was filtered out and a negative
// number on error. SDL copies the event, so passing a local one is fine. A failed assert leaves
// this helper, not the calling test.
void push(SDL_Event event) {
    ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
}

// The which value tells a real mouse from SDL's copy of a touch, which carries SDL_TOUCH_MOUSEID.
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

// SDL gives touch positions as fractions of the window from 0 to 1 with y going down, unlike the
// mouse, which is in whole window units.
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

TEST(Display, OffscreenSurfaceHasTheAskedSizeAndNoDensity) {
    DisplayOptions options;
    options.offscreen = true;
    options.width = 300;
    options.height = 500;
    std::string reason;
    std::unique_ptr<Display> display = Display::open(options, &reason);
    if (!display) GTEST_SKIP() << reason;
    testing_support::keep_loaded_libraries();
    EXPECT_EQ(display->size(), Vec2(300, 500));
    Input input;
    // Sets a value that the pump has to replace with the display's own, so the later comparison
    // cannot pass on a leftover.
    input.set_screen_dpi(123);
    ASSERT_TRUE(display->pump_events(input));
    EXPECT_EQ(input.screen_size(), Vec2(300, 500));
    EXPECT_EQ(input.screen_dpi(), display->dpi());
    EXPECT_GE(display->dpi(), 0.0f) << "0 when the platform does not say";
}

TEST(Display, PumpsMouseAndTouchesAsFingersWithOriginBottomLeft) {
    std::string reason;
    std::unique_ptr<Display> display = open_offscreen(&reason);
    if (!display) GTEST_SKIP() << reason;
    Input input;
    // A wrong size on purpose: the check after the pump passes only if pump_events sets it.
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
    // The expected numbers fit a display of 540 by 960. Mouse (10, 20) is taken at the middle of
    // its pixel and flipped: x = 10.5, y = 960 - 20.5 = 939.5. Touch (0.25, 0.75) gives x = 0.25 *
    // 540 = 135 and y = (1 - 0.75) * 960 = 240, with no half added.
    expect_finger(input, 0, {10.5f, 939.5f}, true, false);
    expect_finger(input, 1, {135, 240}, true, false);
    expect_finger(input, 2, {270, 480}, true, false);

    push_mouse_motion(30, 40);
    push_touch(SDL_FINGERMOTION, 7, 200, 0.5f, 0.25f);
    push_touch(SDL_FINGERUP, 7, 100, 0.25f, 0.75f);
    ASSERT_TRUE(display->pump_events(input));
    expect_finger(input, 0, {30.5f, 919.5f}, false, false);
    // The mouse went from 20 to 40 downwards, and with the origin at the bottom that is 919.5 -
    // 939.5 = -20.
    EXPECT_FLOAT_EQ(input.finger(0)->delta.y, -20.0f);
    // A lifted finger can still be found in the pump where it ended, which lets a frame react to
    // the release.
    expect_finger(input, 1, {135, 240}, false, true);
    expect_finger(input, 2, {270, 720}, false, false);

    // The lowest free id is reused; a finger already down keeps its id.
    push_touch(SDL_FINGERDOWN, 7, 300, 0.1f, 0.1f);
    // Pushed after the new touch, so the mouse still holds id 0 when that touch needs an id. Id 1
    // is free since the previous pump, and the touch takes it.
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
    // Covers the ends of the letter, digit and function key ranges, where an error in mapping a
    // range would show. The keypad's Enter is expected to arrive as the ordinary Return.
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
    // B lies between A and Z but was not pushed, so the range mapping must not mark its
    // neighbours.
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
    // A false result is how the quit request is reported; the pumps before this one returned true.
    EXPECT_FALSE(display->pump_events(input));
}

}  // namespace
}  // namespace rt

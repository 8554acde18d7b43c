#pragma once
// Per-frame input state. A display backend or a scripted driver (tests, autoplay)
// feeds it; game code only reads it.

#include <array>
#include <cstddef>
#include <vector>

#include "platform/base/Math.h"
#include "platform/input/Finger.h"
#include "platform/input/GestureSource.h"

namespace rt {

enum class Key : int {
    Unknown = 0,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Num0,
    Num1,
    Num2,
    Num3,
    Num4,
    Num5,
    Num6,
    Num7,
    Num8,
    Num9,
    Space,
    Escape,
    Return,
    Tab,
    Backspace,
    Left,
    Right,
    Up,
    Down,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    Count
};

class Input {
public:
    // Clears the edges of the previous frame; call once before feeding a frame's events.
    void begin_frame();

    void press_key(Key key);
    void release_key(Key key);
    void finger_down(int id, Vec2 position);
    void finger_move(int id, Vec2 position);
    void finger_up(int id, Vec2 position);

    bool key_down(Key key) const;  // went down this frame
    bool key_held(Key key) const;
    bool key_up(Key key) const;  // went up this frame

    // Fingers touching now plus the ones lifted this frame.
    const std::vector<Finger>& fingers() const { return fingers_; }
    int fingers_down() const;
    const Finger* finger(int id) const;
    // Marks fingers()[index] as gone down on the UI (the UI's pointer pass does this).
    void mark_over_ui(std::size_t index);

    // Where the mouse was last seen, pressed or not (finger 0's events move it).
    bool has_mouse() const { return has_mouse_; }
    Vec2 mouse_position() const { return mouse_position_; }

    // Gesture notifications, run once per frame by the frame loop.
    GestureSource& gestures() { return gestures_; }

    Vec2 screen_size() const { return screen_size_; }
    void set_screen_size(Vec2 size) { screen_size_ = size; }
    // Dots per inch of the display; 0 when the platform does not report it.
    float screen_dpi() const { return screen_dpi_; }
    void set_screen_dpi(float dpi) { screen_dpi_ = dpi; }

private:
    Finger* find(int id);
    void see_mouse(int id, Vec2 position);

    std::array<bool, static_cast<int>(Key::Count)> held_{};
    std::array<bool, static_cast<int>(Key::Count)> down_{};
    std::array<bool, static_cast<int>(Key::Count)> up_{};
    std::vector<Finger> fingers_;
    GestureSource gestures_;
    Vec2 mouse_position_;
    bool has_mouse_ = false;
    Vec2 screen_size_{540, 960};
    float screen_dpi_ = 0.0f;
};

}  // namespace rt

#pragma once
// Simple screens drawn straight onto the window until the real UI exists: the level
// number, the coin balance, the loop state, and the buttons each state waits for.

#include <functional>
#include <string>
#include <vector>

#include "ShownScreen.h"
#include "platform/Runtime.h"
#include "platform/video/Display.h"

namespace Vantorel::App {

class StandInScreens {
public:
    void Draw(rt::Display& _display);
    // Presses the button under a finger that went down this frame.
    void HandleInput(const rt::Input& _input, rt::Vec2 _screenSize);
    // Screens show and hide with the level loop's announcements.
    void OnEvent(const std::string& _name) { m_Shown.OnEvent(_name); }
    const std::string& Showing() const { return m_Shown.State(); }

private:
    struct Button {
        rt::Vec2 position;  // top-left, window pixels
        rt::Vec2 size;
        std::string label;
        rt::Color color;
        std::function<void()> press;
    };
    std::vector<Button> Layout(rt::Vec2 _screenSize) const;

    ShownScreen m_Shown;
};

}  // namespace Vantorel::App

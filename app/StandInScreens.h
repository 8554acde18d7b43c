#pragma once
// Simple screens drawn over the 3D view until the real UI exists: the level number, the coin
// balance, the loop state, and the buttons each state waits for. They fill a UI draw list
// that the renderer's UI pass draws.

#include <functional>
#include <string>
#include <vector>

#include "ShownScreen.h"
#include "platform/Runtime.h"
#include "platform/ui/UiDrawList.h"

namespace Vantorel::App {

class StandInScreens {
public:
    void Draw(rt::UiDrawList& _list, rt::Vec2 _screenSize) const;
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

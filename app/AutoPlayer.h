#pragma once
// A bot that plays through the same buttons a player presses, on game time, so a seeded
// run is the same every time.

#include <string>

#include "ShownScreen.h"

namespace Vantorel::App {

class AutoPlayer {
public:
    struct Timing {
        float tap_delay = 0.4f;     // a player's reaction to a screen
        float play_seconds = 2.0f;  // time spent in a level before it is finished
    };

    AutoPlayer() = default;
    explicit AutoPlayer(Timing timing) : m_Timing(timing) {}

    void OnEvent(const std::string& _name) { m_Screen.OnEvent(_name); }
    // Called once per frame after the engine step.
    void Tick(float _dt);

private:
    Timing m_Timing;
    ShownScreen m_Screen;
    int m_SeenShowing = -1;
    float m_OnScreen = 0.0f;
    bool m_Acted = false;
};

}  // namespace Vantorel::App

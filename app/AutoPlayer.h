#pragma once
// A bot that plays through the same buttons a player presses, on game time, so a seeded
// run is the same every time.

#include "flow/GameManager.h"

namespace Vantorel::App {

class AutoPlayer {
public:
    struct Timing {
        float tap_delay = 0.4f;     // a player's reaction to a screen
        float play_seconds = 2.0f;  // time spent in a level before it is finished
    };

    AutoPlayer() = default;
    explicit AutoPlayer(Timing timing) : m_Timing(timing) {}

    // Called once per frame after the engine step.
    void Tick(float _dt);

private:
    Timing m_Timing;
    Managers::GameManager::State m_Seen = Managers::GameManager::State::Initializing;
    const void* m_SeenRingState = nullptr;
    float m_InState = 0.0f;
    bool m_Acted = false;
};

}  // namespace Vantorel::App

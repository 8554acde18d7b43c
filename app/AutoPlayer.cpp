#include "AutoPlayer.h"

#include "LoopControls.h"

namespace Vantorel::App {

void AutoPlayer::Tick(float _dt) {
    if (m_Screen.Showings() != m_SeenShowing) {
        m_SeenShowing = m_Screen.Showings();
        m_OnScreen = 0.0f;
        m_Acted = false;
    }
    m_OnScreen += _dt;
    const std::string& screen = m_Screen.State();
    if (m_Acted || screen.empty()) return;
    float wait = screen == "Play" ? m_Timing.play_seconds : m_Timing.tap_delay;
    if (m_OnScreen < wait) return;
    void (*press)() = nullptr;
    if (screen == "WaitTapToPlay")
        press = LoopControls::TapToPlay;
    else if (screen == "WaitPlayerAct")
        press = LoopControls::PlayerAct;
    else if (screen == "Play")
        press = LoopControls::DebugComplete;
    else if (screen == "LevelComplete")
        press = LoopControls::Next;
    else if (screen == "LevelFail")
        press = LoopControls::Restart;
    if (!press) return;
    press();
    m_Acted = true;
}

}  // namespace Vantorel::App

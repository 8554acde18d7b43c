#include "AutoPlayer.h"

#include "LoopControls.h"

namespace Vantorel::App {

using State = Managers::GameManager::State;

void AutoPlayer::Tick(float _dt) {
    Managers::GameManager* game = Managers::GameManager::Instance();
    if (!game) return;
    if (game->m_State != m_Seen) {
        m_Seen = game->m_State;
        m_InState = 0.0f;
        m_Acted = false;
    }
    m_InState += _dt;
    if (m_Acted) return;
    switch (m_Seen) {
        case State::WaitingTapToPlay:
            if (m_InState >= m_Timing.tap_delay) LoopControls::TapToPlay(), m_Acted = true;
            break;
        case State::WaitingPlayerAct:
            if (m_InState >= m_Timing.tap_delay) LoopControls::PlayerAct(), m_Acted = true;
            break;
        case State::Playing:
            if (m_InState >= m_Timing.play_seconds) LoopControls::DebugComplete(), m_Acted = true;
            break;
        case State::Completed:
            if (m_InState >= m_Timing.tap_delay) LoopControls::Next(), m_Acted = true;
            break;
        case State::Failed:
            if (m_InState >= m_Timing.tap_delay) LoopControls::Restart(), m_Acted = true;
            break;
        default:
            break;
    }
}

}  // namespace Vantorel::App

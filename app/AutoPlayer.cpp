#include "AutoPlayer.h"

#include "LoopControls.h"

namespace Vantorel::App {

using State = Managers::GameManager::State;

namespace {
bool InRingState(const Managers::GameManager& _game, const char* _name) {
    const auto* state = _game.m_CurrentLevelState.get();
    return state && state->name() == _name;
}
}  // namespace

void AutoPlayer::Tick(float _dt) {
    Managers::GameManager* game = Managers::GameManager::Instance();
    if (!game) return;
    const void* ring = game->m_CurrentLevelState.get();
    if (game->m_State != m_Seen || ring != m_SeenRingState) {
        m_Seen = game->m_State;
        m_SeenRingState = ring;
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
        // Completed and Failed are already set while the finish state runs out; the buttons
        // belong to the screens of the states after it.
        case State::Completed:
            if (m_InState >= m_Timing.tap_delay && InRingState(*game, "LevelComplete"))
                LoopControls::Next(), m_Acted = true;
            break;
        case State::Failed:
            if (m_InState >= m_Timing.tap_delay && InRingState(*game, "LevelFail"))
                LoopControls::Restart(), m_Acted = true;
            break;
        default:
            break;
    }
}

}  // namespace Vantorel::App

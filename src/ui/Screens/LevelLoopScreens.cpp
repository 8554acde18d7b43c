/*
 * Binds four level-loop screens to the bus and passes their input on. Each screen registers a pair
 * of events on enabling and removes the same pair on disabling, so the two calls must be changed
 * together. The base class turns those events into Show and Hide. The play buttons set a flag, the
 * restart button calls the game manager directly, and the joystick handler only logs.
 */
#include "ui/Screens/LevelLoopScreens.h"

#include "core/Events.h"
#include "flow/GameManager.h"
#include "flow/LevelLoopActions.h"
#include "flow/LevelLoopStateDB.h"
#include "ui/UiCommon.h"

namespace Vantorel::UI {

using Managers::GameManager;

void TapToPlayScreen::on_enabled() {
    StartListeningShowHide(Events::WaitTapToPlayStart, Events::WaitTapToPlayEnd);
}

void TapToPlayScreen::on_disabled() {
    StopListeningShowHide(Events::WaitTapToPlayStart, Events::WaitTapToPlayEnd);
}

void TapToPlayScreen::OnClickPlayBtn() {
    // Reported before the lookups, so the tap is reported even when the state or its action is not
    // found.
    ReportDesignEvent("btn_taptoplay_tapped");
    LevelLoop::LevelLoopStateDB* states = LevelLoop::LevelLoopStateDB::Instance();
    Core::LevelLoop::State* state = states ? states->GetItem("WaitTapToPlay") : nullptr;
    if (!state) return;
    // The cast gives null when the state holds no action or one of another type; the tap then
    // changes no flag.
    if (auto* wait = dynamic_cast<LevelLoop::ActionWaitTapToPlay*>(state->m_Action.get()))
        wait->m_IsTapToPlayPassed = true;
}

void TapToPlayScreen::Reflect(rt::Fields<TapToPlayScreen>& f) {
    f.include<Screen<TapToPlayScreen>>();
    f.method("OnClickPlayBtn", &TapToPlayScreen::OnClickPlayBtn);
}

void WaitPlayerActScreen::on_enabled() {
    StartListeningShowHide(Events::WaitPlayerActStart, Events::WaitPlayerActEnd);
}

void WaitPlayerActScreen::on_disabled() {
    StopListeningShowHide(Events::WaitPlayerActStart, Events::WaitPlayerActEnd);
}

void WaitPlayerActScreen::OnClickPlayBtn() {
    // Only raises the flag; hiding the screen is left to the WaitPlayerActEnd event.
    if (GameManager* game = GameManager::Instance()) game->m_IsPlayerAct = true;
}

void WaitPlayerActScreen::Reflect(rt::Fields<WaitPlayerActScreen>& f) {
    f.include<Screen<WaitPlayerActScreen>>();
    f.method("OnClickPlayBtn", &WaitPlayerActScreen::OnClickPlayBtn);
}

void FailedScreen::on_enabled() {
    StartListeningShowHide(Events::LevelFailStart, Events::LevelFailEnd);
}

void FailedScreen::on_disabled() {
    StopListeningShowHide(Events::LevelFailStart, Events::LevelFailEnd);
}

void FailedScreen::OnClickRestartBtn() {
    if (GameManager* game = GameManager::Instance()) game->RestartLevel();
}

void FailedScreen::Reflect(rt::Fields<FailedScreen>& f) {
    f.include<Screen<FailedScreen>>();
    f.method("OnClickRestartBtn", &FailedScreen::OnClickRestartBtn);
}

void JoystickScreen::on_enabled() {
    // The same pair of events as GameScreen, so the joystick comes and goes with it.
    StartListeningShowHide(Events::PlayStart, Events::PlayEnd);
}

void JoystickScreen::on_disabled() {
    StopListeningShowHide(Events::PlayStart, Events::PlayEnd);
}

void JoystickScreen::OnJoystickMove(rt::Vec2 _position) {
    rt::log_debug("(" + rt::format_float(_position.x) + ", " + rt::format_float(_position.y) + ")");
}

void JoystickScreen::Reflect(rt::Fields<JoystickScreen>& f) {
    f.include<Screen<JoystickScreen>>();
    f.method("OnJoystickMove", &JoystickScreen::OnJoystickMove);
}

}  // namespace Vantorel::UI

/*
 * Counts its shows to decide whether a level clear brings the splash up, and copies the load
 * progress to the slider each frame.
 */
#include "ui/Screens/SplashScreen.h"

#include "core/Events.h"
#include "flow/GameManager.h"

namespace Vantorel::UI {

void SplashScreen::Show() {
    if (!m_ShowEveryLoad && m_ShowCount > 0) return;
    Screen::Show();
    // Without m_ShowEveryLoad the count stops at 1, which keeps the condition in Hide() true for
    // later loads.
    ++m_ShowCount;
}

void SplashScreen::Hide() {
    if (m_ShowEveryLoad || m_ShowCount <= 1) Screen::Hide();
}

void SplashScreen::on_enabled() {
    StartListeningShowHide(Events::LevelClearStart, Events::LevelSetupEnd);
}

void SplashScreen::on_disabled() {
    StopListeningShowHide(Events::LevelClearStart, Events::LevelSetupEnd);
}

void SplashScreen::on_frame() {
    rt::Slider* slider = m_LoadingSlider.get();
    Managers::GameManager* game = Managers::GameManager::Instance();
    if (slider && game) slider->set_value(game->m_LevelLoadProgression);
}

}  // namespace Vantorel::UI

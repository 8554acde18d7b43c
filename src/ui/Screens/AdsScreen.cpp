/*
 * Sets the banner line from the ads manager's flag, keeps the adverts content active after
 * start-up and times the pop-up.
 */
#include "ui/Screens/AdsScreen.h"

#include "flow/AdsManager.h"

namespace Vantorel::UI {

void RewardedStatePopUp::Show() {
    // Restarts the delay, so a second Show while the pop-up is up extends it.
    m_Time = 0.0f;
    if (rt::Object* container = m_Container.get()) container->set_active(true);
}

void RewardedStatePopUp::Hide() {
    if (rt::Object* container = m_Container.get()) container->set_active(false);
}

void RewardedStatePopUp::on_frame() {
    m_Time += rt::Time::delta_time();
    if (m_Time >= m_HideDelay) Hide();
}

void AdsScreen::on_enabled() {
    Screen::on_enabled();
    Managers::AdsManager* ads = Managers::AdsManager::Instance();
    // Adverts are on unless the ads manager says otherwise.
    bool active = !ads || ads->m_IsAdsActive;
    if (rt::Object* banner = m_BannerLine.get()) banner->set_active(active);
}

void AdsScreen::on_started() {
    Screen::on_started();
    // Switched on directly rather than through Show(), so no show feedback plays and m_State is
    // left as it was.
    if (rt::Object* content = Content()) content->set_active(true);
}

}  // namespace Vantorel::UI

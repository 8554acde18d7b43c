/*
 * Adds up the time spent in the Playing state and restarts that count when ShowRateUs() finds it
 * past the cooldown kept in the remote parameters.
 */
#include "flow/AdsManager.h"

#include "data/Remote/RemoteVariables.h"
#include "flow/GameManager.h"

namespace Vantorel::Managers {

float AdsManager::m_RateUsCooldown() const {
    return Data::Remote::RemoteVariables::Instance()->m_Parameters.m_RateUsCooldown;
}

void AdsManager::Set_m_RateUsCooldown(float _seconds) {
    Data::Remote::RemoteVariables::Instance()->m_Parameters.m_RateUsCooldown = _seconds;
}

void AdsManager::on_after_frame() {
    GameManager* game = GameManager::Instance();
    if (game && game->m_State == GameManager::State::Playing)
        m_RateUsTimer += rt::Time::delta_time();
}

void AdsManager::ShowRateUs() {
    // The comparison is strict: with a cooldown of 60, exactly 60 seconds is still too early.
    if (m_RateUsTimer > m_RateUsCooldown()) {
        m_RateUsTimer = 0.0f;
        rt::log_info("Rate Us Show");
    }
}

}  // namespace Vantorel::Managers

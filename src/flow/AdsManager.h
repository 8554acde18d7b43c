#pragma once
// The advert switch the adverts screen reads, and the rate-us timer.

#include "core/Utilities/SingletonComponent.h"

namespace Vantorel::Managers {

class AdsManager : public Core::Utilities::SingletonComponent<AdsManager> {
public:
    bool m_IsAdsActive = true;
    float m_RateUsTimer = 0.0f;

    float m_RateUsCooldown() const;
    void Set_m_RateUsCooldown(float _seconds);

    void ShowRateUs();
    void on_after_frame() override;

    static void Reflect(rt::Fields<AdsManager>& f) {
        f.field("m_IsAdsActive", &AdsManager::m_IsAdsActive);
    }
};

}  // namespace Vantorel::Managers

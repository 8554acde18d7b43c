#pragma once
// The adverts screen: up from the first frame for as long as the app runs, with a banner line
// while adverts are on, and a small pop-up that hides itself after a delay.

#include "ui/Core/Screen.h"

namespace Vantorel::UI {

class RewardedStatePopUp : public rt::Component {
public:
    rt::Ref<rt::Object> m_Container;
    float m_HideDelay = 0.0f;
    float m_Time = 0.0f;

    void Show();
    void Hide();
    // The count runs while hidden too; hiding a hidden container changes nothing.
    void on_frame() override;

    static void Reflect(rt::Fields<RewardedStatePopUp>& f) {
        f.field("m_Container", &RewardedStatePopUp::m_Container);
        f.field("m_HideDelay", &RewardedStatePopUp::m_HideDelay);
        f.method("Show", &RewardedStatePopUp::Show);
        f.method("Hide", &RewardedStatePopUp::Hide);
    }
};

class AdsScreen : public Core::UI::Screen<AdsScreen> {
public:
    rt::Ref<rt::Object> m_BannerLine;
    rt::Ref<RewardedStatePopUp> m_RewardStatePopup;

    void on_enabled() override;
    // After the first-frame hide of the base, the content comes up and stays.
    void on_started() override;

    static void Reflect(rt::Fields<AdsScreen>& f) {
        f.include<Screen<AdsScreen>>();
        f.field("m_BannerLine", &AdsScreen::m_BannerLine);
        f.field("m_RewardStatePopup", &AdsScreen::m_RewardStatePopup);
    }
};

}  // namespace Vantorel::UI

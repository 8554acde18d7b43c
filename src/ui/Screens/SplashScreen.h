#pragma once
// The splash screen while a level is cleared and set up, with the level load's progress.
// Unless it shows at every load it shows only at the first level clear after the app starts;
// every "LevelSetupEnd" still plays its hide feedback.

#include <cstdint>

#include "platform/ui/Slider.h"
#include "ui/Core/Screen.h"

namespace Vantorel::UI {

class SplashScreen : public Core::UI::Screen<SplashScreen> {
public:
    using Screen::Hide;
    using Screen::Show;

    rt::Ref<rt::Slider> m_LoadingSlider;
    bool m_ShowEveryLoad = false;
    std::int32_t m_ShowCount = 0;

    void Show() override;
    void Hide() override;

    void on_enabled() override;
    void on_disabled() override;
    void on_frame() override;

    static void Reflect(rt::Fields<SplashScreen>& f) {
        f.include<Screen<SplashScreen>>();
        f.field("m_LoadingSlider", &SplashScreen::m_LoadingSlider);
        f.field("m_ShowEveryLoad", &SplashScreen::m_ShowEveryLoad);
    }
};

}  // namespace Vantorel::UI

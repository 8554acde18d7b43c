#pragma once
// The HUD bar of the gun's weapon forms: the icons and trigger years of the current and the
// next form, and a bar that fills with the year between their triggers. For 0.5 s after a
// change in play it eases toward full, then toward the progress in the new range.
//
// An icon is an image whose children are named after the forms' icons; showing one shows
// that child alone.

#include "platform/Runtime.h"
#include "platform/feedback/FeedbackPlayer.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLabel.h"
#include "shooting/EvolveData.h"

namespace Vantorel::RunnerGenerator {
class RunnerShooterController;
}

namespace Vantorel::UI {

class WeaponSlider : public rt::Component {
public:
    static constexpr float kEvolveTime = 0.5f;

    float m_LerpSpeed = 5.0f;
    rt::Ref<rt::Image> m_CurrentImage;
    rt::Ref<rt::Image> m_NextImage;
    rt::Ref<rt::TextLabel> m_CurrentText;
    rt::Ref<rt::TextLabel> m_NextText;
    rt::Ref<rt::Image> m_Slider;
    rt::Ref<rt::FeedbackPlayer> m_EvolveFeedbacks;

    // Run-time.
    RunnerGenerator::EvolveData* _lastCurrentEvolveData = nullptr;
    bool isEvolving = false;
    float fill = 0.0f;

    void on_started() override;
    void on_frame() override;
    void UpdateElements();

    static void Reflect(rt::Fields<WeaponSlider>& f);

private:
    // The gun whose entries _lastCurrentEvolveData points into: a new level brings a new gun,
    // whose first form is no change.
    rt::Ref<RunnerGenerator::RunnerShooterController> m_SeenGun;
};

}  // namespace Vantorel::UI

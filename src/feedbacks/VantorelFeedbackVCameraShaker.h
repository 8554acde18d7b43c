#pragma once
// Shakes a virtual camera: its noise stage's amplitude gain goes to the intensity for the
// timer's seconds of game time, then back to 0. A new play restarts the full timer. With no
// camera named, the camera live at the play is shaken.

#include <string_view>

#include "platform/Runtime.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/feedback/Feedback.h"

namespace Vantorel::Feedbacks {

class VantorelFeedbackVCameraShaker : public rt::Feedback {
public:
    static constexpr std::string_view kMenuPath = "Vantorel/Camera/Virtual Camera Shake";

    rt::Ref<rt::VirtualCamera> m_Vcam;
    rt::Ref<rt::NoiseProfile> m_NoiseSettings;
    float m_Intensity = 1.0f;
    float m_Timer = 1.0f;
    float m_CurrentTimer = 0.0f;
    // The camera's noise stage lives on the camera itself.
    rt::Ref<rt::VirtualCamera> m_NoiseStage;

    std::string_view menu_path() const override { return kMenuPath; }

    virtual void PlayParticles(rt::Vec3 _position);
    virtual void StopParticles();
    void ShakeCamera(float _intensity, float _timer);

    void on_frame() override;

    static void Reflect(rt::Fields<VantorelFeedbackVCameraShaker>& f) {
        using T = VantorelFeedbackVCameraShaker;
        f.include<rt::Feedback>();
        f.field("m_Vcam", &T::m_Vcam);
        f.field("m_NoiseSettings", &T::m_NoiseSettings);
        f.field("m_Intensity", &T::m_Intensity);
        f.field("m_Timer", &T::m_Timer);
        f.field("m_CurrentTimer", &T::m_CurrentTimer);
    }

protected:
    virtual void InitialiseNoiseStage(rt::Object& _owner);
    void on_initialise(rt::Object& _owner) override;
    void on_play(rt::Vec3 _position, float _intensity) override;
    void on_stop(rt::Vec3 _position, float _intensity) override;
    void on_reset() override;
};

}  // namespace Vantorel::Feedbacks

#pragma once
// Shakes the virtual camera on its object: full strength for the given time, then none.

#include "platform/Runtime.h"

namespace Vantorel::RunnerGenerator {

class CameraShake : public rt::Component {
public:
    static CameraShake* Instance();

    rt::Ref<rt::VirtualCamera> m_VirtualCamera;
    // The camera's noise lives on the virtual camera itself (its amplitude gain).
    rt::Ref<rt::VirtualCamera> m_CameraNoise;
    float m_ShakeTimer = 0.0f;
    float m_StartingIntensity = 0.0f;
    float m_ShakeTimerTotal = 0.0f;

    void on_created() override;
    void on_destroyed() override;
    void on_frame() override;
    void ShakeCamera(float intensity, float time);

    static void Reflect(rt::Fields<CameraShake>& f);

private:
    static rt::Ref<CameraShake> s_Instance;
};

}  // namespace Vantorel::RunnerGenerator

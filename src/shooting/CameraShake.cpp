/*
 * Drives a shake through the noise gain of the virtual camera found on the same object.
 * ShakeCamera sets the gain and arms a countdown, a new call overwriting the old one; on_frame
 * leaves the gain alone until the countdown runs out.
 */
#include "shooting/CameraShake.h"

#include <algorithm>

namespace Vantorel::RunnerGenerator {

rt::Ref<CameraShake> CameraShake::s_Instance;

CameraShake* CameraShake::Instance() {
    return s_Instance.get();
}

void CameraShake::Reflect(rt::Fields<CameraShake>&) {}

void CameraShake::on_created() {
    s_Instance.reset(this);
    m_VirtualCamera.reset(get_component<rt::VirtualCamera>());
    m_CameraNoise = m_VirtualCamera;
}

void CameraShake::on_destroyed() {
    // Clears the shared reference only if it still names this object, so a newer instance stays
    // registered.
    if (s_Instance.get() == this) s_Instance.reset();
}

void CameraShake::ShakeCamera(float intensity, float time) {
    if (rt::VirtualCamera* noise = m_CameraNoise.get()) noise->noise_amplitude_gain = intensity;
    m_StartingIntensity = intensity;
    m_ShakeTimer = time;
    m_ShakeTimerTotal = time;
}

void CameraShake::on_frame() {
    if (m_ShakeTimer <= 0.0f) return;
    m_ShakeTimer -= rt::Time::delta_time();
    if (m_ShakeTimer > 0.0f) return;
    // The timer is at or below zero here: with a total of 0.5 and -0.01 left, 1.02 is clamped to 1
    // and the gain becomes 0.
    const float t = m_ShakeTimerTotal > 0.0f
                        ? std::clamp(1.0f - m_ShakeTimer / m_ShakeTimerTotal, 0.0f, 1.0f)
                        : 1.0f;
    if (rt::VirtualCamera* noise = m_CameraNoise.get())
        noise->noise_amplitude_gain = rt::lerp(m_StartingIntensity, 0.0f, t);
}

}  // namespace Vantorel::RunnerGenerator

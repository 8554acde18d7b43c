#include "feedbacks/VantorelFeedbackVCameraShaker.h"

#include "core/Logger.h"

namespace Vantorel::Feedbacks {

void VantorelFeedbackVCameraShaker::InitialiseNoiseStage(rt::Object&) {
    if (rt::VirtualCamera* camera = m_Vcam.get()) {
        m_NoiseStage.reset(camera);
        // Every camera carries its stage; a profile given here takes the place of a stage
        // this feedback would add, which starts still.
        if (const rt::NoiseProfile* profile = m_NoiseSettings.get()) {
            profile->apply_to(*camera);
            camera->noise_amplitude_gain = 0.0f;
        }
    }
    Core::Logger::Log("VantorelFeedbackVCameraShaker", "initializiton camera!!!");
}

void VantorelFeedbackVCameraShaker::on_initialise(rt::Object& _owner) {
    InitialiseNoiseStage(_owner);
    StopParticles();
}

void VantorelFeedbackVCameraShaker::on_play(rt::Vec3 _position, float) {
    if (active) PlayParticles(_position);
}

void VantorelFeedbackVCameraShaker::on_stop(rt::Vec3, float) {
    if (active) StopParticles();
}

void VantorelFeedbackVCameraShaker::on_reset() {
    if (!in_cooldown()) StopParticles();
}

// Pieces made from templates cannot name a level's camera: without one they shake the camera
// that is live when they play.
void VantorelFeedbackVCameraShaker::PlayParticles(rt::Vec3) {
    if (!m_Vcam && m_CurrentTimer <= 0.0f) m_NoiseStage.reset(rt::Engine::current().cameras().live());
    ShakeCamera(m_Intensity, m_Timer);
}

void VantorelFeedbackVCameraShaker::ShakeCamera(float _intensity, float _timer) {
    if (rt::VirtualCamera* stage = m_NoiseStage.get()) stage->noise_amplitude_gain = _intensity;
    m_CurrentTimer = _timer;
}

// A shake cut short also ends its amplitude, or the camera would wobble on until another
// shake ran out; with no shake running the camera's gain is left alone.
void VantorelFeedbackVCameraShaker::StopParticles() {
    if (m_CurrentTimer > 0.0f)
        if (rt::VirtualCamera* stage = m_NoiseStage.get()) stage->noise_amplitude_gain = 0.0f;
    m_CurrentTimer = 0.0f;
}

void VantorelFeedbackVCameraShaker::on_frame() {
    if (m_CurrentTimer <= 0.0f) return;
    m_CurrentTimer -= rt::Time::delta_time();
    if (m_CurrentTimer <= 0.0f)
        if (rt::VirtualCamera* stage = m_NoiseStage.get()) stage->noise_amplitude_gain = 0.0f;
}

}  // namespace Vantorel::Feedbacks

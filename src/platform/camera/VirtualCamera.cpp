#include "platform/camera/VirtualCamera.h"

#include <algorithm>

#include "platform/camera/CameraRig.h"
#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"

namespace rt {

void VirtualCamera::Reflect(Fields<VirtualCamera>& f) {
    f.field("m_Priority", &VirtualCamera::priority_);
    f.field("m_Follow", &VirtualCamera::follow);
    f.field("m_LookAt", &VirtualCamera::look_at);
    f.field("m_FollowOffset", &VirtualCamera::follow_offset);
    f.field("m_FieldOfView", &VirtualCamera::field_of_view);
    f.field("m_AmplitudeGain", &VirtualCamera::noise_amplitude_gain);
    f.field("m_FrequencyGain", &VirtualCamera::noise_frequency_gain);
}

void VirtualCamera::set_priority(int priority) {
    if (priority == priority_) return;
    priority_ = priority;
    if (is_active_and_enabled()) Engine::current().cameras().touch(this);
}

void VirtualCamera::on_enable() {
    Engine::current().cameras().add(this);
}
void VirtualCamera::on_disable() {
    Engine::current().cameras().remove(this);
}

void CameraSystem::add(VirtualCamera* camera) {
    if (std::find(cameras_.begin(), cameras_.end(), camera) == cameras_.end())
        cameras_.push_back(camera);
    touch(camera);
}

void CameraSystem::remove(VirtualCamera* camera) {
    std::erase(cameras_, camera);
    // Fall back at once: a destroyed live camera would otherwise leave no live camera
    // until the next pick, after that frame's late updates.
    if (live_.get() == camera) pick();
}

void CameraSystem::touch(VirtualCamera* camera) {
    camera->activation_stamp_ = ++stamp_;
}

void CameraSystem::update() {
    pick();
    if (VirtualCamera* l = live()) drive_camera(Camera::main(), l);
}

void CameraSystem::pick() {
    VirtualCamera* best = nullptr;
    for (VirtualCamera* c : cameras_) {
        if (!best || c->priority_ > best->priority_ ||
            (c->priority_ == best->priority_ && c->activation_stamp_ > best->activation_stamp_))
            best = c;
    }
    live_.reset(best);
}

}  // namespace rt

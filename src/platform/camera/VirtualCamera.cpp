#include "platform/camera/VirtualCamera.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"
#include "platform/render/Camera.h"
#include "platform/scene/Object.h"

namespace rt {

void VirtualCamera::Reflect(Fields<VirtualCamera>& f) {
    f.field("m_Priority", &VirtualCamera::priority_);
    f.field("m_Follow", &VirtualCamera::follow);
    f.field("m_LookAt", &VirtualCamera::look_at);
    f.field("m_FollowOffset", &VirtualCamera::follow_offset);
    f.field("m_LookAtOffset", &VirtualCamera::look_at_offset);
    f.field("m_FollowDamping", &VirtualCamera::follow_damping);
    f.field("m_FieldOfView", &VirtualCamera::field_of_view);
    f.field("m_BlendTime", &VirtualCamera::blend_time);
    f.field("m_AmplitudeGain", &VirtualCamera::noise_amplitude_gain);
    f.field("m_FrequencyGain", &VirtualCamera::noise_frequency_gain);
    f.field("m_NoisePositionAmplitude", &VirtualCamera::noise_position_amplitude);
    f.field("m_NoiseRotationAmplitude", &VirtualCamera::noise_rotation_amplitude);
    f.field("m_NoiseFrequency", &VirtualCamera::noise_frequency);
    f.field("m_NoiseSeed", &VirtualCamera::noise_seed);
}

void VirtualCamera::set_priority(int priority) {
    if (priority == priority_) return;
    priority_ = priority;
    if (is_live()) Engine::current().cameras().touch(this);
}

void VirtualCamera::on_enabled() {
    damped_ready_ = false;  // a camera coming back starts on its target, not where it was left
    Engine::current().cameras().add(this);
}
void VirtualCamera::on_disabled() {
    Engine::current().cameras().remove(this);
}

void VirtualCamera::advance(float dt) {
    // The phase runs on rather than being time × frequency, so a change of gain changes the
    // pace from here on without a jump.
    noise_time_ += dt * noise_frequency * noise_frequency_gain;
    if (std::abs(noise_time_) > 1.0e6f) noise_time_ = std::fmod(noise_time_, 1.0e6f);

    const Object* target = follow.get();
    bool damps = follow_damping.x > 0.0f || follow_damping.y > 0.0f || follow_damping.z > 0.0f;
    if (!target || !damps) {
        damped_ready_ = false;
        return;
    }
    Vec3 goal = target->transform().position();
    if (!damped_ready_ || dt <= 0.0f) {
        if (!damped_ready_) damped_follow_ = goal;
        damped_ready_ = true;
        return;
    }
    // Damped in the target's heading, so a runner's steering lags while its run does not.
    Vec3 f = target->transform().forward();
    f.y = 0.0f;
    Quat heading = f.length() < 1e-5f
                       ? Quat::identity()
                       : Quat::axis_angle(Vec3::up(), std::atan2(f.x, f.z) * kRadToDeg);
    Vec3 gap = heading.inverse() * (goal - damped_follow_);
    auto close = [dt](float g, float damping) {
        return damping > 0.0f ? g * (1.0f - std::exp(-dt / damping)) : g;
    };
    Vec3 step{close(gap.x, follow_damping.x), close(gap.y, follow_damping.y),
              close(gap.z, follow_damping.z)};
    damped_follow_ += heading * step;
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

void CameraSystem::step() {
    pick();
    float dt = Time::delta_time();
    for (VirtualCamera* c : cameras_) c->advance(dt);

    VirtualCamera* l = live();
    if (!l) {
        // Nothing shown: the next live camera (a new level's) cuts in.
        has_view_ = false;
        blend_.active = false;
        shown_.reset();
        return;
    }
    bool switched = has_view_ && shown_.get() != l;
    if (switched) {
        if (l->blend_time > 0.0f) {
            // A switch mid-blend starts from the view on screen, held where it is; otherwise
            // the camera left keeps moving with its target while it fades out.
            blend_.from.reset(blend_.active ? nullptr : shown_.get());
            blend_.from_view = view_;
            blend_.elapsed = 0.0f;
            blend_.duration = l->blend_time;
            blend_.active = true;
        } else {
            blend_.active = false;
        }
    } else if (blend_.active) {
        blend_.elapsed += dt;
        // Summed frame steps land a hair short of the blend time; that counts as there.
        if (blend_.elapsed >= blend_.duration - 1e-5f) blend_.active = false;
    }
    shown_.reset(l);
    has_view_ = true;

    CameraPose target = pose_of(*l);
    if (blend_.active) {
        const VirtualCamera* from = blend_.from.get();
        CameraPose start = from ? pose_of(*from) : blend_.from_view;
        view_ = blend_poses(start, target, blend_.elapsed / blend_.duration);
    } else {
        view_ = target;
    }
    drive_camera(Camera::main(), view_);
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

/*
 * Works out where a virtual camera wants the view and hands that to the main camera. The pose is
 * built in order: the camera's own transform, then following, then aiming from the followed
 * position, and in pose_of() the noise on top. The functions keep no state; the damped follow
 * point and the noise phase are read from the VirtualCamera.
 */
#include "platform/camera/CameraRig.h"

#include <cmath>

#include "platform/camera/VirtualCamera.h"
#include "platform/render/Camera.h"
#include "platform/scene/Object.h"

namespace rt {

namespace {

// atan2(x, z) measures yaw from +Z: a forward of (1, 0, 0) gives 90 degrees. A target facing
// straight up or down has no yaw and counts as unturned.
Quat heading_of(const Transform& t) {
    Vec3 f = t.forward();
    f.y = 0.0f;
    if (f.length() < 1e-5f) return Quat::identity();
    return Quat::axis_angle(Vec3::up(), std::atan2(f.x, f.z) * kRadToDeg);
}

CameraPose pose_with(const VirtualCamera& camera, bool damped) {
    const Transform& own = camera.transform();
    CameraPose pose{own.position(), own.rotation(), camera.field_of_view};
    if (const Object* follow = camera.follow.get()) {
        Quat heading = heading_of(follow->transform());
        Vec3 anchor = damped && camera.has_damped_follow() ? camera.damped_follow()
                                                           : follow->transform().position();
        pose.position = anchor + heading * camera.follow_offset;
        pose.rotation = (heading * own.rotation()).normalized();
    }
    if (const Object* target = camera.look_at.get()) {
        Vec3 aim = target->transform().position() +
                   heading_of(target->transform()) * camera.look_at_offset;
        // Measured from the followed position, so this must come after the follow step. An aim
        // point at the camera itself gives no direction, and the rotation stays.
        Vec3 to = aim - pose.position;
        if (to.length() > 1e-5f) pose.rotation = Quat::look_rotation(to);
    }
    return pose;
}

std::uint32_t hash(std::uint32_t seed, std::int32_t cell) {
    std::uint32_t h = seed * 0x9E3779B9u ^ static_cast<std::uint32_t>(cell) * 0x85EBCA6Bu;
    h ^= h >> 16;
    h *= 0x7FEB352Du;
    h ^= h >> 15;
    h *= 0x846CA68Bu;
    h ^= h >> 16;
    return h;
}

float lattice(std::uint32_t seed, std::int32_t cell) {
    // The top 24 bits fit a float exactly: 0 maps to -1, 2^23 to 0, and the largest value to just
    // under 1.
    return static_cast<float>(hash(seed, cell) >> 8) / static_cast<float>(1u << 23) - 1.0f;
}

}  // namespace

float smooth_noise(std::uint32_t seed, float time) {
    // floor() rather than truncation keeps f from going negative when time is below zero.
    float cell = std::floor(time);
    float f = time - cell;
    // Quintic fade: the wobble has no kink in speed or acceleration at lattice points.
    float s = f * f * f * (f * (f * 6.0f - 15.0f) + 10.0f);
    auto i = static_cast<std::int32_t>(cell);
    return lerp(lattice(seed, i), lattice(seed, i + 1), s);
}

CameraPose steady_pose_of(const VirtualCamera& camera) {
    return pose_with(camera, false);
}

CameraPose pose_of(const VirtualCamera& camera) {
    CameraPose pose = pose_with(camera, true);
    float gain = camera.noise_amplitude_gain;
    if (gain == 0.0f) return pose;
    // Six channels, each its own stream of the camera's seed, so axes do not move in step.
    float t = camera.noise_time();
    // Eight stream numbers per seed keep neighbouring seeds apart: seed 1 uses 8 to 13, seed 2
    // uses 16 to 21.
    auto seed = static_cast<std::uint32_t>(camera.noise_seed) * 8u;
    auto channel = [&](std::uint32_t k) { return smooth_noise(seed + k, t); };
    const Vec3& p = camera.noise_position_amplitude;
    const Vec3& r = camera.noise_rotation_amplitude;
    Vec3 shift{p.x * channel(0), p.y * channel(1), p.z * channel(2)};
    Vec3 turn{r.x * channel(3), r.y * channel(4), r.z * channel(5)};
    // Shifted before the turn, so the offset follows the axes of the unshaken view.
    pose.position += pose.rotation * (shift * gain);
    pose.rotation = (pose.rotation * Quat::euler(turn * gain)).normalized();
    return pose;
}

CameraPose blend_poses(const CameraPose& from, const CameraPose& to, float t) {
    t = clamp01(t);
    float s = t * t * (3.0f - 2.0f * t);
    return {lerp(from.position, to.position, s), slerp(from.rotation, to.rotation, s),
            lerp(from.field_of_view, to.field_of_view, s)};
}

void drive_camera(Camera* main, const CameraPose& pose) {
    if (!main) return;
    Transform& t = main->transform();
    t.set_position(pose.position);
    t.set_rotation(pose.rotation);
    main->field_of_view = pose.field_of_view;
}

}  // namespace rt

#pragma once
// Where the live virtual camera puts the main camera. Each frame, right after the live
// camera is picked, the main camera (the one tagged "MainCamera") takes the view: the live
// camera's pose, or while a blend runs, a mix of the view before it and the live pose.

#include <cstdint>

#include "platform/base/Math.h"

namespace rt {

class Camera;
class VirtualCamera;

struct CameraPose {
    Vec3 position;
    Quat rotation;
    float field_of_view = 60.0f;
};

// Following: the follow target's position (damped, when the camera has damping) plus the
// offset turned by the target's heading (its yaw only, so the view stays level). Without a
// follow target the virtual camera's own position. Aiming: towards the look-at target plus
// its offset turned by that target's heading when there is one, else the virtual camera's
// own rotation (turned by the target's heading when following). The noise stage comes last.
CameraPose pose_of(const VirtualCamera& camera);

// The same without damping and noise: where the camera aims to be.
CameraPose steady_pose_of(const VirtualCamera& camera);

// Ease in-out between two poses, `t` in [0, 1] before easing.
CameraPose blend_poses(const CameraPose& from, const CameraPose& to, float t);

// Smooth noise in [-1, 1] from a fixed lattice of hashed values: the same seed and time
// give the same value on every machine; a whole step of time is one wobble.
float smooth_noise(std::uint32_t seed, float time);

// Moves `main` to a pose; nothing happens without a camera.
void drive_camera(Camera* main, const CameraPose& pose);

}  // namespace rt

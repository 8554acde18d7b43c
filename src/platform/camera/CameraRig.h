#pragma once
// Where the live virtual camera puts the main camera. Each frame, right after the live
// camera is picked, the main camera (the one tagged "MainCamera") takes its pose and field
// of view. Blending from the previous live camera and the noise stage slot in here.

#include "platform/base/Math.h"

namespace rt {

class Camera;
class VirtualCamera;

struct CameraPose {
    Vec3 position;
    Quat rotation;
    float field_of_view = 60.0f;
};

// Following: the follow target's position plus the offset turned by the target's heading
// (its yaw only, so the view stays level). Without a follow target the virtual camera's own
// position. Aiming: towards the look-at target when there is one, else the virtual camera's
// own rotation (turned by the target's heading when following).
CameraPose pose_of(const VirtualCamera& camera);

// Moves `main` to the live camera's pose; nothing happens without either.
void drive_camera(Camera* main, const VirtualCamera* live);

}  // namespace rt

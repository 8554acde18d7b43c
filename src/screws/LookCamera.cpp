#include "screws/LookCamera.h"

namespace Vantorel::Game {

void LookCamera::on_frame() {
    const rt::Camera* camera = rt::Camera::main();
    if (!camera) return;
    const rt::Vec3 away = transform().position() - camera->transform().position();
    // Standing on the camera leaves no direction to face.
    if (away.length() < 1e-6f) return;
    transform().set_rotation(rt::Quat::look_rotation(away));
}

}  // namespace Vantorel::Game

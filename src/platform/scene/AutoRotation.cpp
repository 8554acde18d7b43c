/*
 * Adds speed times the frame's delta to the object's rotation, doing nothing while time stands
 * still.
 */
#include "platform/scene/AutoRotation.h"

#include "platform/engine/Time.h"
#include "platform/scene/Object.h"

namespace rt {

void AutoRotation::on_frame() {
    const float dt = unscaled_time ? Time::unscaled_delta_time() : Time::delta_time();
    if (dt <= 0.0f || speed == Vec3{}) return;
    transform().rotate(speed * dt, world_space);
}

}  // namespace rt

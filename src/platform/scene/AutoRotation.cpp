#include "platform/scene/AutoRotation.h"

#include "platform/engine/Time.h"
#include "platform/scene/Object.h"

namespace rt {

void AutoRotation::on_frame() {
    const float dt = Time::delta_time();
    if (dt <= 0.0f) return;
    transform().rotate(degrees_per_second * dt, world_space);
}

}  // namespace rt

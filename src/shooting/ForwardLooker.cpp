/*
 * Resets the object's rotation every frame, so inherited turns don't last.
 */
#include "shooting/ForwardLooker.h"

namespace Vantorel::RunnerGenerator {

void ForwardLooker::on_frame() {
    transform().set_euler_angles(rt::Vec3{0.0f, 0.0f, 1.0f});
}

}  // namespace Vantorel::RunnerGenerator

/*
 * Moves and turns an object to the path point nearest to it, or logs a warning and leaves it in
 * place when there is no path.
 */
#include "runner/NearestPointDetector.h"

#include "core/Logger.h"

namespace Vantorel::RunnerGenerator {

void NearestPointDetector::DetectPoint(rt::SplinePath* path, float volumeOffsetY) {
    if (!path) {
        Core::Logger::LogWarning(object().name(), "no path to snap onto");
        return;
    }
    rt::Transform& tr = transform();
    const rt::PathHit hit = path->nearest(tr.position());
    const rt::Quat orientation = path->rotation_at(hit.fraction, rt::PathSpace::Local);
    const rt::Vec3 nearest = hit.local_position;
    // Heights add up: 1 on the path, m_OffsetPos.y 0.5 and volumeOffsetY 2 give 3.5. Z gets no
    // offset.
    tr.set_position(
        {nearest.x + m_OffsetPos.x, nearest.y + m_OffsetPos.y + volumeOffsetY, nearest.z});
    tr.set_rotation(orientation);
}

}  // namespace Vantorel::RunnerGenerator

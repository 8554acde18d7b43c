/*
 * Keeps a history of positions, adding at the back and expiring from the front when the sample
 * time changes.
 */
#include "platform/render/TrailRenderer.h"

#include <algorithm>

#include "platform/engine/Time.h"
#include "platform/scene/Object.h"

namespace rt {

void TrailRenderer::sample(double now) {
    if (now == sampled_at_) return;
    sampled_at_ = now;
    if (emitting) {
        Vec3 here = transform().position();
        if (points_.empty() || distance(points_.back().position, here) >= point_spacing)
            points_.push_back({here, now});
    }
    // Runs even when not emitting, so an old ribbon still shrinks: at now 2.0 with time 0.5, a
    // point from 1.4 goes and one from 1.5 stays.
    auto alive = std::find_if(points_.begin(), points_.end(),
                              [&](const Point& p) { return now - p.time <= time; });
    points_.erase(points_.begin(), alive);
}

void TrailRenderer::on_after_frame() {
    sample(frame_clock().time);
}

}  // namespace rt

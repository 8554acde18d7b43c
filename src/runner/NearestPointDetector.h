#pragma once
// Snaps a track object onto the path: the nearest path point, raised by an offset, turned to
// the path there.

#include "platform/Runtime.h"

namespace Vantorel::RunnerGenerator {

class NearestPointDetector : public rt::Component {
public:
    rt::Vec3 m_OffsetPos;  // X and Y are used

    // The nearest point and orientation are read in the path's own space and set as this
    // object's world pose, so the path object is expected at the origin, unturned.
    virtual void DetectPoint(rt::SplinePath* path, float volumeOffsetY);

    static void Reflect(rt::Fields<NearestPointDetector>& f) {
        f.field("m_OffsetPos", &NearestPointDetector::m_OffsetPos);
    }
};

}  // namespace Vantorel::RunnerGenerator

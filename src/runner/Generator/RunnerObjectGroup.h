#pragma once
// One group of track pieces, placed at a spot along the road while a level is laid out; it
// snaps its pieces onto the path through their nearest-point detectors.

#include <vector>

#include "platform/Runtime.h"
#include "runner/NearestPointDetector.h"

namespace Vantorel::RunnerGenerator {

// A place along the road that the layout step hands a group or a prop.
struct GeneratorSpot {
    int m_Index = -1;
    float m_Distance = 0.0f;  // along the path from its start
    rt::Vec3 m_Position;

    static void Reflect(rt::Fields<GeneratorSpot>& f);
};

class RunnerObjectGroup : public rt::Component {
public:
    std::vector<rt::Ref<NearestPointDetector>> m_Objects;
    GeneratorSpot m_AssignedSpot;

    // Lists the group's detectors (own object and active descendants, hierarchy order) and
    // records each one's local position as its offset, unless the count is unchanged.
    virtual void AddObjectsToList();
    // Moves every listed piece onto the path, raised by the offset.
    virtual void SyncObjectsToVolume(rt::SplinePath* path, float volumeOffsetY);

    static void Reflect(rt::Fields<RunnerObjectGroup>& f);
};

}  // namespace Vantorel::RunnerGenerator

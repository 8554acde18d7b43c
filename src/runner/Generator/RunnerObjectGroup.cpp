/*
 * Collects the nearest-point detectors of a group and lets each one snap its own object onto the
 * path. A sync refreshes the list first, so detectors have their offsets recorded before they are
 * moved.
 */
#include "runner/Generator/RunnerObjectGroup.h"

namespace Vantorel::RunnerGenerator {

void GeneratorSpot::Reflect(rt::Fields<GeneratorSpot>& f) {
    f.field("m_Index", &GeneratorSpot::m_Index);
    f.field("m_Distance", &GeneratorSpot::m_Distance);
    f.field("m_Position", &GeneratorSpot::m_Position);
}

void RunnerObjectGroup::Reflect(rt::Fields<RunnerObjectGroup>& f) {
    f.field("m_Objects", &RunnerObjectGroup::m_Objects);
    f.field("m_AssignedSpot", &RunnerObjectGroup::m_AssignedSpot);
    f.method("AddObjectsToList", &RunnerObjectGroup::AddObjectsToList);
}

void RunnerObjectGroup::AddObjectsToList() {
    const std::vector<NearestPointDetector*> found =
        object().get_components_in_children<NearestPointDetector>();
    // Snapping changes a piece's local position, so recording again on every sync would take the
    // snapped place as the offset. An unchanged count keeps the offsets recorded earlier.
    if (found.size() == m_Objects.size()) return;
    m_Objects.clear();
    for (NearestPointDetector* detector : found) {
        detector->m_OffsetPos = detector->transform().local_position();
        m_Objects.emplace_back(detector);
    }
}

void RunnerObjectGroup::SyncObjectsToVolume(rt::SplinePath* path, float volumeOffsetY) {
    AddObjectsToList();
    for (const rt::Ref<NearestPointDetector>& detector : m_Objects)
        if (NearestPointDetector* d = detector.get()) d->DetectPoint(path, volumeOffsetY);
}

}  // namespace Vantorel::RunnerGenerator

/*
 * Describes a level's layout settings to the reflection layer and finds the piece groups that
 * stand under the level container. Settings and part references are plain stored fields, while the
 * groups are looked up from the hierarchy each time they are asked for. There is thus no group
 * list to keep in step when pieces are added or removed.
 */
#include "runner/Generator/RunnerGenerator.h"

namespace Vantorel::RunnerGenerator {

void RunnerGenerator::Reflect(rt::Fields<RunnerGenerator>& f) {
    f.field("m_PlatformSize", &RunnerGenerator::m_PlatformSize);
    f.field("m_ControlPointDistance", &RunnerGenerator::m_ControlPointDistance);
    f.field("m_LevelLength", &RunnerGenerator::m_LevelLength);
    f.field("m_SideBarsActive", &RunnerGenerator::m_SideBarsActive);
    f.field("m_CurveMinLimits", &RunnerGenerator::m_CurveMinLimits);
    f.field("m_CurveMaxLimits", &RunnerGenerator::m_CurveMaxLimits);
    f.field("m_CurveStartCP", &RunnerGenerator::m_CurveStartCP);
    f.field("m_CurveEndCP", &RunnerGenerator::m_CurveEndCP);
    f.field("m_LevelDifficulty", &RunnerGenerator::m_LevelDifficulty);
    f.field("m_TotalObjectSpot", &RunnerGenerator::m_TotalObjectSpot);
    f.field("m_ObjectSpawnStartSpot", &RunnerGenerator::m_ObjectSpawnStartSpot);
    f.field("m_ObjectSpawnEndSpot", &RunnerGenerator::m_ObjectSpawnEndSpot);
    f.field("m_ObjectOffsetY", &RunnerGenerator::m_ObjectOffsetY);
    f.field("m_EnvironmentData", &RunnerGenerator::m_EnvironmentData);
    f.field("m_TotalEnvironmentSpot", &RunnerGenerator::m_TotalEnvironmentSpot);
    f.field("m_PathGenerator", &RunnerGenerator::m_PathGenerator);
    f.field("m_Path", &RunnerGenerator::m_Path);
    f.field("m_MainShape", &RunnerGenerator::m_MainShape);
    f.field("m_LeftCylinder", &RunnerGenerator::m_LeftCylinder);
    f.field("m_RightCylinder", &RunnerGenerator::m_RightCylinder);
    f.field("m_LeftCylinderMesh", &RunnerGenerator::m_LeftCylinderMesh);
    f.field("m_RightCylinderMesh", &RunnerGenerator::m_RightCylinderMesh);
    f.field("m_VolumeSpots", &RunnerGenerator::m_VolumeSpots);
    f.field("m_EnvironmentVolumeSpots", &RunnerGenerator::m_EnvironmentVolumeSpots);
    f.field("m_LevelContainer", &RunnerGenerator::m_LevelContainer);
    f.field("m_EnvironmentContainer", &RunnerGenerator::m_EnvironmentContainer);
    // Props are kept as a stored list and listed here; the groups have no field, since
    // m_SpawnedGroups is a method that searches for them.
    f.field("m_SpawnedEnvironments", &RunnerGenerator::m_SpawnedEnvironments);
}

// The pointers are not owned and nothing here keeps their groups alive, so use them at once rather
// than storing them across frames.
std::vector<RunnerObjectGroup*> RunnerGenerator::m_SpawnedGroups() const {
    rt::Object* container = m_LevelContainer.get();
    // No container gives an empty list, the same answer as a container without groups, so callers
    // can loop without a check.
    if (!container) return {};
    return container->get_components_in_children<RunnerObjectGroup>();
}

}  // namespace Vantorel::RunnerGenerator

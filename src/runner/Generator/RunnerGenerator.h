#pragma once
// The settings a level was laid out with: road, curves, spots for piece groups and props, and
// the road builder's parts. During play only the level container is read.

#include <vector>

#include "platform/Runtime.h"
#include "runner/Generator/RunnerDifficultyData.h"
#include "runner/Generator/RunnerEnvironmentData.h"
#include "runner/Generator/RunnerObjectGroup.h"

namespace Vantorel::RunnerGenerator {

class RunnerGenerator : public rt::Component {
public:
    rt::Vec2 m_PlatformSize;
    int m_ControlPointDistance = 0;
    int m_LevelLength = 0;
    bool m_SideBarsActive = false;
    rt::Vec2 m_CurveMinLimits;
    rt::Vec2 m_CurveMaxLimits;
    int m_CurveStartCP = 0;
    int m_CurveEndCP = 0;
    rt::Ref<RunnerDifficultyData> m_LevelDifficulty;
    int m_TotalObjectSpot = 0;
    int m_ObjectSpawnStartSpot = 0;
    int m_ObjectSpawnEndSpot = 0;
    float m_ObjectOffsetY = 0.0f;
    rt::Ref<RunnerEnvironmentData> m_EnvironmentData;
    int m_TotalEnvironmentSpot = 0;
    // The road builder: the swept road, the level's path as its input, the cross-sections of
    // the road and its side bars, the bars' meshes and the spot lists.
    rt::Ref<rt::Road> m_PathGenerator;
    rt::Ref<rt::SplinePath> m_Path;
    rt::Ref<rt::Object> m_MainShape;
    rt::Ref<rt::Object> m_LeftCylinder;
    rt::Ref<rt::Object> m_RightCylinder;
    rt::Ref<rt::Object> m_LeftCylinderMesh;
    rt::Ref<rt::Object> m_RightCylinderMesh;
    rt::Ref<rt::Object> m_VolumeSpots;
    rt::Ref<rt::Object> m_EnvironmentVolumeSpots;
    rt::Ref<rt::Object> m_LevelContainer;
    rt::Ref<rt::Object> m_EnvironmentContainer;
    std::vector<rt::Ref<rt::Object>> m_SpawnedEnvironments;

    // Every group on the level container and its active descendants, in hierarchy order.
    std::vector<RunnerObjectGroup*> m_SpawnedGroups() const;

    static void Reflect(rt::Fields<RunnerGenerator>& f);
};

}  // namespace Vantorel::RunnerGenerator

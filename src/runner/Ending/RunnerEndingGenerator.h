#pragma once
// The bonus run past the finish line: numbered platforms coloured along a gradient, and rows of
// obstacles whose health grows row by row, the last rows toughest of all and tougher on every
// pass through the level list. Built when the level scene is enabled.
//
//     <generator>      RunnerEndingGenerator
//       Platforms      PlatformHolder: platform k (1-based) is child k - 1
//       Obstacles      ObstacleHolder

#include <cstdint>
#include <vector>

#include "core/EventParams.h"
#include "platform/Runtime.h"
#include "runner/Ending/GeneratorPreset.h"

namespace Vantorel::RunnerGenerator::Ending {

class RunnerEndingGenerator : public rt::Component {
public:
    rt::Ref<::Vantorel::RunnerGenerator::Ending::GeneratorPreset> GeneratorPreset;
    rt::Ref<rt::Object> ObstacleHolder;
    rt::Ref<rt::Object> PlatformHolder;
    // Near, middle and far third of the rows.
    std::vector<rt::Ref<rt::Material>> ObstacleMaterials;
    rt::Vec3 startPos;
    std::vector<rt::Ref<rt::Object>> m_Objects;
    std::vector<rt::Ref<rt::Object>> m_Platforms;

    void on_enabled() override;
    void on_disabled() override;
    void on_started() override;

    void CreatePlatforms();
    void InstantiatePlatform(rt::Vec3 _pos, int _index, bool _isLast);
    void CreateObjects();
    // None when the preset has no row kinds.
    const BaseEndingObject* SelectCorrectEndingObject(int _rowIndex) const;
    void InstantiateObjects(rt::Vec3 _pos, int _index,
                            const ::Vantorel::RunnerGenerator::Ending::GeneratorPreset& _preset,
                            const BaseEndingObject& _baseEndingObject);
    void SetLastObstaclesHealth();
    void SetHighscoreObject(rt::Object* _playerObject, float _highScore);
    void CreateHighScoreObject(float _xPos, float _highScore);
    void ClearPlatforms();
    void OnPlayEnd(const Managers::EventParams* _params);

    // The multiplier of the row-health table for a child that far from the end; 0 past it.
    static std::int32_t LastRowsHealthFactor(int _positionFromEnd);

    static void Reflect(rt::Fields<RunnerEndingGenerator>& f) {
        f.field("GeneratorPreset", &RunnerEndingGenerator::GeneratorPreset);
        f.field("ObstacleHolder", &RunnerEndingGenerator::ObstacleHolder);
        f.field("PlatformHolder", &RunnerEndingGenerator::PlatformHolder);
        f.field("ObstacleMaterials", &RunnerEndingGenerator::ObstacleMaterials);
        f.method("ClearPlatforms", &RunnerEndingGenerator::ClearPlatforms);
    }

private:
    bool m_Listening = false;
};

}  // namespace Vantorel::RunnerGenerator::Ending

#pragma once
// How an ending run is built: its row kinds (the last is the default and row 0's), the
// platform and marker templates, the platforms' colours, where it starts and how long it is,
// and the obstacles' health before the last rows get their own.

#include <cstdint>
#include <vector>

#include "platform/Runtime.h"
#include "platform/assets/DataAsset.h"
#include "platform/base/Curve.h"
#include "runner/Ending/BaseEndingObject.h"

namespace Vantorel::RunnerGenerator::Ending {

class GeneratorPreset : public rt::DataAsset {
public:
    std::vector<BaseEndingObject> EndingObjects;
    rt::Ref<rt::Object> HighScoreObject;
    rt::Ref<rt::Object> PlatformObject;
    rt::Gradient ColorGradient;
    rt::Vec3 EndingStartingPoint;
    std::int32_t ObjectRowCount = 0;
    float DistanceBetweenPlatforms = 0.0f;
    float m_StartHealth = 100.0f;
    float m_AddHealthPerRow = 100.0f;
    // Authored; not read.
    bool m_ApplyRandomHealthInARow = false;
    float m_MinHealthRange = 0.0f;
    float m_MaxHealthRange = 0.0f;

    static void Reflect(rt::Fields<GeneratorPreset>& f) {
        f.field("EndingObjects", &GeneratorPreset::EndingObjects);
        f.field("HighScoreObject", &GeneratorPreset::HighScoreObject);
        f.field("PlatformObject", &GeneratorPreset::PlatformObject);
        f.field("ColorGradient", &GeneratorPreset::ColorGradient);
        f.field("EndingStartingPoint", &GeneratorPreset::EndingStartingPoint);
        f.field("ObjectRowCount", &GeneratorPreset::ObjectRowCount);
        f.field("DistanceBetweenPlatforms", &GeneratorPreset::DistanceBetweenPlatforms);
        f.field("m_StartHealth", &GeneratorPreset::m_StartHealth);
        f.field("m_AddHealthPerRow", &GeneratorPreset::m_AddHealthPerRow);
        f.field("m_ApplyRandomHealthInARow", &GeneratorPreset::m_ApplyRandomHealthInARow);
        f.field("m_MinHealthRange", &GeneratorPreset::m_MinHealthRange);
        f.field("m_MaxHealthRange", &GeneratorPreset::m_MaxHealthRange);
    }
};

}  // namespace Vantorel::RunnerGenerator::Ending

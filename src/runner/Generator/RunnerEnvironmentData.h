#pragma once
// The props a laid-out level scatters beside its road.

#include <vector>

#include "platform/Runtime.h"
#include "platform/assets/DataAsset.h"

namespace Vantorel::RunnerGenerator {

class RunnerEnvironmentData : public rt::DataAsset {
public:
    static constexpr const char* kNamePrefix = "Environment_";

    std::vector<rt::Ref<rt::Object>> m_EnvironmentTemplates;  // object templates
    rt::Vec2 m_PlacementOffsetX;
    rt::Vec2 m_PlacementOffsetY;
    float m_ObjectSpace = 0.0f;

    // A new list of every template, shuffled.
    std::vector<rt::Ref<rt::Object>> GetObjectList() const;

    static void Reflect(rt::Fields<RunnerEnvironmentData>& f);
};

}  // namespace Vantorel::RunnerGenerator

#pragma once
// How default gates look and count, one record per gate type: the title, the factor from the
// gate's value to the number shown and to the stat change, and the colours by sign.

#include <string>
#include <vector>

#include "interactables/Gates/GateType.h"
#include "platform/Runtime.h"
#include "platform/assets/DataAsset.h"

namespace Vantorel::Data {

class DefaultGatePreset : public rt::DataAsset {
public:
    struct TypeParameters {
        GateType m_GateType = GateType::FireRate;
        std::string m_Title;
        float m_IndicatorMultiplier = 1.0f;
        float m_CollectMultiplier = 0.1f;
        rt::Color m_PositiveColor{0.0f, 1.0f, 0.0f, 1.0f};
        rt::Color m_NotrColor{0.5f, 0.5f, 0.5f, 1.0f};
        rt::Color m_NegativeColor{1.0f, 0.0f, 0.0f, 1.0f};

        // The colour for a number by its sign.
        rt::Color ColorFor(float _number) const {
            if (_number > 0.0f) return m_PositiveColor;
            if (_number < 0.0f) return m_NegativeColor;
            return m_NotrColor;
        }

        static void Reflect(rt::Fields<TypeParameters>& f) {
            f.field("m_GateType", &TypeParameters::m_GateType);
            f.field("m_Title", &TypeParameters::m_Title);
            f.field("m_IndicatorMultiplier", &TypeParameters::m_IndicatorMultiplier);
            f.field("m_CollectMultiplier", &TypeParameters::m_CollectMultiplier);
            f.field("m_PositiveColor", &TypeParameters::m_PositiveColor);
            f.field("m_NotrColor", &TypeParameters::m_NotrColor);
            f.field("m_NegativeColor", &TypeParameters::m_NegativeColor);
        }
    };

    std::vector<TypeParameters> m_TypeParameters;

    // The first record of that type; none when the preset lacks one.
    const TypeParameters* GetTypeParameters(GateType _type) const {
        for (const TypeParameters& p : m_TypeParameters)
            if (p.m_GateType == _type) return &p;
        return nullptr;
    }

    static void Reflect(rt::Fields<DefaultGatePreset>& f) {
        f.field("m_TypeParameters", &DefaultGatePreset::m_TypeParameters);
    }
};

}  // namespace Vantorel::Data

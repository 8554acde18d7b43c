#pragma once
// Value colours shared by everything coloured by its value: ten ascending thresholds and ten
// colours, and the rule that picks a band.

#include <optional>
#include <vector>

#include "platform/Runtime.h"

namespace Vantorel::Data {

class ScrewColorPreset : public rt::DataAsset {
public:
    static constexpr int kBands = 10;

    std::vector<rt::Color> m_CursorColors;  // C[0..9]
    std::vector<float> m_ColorTrigger;      // T[0..9], ascending
    rt::Color m_NegativeColor{1, 0, 0, 1};

    // The band colour of a value: C[i] for T[i] <= value < T[i+1], C[9] from T[9] up; none
    // below T[0] (the owner keeps its colour) or when the preset holds fewer than ten bands.
    std::optional<rt::Color> BandColor(float _value) const;

    void on_loaded() override;

    static void Reflect(rt::Fields<ScrewColorPreset>& f) {
        f.field("m_CursorColors", &ScrewColorPreset::m_CursorColors);
        f.field("m_ColorTrigger", &ScrewColorPreset::m_ColorTrigger);
        f.field("m_NegativeColor", &ScrewColorPreset::m_NegativeColor);
    }
};

// The band colour of a value in a preset; none without a preset.
std::optional<rt::Color> BandColor(const ScrewColorPreset* _preset, float _value);

// Paints a body in its value's band colour and returns that colour; leaves the body (which may
// be missing) as it is when the value has no band.
std::optional<rt::Color> ApplyBandColor(rt::MeshRenderer* _body, const ScrewColorPreset* _preset,
                                        float _value);

}  // namespace Vantorel::Data

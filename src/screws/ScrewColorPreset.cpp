/*
 * Picks a colour for a value from ascending thresholds and paints it onto a renderer. The free
 * functions add null handling around the preset's own lookup, so callers may pass a missing preset
 * or body.
 */
#include "screws/ScrewColorPreset.h"

#include <string>

#include "core/Logger.h"

namespace Vantorel::Data {

std::optional<rt::Color> ScrewColorPreset::BandColor(float _value) const {
    if (m_CursorColors.size() < kBands || m_ColorTrigger.size() < kBands) return std::nullopt;
    std::optional<rt::Color> color;
    // Lower bounds are inclusive: with thresholds 0, 10, 20, a value of 10 takes the second
    // colour. The last band has no upper bound and is handled after the loop.
    for (int i = 0; i + 1 < kBands; ++i) {
        if (m_ColorTrigger[i] <= _value && _value < m_ColorTrigger[i + 1])
            color = m_CursorColors[i];
    }
    if (_value >= m_ColorTrigger[kBands - 1]) color = m_CursorColors[kBands - 1];
    return color;
}

void ScrewColorPreset::on_loaded() {
    if (m_CursorColors.size() < kBands || m_ColorTrigger.size() < kBands)
        Core::Logger::LogError("ScrewColorPreset",
                               name() + ": needs " + std::to_string(kBands) +
                                   " colours and thresholds; it colours nothing");
}

std::optional<rt::Color> BandColor(const ScrewColorPreset* _preset, float _value) {
    return _preset ? _preset->BandColor(_value) : std::nullopt;
}

std::optional<rt::Color> ApplyBandColor(rt::MeshRenderer* _body, const ScrewColorPreset* _preset,
                                        float _value) {
    const std::optional<rt::Color> color = BandColor(_preset, _value);
    // The colour is returned even without a body, so a caller can still tint other parts with it.
    if (color && _body) _body->property_block().set_color(rt::kBaseColor, *color);
    return color;
}

}  // namespace Vantorel::Data

/*
 * Polls a fill amount after each frame and reshapes the bar only when it differs from m_Shown,
 * whose starting -1 lies outside the range and so forces the first draw.
 */
#include "interactables/WorldFillBar.h"

#include <algorithm>
#include <cmath>

namespace Vantorel::UI {

float WorldFillBar::Amount() const {
    if (const rt::Image* image = m_Image.get()) return std::clamp(image->fill_amount, 0.0f, 1.0f);
    const rt::Renderer* renderer = m_Renderer.get();
    const float* value = renderer ? renderer->property_block().find_float(m_Property) : nullptr;
    if (!value) return 1.0f;
    const float span = m_Remap.y - m_Remap.x;
    if (span == 0.0f) return 1.0f;
    const float amount = (*value - m_Remap.x) / span;
    // Clamp lets NaN through, and NaN equals nothing, so the bar would be redrawn every frame.
    return std::isnan(amount) ? 0.0f : std::clamp(amount, 0.0f, 1.0f);
}

void WorldFillBar::on_after_frame() {
    rt::Object* bar = m_Bar.get();
    if (!bar) return;
    const float amount = Amount();
    if (amount == m_Shown) return;
    m_Shown = amount;
    rt::Transform& t = bar->transform();
    rt::Vec3 scale = t.local_scale();
    rt::Vec3 position = t.local_position();
    // An empty bar keeps a sliver so the renderer never gets a flat scale.
    scale.x = std::max(amount, 0.001f);
    // At width 2 and half fill the centre moves to -0.5, leaving the left end at -1.
    position.x = -0.5f * m_Width * (1.0f - scale.x);
    t.set_local_scale(scale);
    t.set_local_position(position);
    bar->set_active(amount > 0.0f);
}

}  // namespace Vantorel::UI

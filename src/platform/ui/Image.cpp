/*
 * Turns an image into one quad for the draw list, with radius and outline scaled to pixels.
 */
#include "platform/ui/Image.h"

namespace rt {

void Image::draw(UiDrawContext& context) const {
    UiQuad q;
    q.color = context.final_color(tinted_color());
    if (q.color.a <= 0.0f) return;
    q.fill = {fill_method, fill_origin, clamp01(fill_amount)};
    // Without a fill method the amount is ignored, even at 0.
    if (q.fill.method != FillMethod::None && q.fill.amount <= 0.0f) return;
    q.corners = context.placed(context.corners);
    q.shape = shape;
    q.corner_radius = corner_radius * context.pixel_scale;
    q.outline_width = outline_width * context.pixel_scale;
    q.clip = context.clip;
    context.list.add(std::move(q));
}

}  // namespace rt

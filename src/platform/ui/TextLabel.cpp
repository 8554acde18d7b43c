/*
 * Copies a label's settings into one text item of the draw list, with sizes turned from canvas
 * units into pixels, and adds nothing for empty or fully transparent text.
 */
#include "platform/ui/TextLabel.h"

namespace rt {

void TextLabel::draw(UiDrawContext& context) const {
    if (text.empty()) return;
    UiText t;
    t.color = context.final_color(tinted_color());
    if (t.color.a <= 0.0f) return;
    t.corners = context.placed(context.corners);
    t.text = text;
    t.font_size = font_size * context.pixel_scale;
    t.alignment = alignment;
    t.auto_size = auto_size;
    t.min_size = min_size * context.pixel_scale;
    t.max_size = max_size * context.pixel_scale;
    t.wrap = wrap;
    t.bold = bold;
    if (outline_width > 0.0f) {
        // The outline fades with the text; a shadow is one colour throughout.
        t.outline_color = outline_color;
        // Outline alpha 1 with text alpha 0.5 in a group at 0.5 comes out as 0.25.
        t.outline_color.a *= tinted_color().a * context.alpha;
        if (context.replace) t.outline_color = *context.replace;
        t.outline_width = outline_width * context.pixel_scale;
    }
    t.clip = context.clip;
    context.list.add(std::move(t));
}

}  // namespace rt

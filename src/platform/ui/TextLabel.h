#pragma once
// A text label for UI and world text; game code sets its text.
//
// Under a canvas it is a UI graphic: it fills its rectangle, sizes are canvas units, and
// the UI draw list carries it. Anywhere else it is world text, which the renderer draws at
// the label's transform (facing along its forward axis): font_size is then the line height
// in world units and the rectangle, when the object has a UiRect, is in world units.

#include <string>

#include "platform/ui/Graphic.h"

namespace rt {

class TextLabel : public Graphic {
public:
    std::string text;
    float font_size = 36.0f;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool auto_size = false;  // the largest size in [min_size, max_size] that fits
    float min_size = 10.0f;
    float max_size = 72.0f;
    bool wrap = false;
    bool bold = false;
    Color outline_color{0, 0, 0, 1};
    float outline_width = 0.0f;

    TextLabel() { raycast_target = false; }

    void set_text(std::string value) { text = std::move(value); }
    // No canvas above it: world text.
    bool is_world_text() const { return canvas() == nullptr; }

    void draw(UiDrawContext& context) const override;

    static void Reflect(Fields<TextLabel>& f) {
        f.include<Graphic>();
        f.field("m_Text", &TextLabel::text);
        f.field("m_FontSize", &TextLabel::font_size);
        f.field("m_Alignment", &TextLabel::alignment);
        f.field("m_AutoSize", &TextLabel::auto_size);
        f.field("m_MinSize", &TextLabel::min_size);
        f.field("m_MaxSize", &TextLabel::max_size);
        f.field("m_Wrap", &TextLabel::wrap);
        f.field("m_Bold", &TextLabel::bold);
        f.field("m_OutlineColor", &TextLabel::outline_color);
        f.field("m_OutlineWidth", &TextLabel::outline_width);
    }
};

}  // namespace rt

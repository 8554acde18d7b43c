#pragma once
// A text label for UI and world text. The renderer draws it; game code sets its text.

#include <string>

#include "platform/base/Math.h"
#include "platform/scene/Component.h"

namespace rt {

class TextLabel : public Component {
public:
    std::string text;
    Color color = Color::white();
    float font_size = 36.0f;

    static void Reflect(Fields<TextLabel>& f) {
        f.field("m_Text", &TextLabel::text);
        f.field("m_Color", &TextLabel::color);
        f.field("m_FontSize", &TextLabel::font_size);
    }
};

}  // namespace rt

#pragma once
// Draws a fill amount in the world: a bar mesh grown from its left end. The amount comes
// from a UI image's fill (images outside a canvas are not drawn) or from a float property
// of a renderer's block remapped from [m_Remap.x, m_Remap.y] to [0, 1] (the health bar that
// a material would draw). Pieces keep writing the image or the property as they always do.

#include <string>

#include "platform/Runtime.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Image.h"

namespace Vantorel::UI {

class WorldFillBar : public rt::Component {
public:
    rt::Ref<rt::Image> m_Image;
    rt::Ref<rt::Renderer> m_Renderer;
    std::string m_Property = "_Percent";
    rt::Vec2 m_Remap{0.0f, 1.0f};
    // The bar: its object is scaled along x and kept against its left end.
    rt::Ref<rt::Object> m_Bar;
    float m_Width = 1.0f;

    // The amount shown, in [0, 1].
    float Amount() const;

    void on_after_frame() override;

    static void Reflect(rt::Fields<WorldFillBar>& f) {
        f.field("m_Image", &WorldFillBar::m_Image);
        f.field("m_Renderer", &WorldFillBar::m_Renderer);
        f.field("m_Property", &WorldFillBar::m_Property);
        f.field("m_Remap", &WorldFillBar::m_Remap);
        f.field("m_Bar", &WorldFillBar::m_Bar);
        f.field("m_Width", &WorldFillBar::m_Width);
    }

private:
    float m_Shown = -1.0f;  // the amount last drawn; the bar is touched only when it changes
};

}  // namespace Vantorel::UI

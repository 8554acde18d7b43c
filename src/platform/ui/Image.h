#pragma once
// A filled shape on the UI: a plain or rounded rectangle or a circle (ellipse in a
// rectangle that is not square), whole or as an outline, optionally filled only in part
// (bars, radial timers). Sizes are canvas units; the draw list carries pixels.

#include "platform/ui/Graphic.h"

namespace rt {

class Image : public Graphic {
public:
    UiShape shape = UiShape::Solid;
    float corner_radius = 0.0f;
    float outline_width = 0.0f;  // 0 fills the shape
    FillMethod fill_method = FillMethod::None;
    int fill_origin = 0;  // see UiFill
    float fill_amount = 1.0f;

    void set_fill_amount(float amount) { fill_amount = clamp01(amount); }

    void draw(UiDrawContext& context) const override;

    static void Reflect(Fields<Image>& f) {
        f.include<Graphic>();
        f.field("m_Shape", &Image::shape);
        f.field("m_CornerRadius", &Image::corner_radius);
        f.field("m_OutlineWidth", &Image::outline_width);
        f.field("m_FillMethod", &Image::fill_method);
        f.field("m_FillOrigin", &Image::fill_origin);
        f.field("m_FillAmount", &Image::fill_amount);
    }
};

}  // namespace rt

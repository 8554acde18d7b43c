#pragma once
// A value between a minimum and a maximum, shown by a fill rectangle and a handle, and set
// by dragging when interactable. The value drives the fill's anchors (it covers the part of
// its parent up to the value) and the handle's (it stands at the value).

#include "platform/reflect/Binding.h"
#include "platform/ui/Selectable.h"

namespace rt {

class Slider : public Selectable {
public:
    enum class Direction { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };

    Ref<UiRect> fill_rect;
    Ref<UiRect> handle_rect;
    Direction direction = Direction::LeftToRight;
    float min_value = 0.0f;
    float max_value = 1.0f;
    bool whole_numbers = false;
    Event<float> on_value_changed;

    float value() const { return value_; }
    // Clamped (and rounded with whole numbers); raises on_value_changed when it changes.
    void set_value(float value);
    void set_value_without_notify(float value);
    // 0 at the minimum, 1 at the maximum.
    float normalized_value() const;
    void set_normalized_value(float t);

    void on_pointer_down(const PointerEvent& e) override;
    void on_pointer_drag(const PointerEvent& e) override;

    void on_created() override;

    static void Reflect(Fields<Slider>& f) {
        f.include<Selectable>();
        f.field("m_FillRect", &Slider::fill_rect);
        f.field("m_HandleRect", &Slider::handle_rect);
        f.field("m_Direction", &Slider::direction);
        f.field("m_MinValue", &Slider::min_value);
        f.field("m_MaxValue", &Slider::max_value);
        f.field("m_WholeNumbers", &Slider::whole_numbers);
        f.field("m_Value", &Slider::value_);
        f.field("m_OnValueChanged", &Slider::on_value_changed);
    }

private:
    float clamp_value(float v) const;
    void apply(float v, bool notify);
    void show();
    void drag_to(Vec2 screen);

    float value_ = 0.0f;
};

}  // namespace rt

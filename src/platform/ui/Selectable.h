#pragma once
// A control with selection states and a colour for each.
//
// The state follows the pointers: Disabled when not interactable (itself or a fade group
// above it), Pressed while a press that began on it is held over it, Selected once pressed
// until another control or empty space is pressed, Highlighted while a pointer is over it,
// Normal otherwise. Each change runs do_state_transition, whose base cross-fades the target
// graphic to the state's colour × the colour multiplier, in real time (a paused game still
// answers), at once when `instant`.

#include <vector>

#include "platform/base/Math.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerTarget.h"

namespace rt {

enum class SelectionState { Normal = 0, Highlighted = 1, Pressed = 2, Selected = 3, Disabled = 4 };

const char* to_string(SelectionState state);

struct ColorBlock {
    Color normal_color = Color::white();
    Color highlighted_color{0.96f, 0.96f, 0.96f, 1.0f};
    Color pressed_color{0.78f, 0.78f, 0.78f, 1.0f};
    Color selected_color{0.96f, 0.96f, 0.96f, 1.0f};
    Color disabled_color{0.78f, 0.78f, 0.78f, 0.5f};
    float color_multiplier = 1.0f;
    float fade_duration = 0.1f;

    Color color_for(SelectionState state) const;

    static void Reflect(Fields<ColorBlock>& f) {
        f.field("m_NormalColor", &ColorBlock::normal_color);
        f.field("m_HighlightedColor", &ColorBlock::highlighted_color);
        f.field("m_PressedColor", &ColorBlock::pressed_color);
        f.field("m_SelectedColor", &ColorBlock::selected_color);
        f.field("m_DisabledColor", &ColorBlock::disabled_color);
        f.field("m_ColorMultiplier", &ColorBlock::color_multiplier);
        f.field("m_FadeDuration", &ColorBlock::fade_duration);
    }
};

class Selectable : public PointerTarget {
public:
    enum class Transition { None = 0, ColorTint = 1 };

    Transition transition = Transition::ColorTint;
    ColorBlock colors;
    Ref<Graphic> target_graphic;  // the graphic on the same object when not set

    bool interactable() const { return interactable_; }
    void set_interactable(bool value);
    // Interactable itself and allowed by every fade group above it.
    bool is_interactable() const;

    SelectionState current_state() const { return state_; }
    bool is_pointer_inside() const;
    bool is_pressed() const;  // a press that began here is held (anywhere)
    bool is_selected() const { return selected_; }

    // Works out the state and, if it changed, runs the transition.
    void refresh_state(bool instant = false);

    // Runs on each change of state. Overrides call this base first.
    virtual void do_state_transition(SelectionState state, bool instant);

    void on_pointer_down(const PointerEvent& e) override;
    void on_pointer_up(const PointerEvent& e) override;
    void on_pointer_enter(const PointerEvent& e) override;
    void on_pointer_exit(const PointerEvent& e) override;

    // Called by the UI when the selection moves to or from this control.
    void set_selected(bool selected);

    void on_created() override;
    void on_enabled() override;
    void on_disabled() override;

    static void Reflect(Fields<Selectable>& f) {
        f.field("m_Interactable", &Selectable::interactable_);
        f.field("m_Transition", &Selectable::transition);
        f.field("m_Colors", &Selectable::colors);
        f.field("m_TargetGraphic", &Selectable::target_graphic);
    }

private:
    struct Pointer {
        int id = 0;
        bool inside = false;
        bool pressed = false;
    };
    SelectionState evaluate() const;
    Pointer& pointer(int id);
    void forget_idle_pointers();

    bool interactable_ = true;
    SelectionState state_ = SelectionState::Normal;
    bool has_state_ = false;
    std::vector<Pointer> pointers_;
    bool selected_ = false;
};

}  // namespace rt

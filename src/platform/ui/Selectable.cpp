/*
 * Turns pointer events, selection and interactability into one selection state, and shows that
 * state as a tint on the target graphic. The event hooks and setters change the stored flags and
 * then call refresh_state, which evaluates them afresh and runs do_state_transition when the
 * result differs. Pointers are tracked by id, so several fingers can be on one control at a time.
 * Selection is held by the UI system, with a copy of the flag here.
 */
#include "platform/ui/Selectable.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/scene/Object.h"
#include "platform/ui/Effects.h"
#include "platform/ui/UiSystem.h"

namespace rt {

const char* to_string(SelectionState state) {
    switch (state) {
        case SelectionState::Normal:
            return "Normal";
        case SelectionState::Highlighted:
            return "Highlighted";
        case SelectionState::Pressed:
            return "Pressed";
        case SelectionState::Selected:
            return "Selected";
        case SelectionState::Disabled:
            return "Disabled";
    }
    return "Normal";
}

Color ColorBlock::color_for(SelectionState state) const {
    switch (state) {
        case SelectionState::Highlighted:
            return highlighted_color;
        case SelectionState::Pressed:
            return pressed_color;
        case SelectionState::Selected:
            return selected_color;
        case SelectionState::Disabled:
            return disabled_color;
        case SelectionState::Normal:
            break;
    }
    return normal_color;
}

void Selectable::set_interactable(bool value) {
    if (interactable_ == value) return;
    interactable_ = value;
    // interactable_ is already false here, so a refresh caused by dropping the selection lands on
    // Disabled.
    if (!value && selected_) Engine::current().ui().set_selected(nullptr);
    refresh_state();
}

// Walks from the control's own object up to the root. Disabled groups are ignored, and a group
// that ignores its parents still has its own flag checked before the walk stops.
bool Selectable::is_interactable() const {
    if (!interactable_) return false;
    for (const Object* o = &object(); o; o = o->parent()) {
        if (const FadeGroup* g = o->get_component<FadeGroup>(); g && g->enabled()) {
            if (!g->interactable) return false;
            if (g->ignore_parent_groups) break;
        }
    }
    return true;
}

bool Selectable::is_pointer_inside() const {
    return std::any_of(pointers_.begin(), pointers_.end(),
                       [](const Pointer& p) { return p.inside; });
}

bool Selectable::is_pressed() const {
    return std::any_of(pointers_.begin(), pointers_.end(),
                       [](const Pointer& p) { return p.pressed; });
}

// Finds or adds the entry for a pointer id. The reference points into the vector, so it must not
// be kept across another pointer() call or forget_idle_pointers().
Selectable::Pointer& Selectable::pointer(int id) {
    for (Pointer& p : pointers_)
        if (p.id == id) return p;
    pointers_.push_back({id, false, false});
    return pointers_.back();
}

void Selectable::forget_idle_pointers() {
    std::erase_if(pointers_, [](const Pointer& p) { return !p.inside && !p.pressed; });
}

// The order sets the priority: Disabled, Pressed, Selected, Highlighted, Normal. Pressed needs
// both flags on the same pointer, so a press dragged off the control does not count, even if
// another finger rests on it.
SelectionState Selectable::evaluate() const {
    if (!is_interactable()) return SelectionState::Disabled;
    bool inside = false;
    for (const Pointer& p : pointers_) {
        if (p.pressed && p.inside) return SelectionState::Pressed;
        inside = inside || p.inside;
    }
    if (selected_) return SelectionState::Selected;
    if (inside) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

// An instant call runs the transition even when the state is unchanged, and has_state_ makes the
// first call after a disable do so too.
void Selectable::refresh_state(bool instant) {
    SelectionState next = evaluate();
    if (has_state_ && next == state_ && !instant) return;
    has_state_ = true;
    state_ = next;
    do_state_transition(next, instant);
}

void Selectable::do_state_transition(SelectionState state, bool instant) {
    if (transition != Transition::ColorTint) return;
    Graphic* graphic = target_graphic.get();
    if (!graphic) return;
    Color c = colors.color_for(state);
    float m = colors.color_multiplier;
    // The multiplier scales alpha as well as the colour channels.
    c = {c.r * m, c.g * m, c.b * m, c.a * m};
    graphic->cross_fade_color(c, instant ? 0.0f : colors.fade_duration, true, true);
}

void Selectable::on_pointer_down(const PointerEvent& e) {
    Pointer& p = pointer(e.pointer);
    p.pressed = true;
    p.inside = true;
    refresh_state();
}

// A pointer still over the control keeps its entry, so the state can fall back to Selected or
// Highlighted; one that has already left is dropped.
void Selectable::on_pointer_up(const PointerEvent& e) {
    pointer(e.pointer).pressed = false;
    forget_idle_pointers();
    refresh_state();
}

void Selectable::on_pointer_enter(const PointerEvent& e) {
    pointer(e.pointer).inside = true;
    refresh_state();
}

void Selectable::on_pointer_exit(const PointerEvent& e) {
    pointer(e.pointer).inside = false;
    forget_idle_pointers();
    refresh_state();
}

void Selectable::set_selected(bool selected) {
    if (selected_ == selected) return;
    selected_ = selected;
    refresh_state();
}

void Selectable::on_created() {
    if (!target_graphic) target_graphic.reset(get_component<Graphic>());
}

void Selectable::on_enabled() {
    refresh_state(true);
}

// has_state_ is cleared last because giving up the selection can call back into refresh_state,
// which sets it.
void Selectable::on_disabled() {
    pointers_.clear();
    if (selected_) Engine::current().ui().set_selected(nullptr);
    selected_ = false;
    has_state_ = false;
}

}  // namespace rt

/*
 * Extends the platform button so that a state change tints all its child graphics and a release
 * plays a feedback. The base button reports each state through do_state_transition(), which picks
 * the colour, records "Normal" or "Disabled" in m_ButtonState and passes the colour to
 * ApplyState(). on_pointer_up() later reads that string to decide whether the feedback may play.
 */
#include "ui/Core/CoreButton.h"

namespace Vantorel::Core::UI {

void CoreButton::ApplyState(rt::Color _color) {
    // Inactive parts too, so a look switched on later already wears the state's tint.
    for (rt::Graphic* graphic : object().get_components_in_children<rt::Graphic>(true))
        graphic->cross_fade_color(_color, 0.0f, true, true);
}

void CoreButton::do_state_transition(rt::SelectionState _state, bool _instant) {
    // The base transition runs first and the tint follows it. _instant matters only to the base
    // call; the tint uses a duration of zero either way.
    rt::Button::do_state_transition(_state, _instant);
    rt::Color color = colors.normal_color;
    switch (_state) {
        case rt::SelectionState::Highlighted:
            // Highlighted, Pressed and Selected change the colour but leave m_ButtonState alone,
            // so an enabled button is still "Normal" while pressed and its release plays the
            // feedback.
            color = colors.highlighted_color;
            break;
        case rt::SelectionState::Pressed:
            color = colors.pressed_color;
            break;
        case rt::SelectionState::Selected:
            color = colors.selected_color;
            break;
        case rt::SelectionState::Disabled:
            color = colors.disabled_color;
            m_ButtonState = "Disabled";
            break;
        default:  // Normal, and any value outside the five
            // The colour needs no assignment here, since it started as the normal one.
            m_ButtonState = "Normal";
            break;
    }
    ApplyState(color);
}

void CoreButton::on_pointer_up(const rt::PointerEvent& _event) {
    // The base handler always runs, also for a disabled button; only the feedback depends on the
    // recorded state.
    rt::Button::on_pointer_up(_event);
    if (rt::FeedbackPlayer* feedback = m_ClickFeedback.get();
        feedback && m_ButtonState != "Disabled")
        feedback->play();
}

// The base button's own fields are included first. The state tint comes from its colors, not from
// the outline, inline and shadow colours registered here.
void CoreButton::Reflect(rt::Fields<CoreButton>& f) {
    f.include<rt::Button>();
    f.field("m_ButtonState", &CoreButton::m_ButtonState);
    f.field("m_ClickFeedback", &CoreButton::m_ClickFeedback);
    f.field("m_Inline", &CoreButton::m_Inline);
    f.field("m_Outline", &CoreButton::m_Outline);
    f.field("m_Shadow", &CoreButton::m_Shadow);
    f.field("m_Type", &CoreButton::m_Type);
    f.field("m_OutlineColor", &CoreButton::m_OutlineColor);
    f.field("m_InlineColor", &CoreButton::m_InlineColor);
    f.field("m_ShadowColor", &CoreButton::m_ShadowColor);
    f.field("m_ShadowDistance", &CoreButton::m_ShadowDistance);
    f.method("NormalState", &CoreButton::NormalState);
    f.method("HighLightState", &CoreButton::HighLightState);
    f.method("PressState", &CoreButton::PressState);
    f.method("SelectState", &CoreButton::SelectState);
    f.method("DisableState", &CoreButton::DisableState);
}

}  // namespace Vantorel::Core::UI

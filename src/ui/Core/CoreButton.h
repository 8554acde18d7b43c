#pragma once
// The button every screen uses: the standard button, whose state changes tint the whole
// button (every graphic below it, itself included) at once, and whose release plays a click
// feedback. The click event itself stays the standard one.

#include <cstdint>
#include <string>

#include "platform/Runtime.h"
#include "platform/feedback/FeedbackPlayer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Effects.h"
#include "platform/ui/Graphic.h"

namespace Vantorel::Core::UI {

class CoreButton : public rt::Button {
public:
    enum class Type : std::int32_t { Default = 0, Outlined = 1, Shadowed = 2, Transparent = 3 };

    // "Normal" or "Disabled": the last of those two states the button entered; the authored
    // value until the first of them.
    std::string m_ButtonState = "Normal";
    rt::Ref<rt::FeedbackPlayer> m_ClickFeedback;
    // Style, authored with the button; nothing reads it while the game runs.
    rt::Ref<rt::Graphic> m_Inline;
    rt::Ref<rt::Graphic> m_Outline;
    rt::Ref<rt::Shadow> m_Shadow;
    Type m_Type = Type::Default;
    rt::Color m_OutlineColor = rt::Color::white();
    rt::Color m_InlineColor = rt::Color::white();
    rt::Color m_ShadowColor{0.0f, 0.0f, 0.0f, 0.5f};
    rt::Vec2 m_ShadowDistance{0.0f, -8.0f};

    // Cross-fades every graphic of the button's hierarchy to the colour at once, in real
    // time, alpha included.
    void ApplyState(rt::Color _color);
    void NormalState() { ApplyState(colors.normal_color); }
    void HighLightState() { ApplyState(colors.highlighted_color); }
    void PressState() { ApplyState(colors.pressed_color); }
    void SelectState() { ApplyState(colors.selected_color); }
    void DisableState() { ApplyState(colors.disabled_color); }

    void do_state_transition(rt::SelectionState _state, bool _instant) override;
    // Every press that began here counts, also when released outside.
    void on_pointer_up(const rt::PointerEvent& _event) override;

    static void Reflect(rt::Fields<CoreButton>& f);
};

}  // namespace Vantorel::Core::UI

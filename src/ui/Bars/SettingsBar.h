#pragma once
// The settings fold-out with the sound and haptics switches. The switches live in the
// player's settings, saved with the player at its next save; the crossed-out icons follow
// them every physics step, whoever changed them.

#include "platform/Runtime.h"
#include "platform/feedback/FeedbackPlayer.h"

namespace Vantorel::UI {

class SettingsBar : public rt::Component {
public:
    rt::Ref<rt::FeedbackPlayer> m_ShowFeedback;
    rt::Ref<rt::FeedbackPlayer> m_HideFeedback;
    rt::Ref<rt::Object> m_HapticDisableIcon;
    rt::Ref<rt::Object> m_SoundDisableIcon;
    // Folded out; every start of the app begins folded in.
    bool Shown = false;

    void on_physics_step() override;

    // Folds the bar out or in.
    void OnClickBtn();
    void OnClickBtnHaptic();
    void OnClickBtnSound();

    static void Reflect(rt::Fields<SettingsBar>& f);
};

}  // namespace Vantorel::UI

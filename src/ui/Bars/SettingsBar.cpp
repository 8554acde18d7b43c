/*
 * Flips the sound and haptics flags in the player's settings and mirrors them on the crossed-out
 * icons. The two switch handlers change only the data; the physics step reads it back and sets the
 * icons. The fold state is separate: it lives in this component and picks the event and feedback
 * of a tap.
 */
#include "ui/Bars/SettingsBar.h"

#include "data/Local/PlayerData.h"
#include "ui/UiCommon.h"

namespace Vantorel::UI {

using Data::Local::PlayerData;

namespace {

// Null without a player. The pointer leads into the player's own data, so a write through it
// changes the live settings.
Data::Local::SettingsData* Settings() {
    PlayerData* player = PlayerData::Instance();
    return player ? &player->m_Data->m_Settings : nullptr;
}

}  // namespace

void SettingsBar::on_physics_step() {
    const Data::Local::SettingsData* settings = Settings();
    if (!settings) return;
    if (rt::Object* icon = m_HapticDisableIcon.get()) icon->set_active(!settings->m_IsHapticOn);
    if (rt::Object* icon = m_SoundDisableIcon.get()) icon->set_active(!settings->m_IsSoundOn);
}

void SettingsBar::OnClickBtn() {
    // Shown still holds the state before the tap here, so it must flip last; it flips even when no
    // feedback is assigned.
    if (Shown) {
        ReportDesignEvent("btn_settingsoff_tapped");
        if (rt::FeedbackPlayer* hide = m_HideFeedback.get()) hide->play();
    } else {
        ReportDesignEvent("btn_settingson_tapped");
        if (rt::FeedbackPlayer* show = m_ShowFeedback.get()) show->play();
    }
    Shown = !Shown;
}

void SettingsBar::OnClickBtnHaptic() {
    Data::Local::SettingsData* settings = Settings();
    if (!settings) return;
    settings->m_IsHapticOn = !settings->m_IsHapticOn;
    // Read after the flip, so the event names the new state: switching from on to off reports
    // btn_hapticoff_tapped.
    ReportDesignEvent(settings->m_IsHapticOn ? "btn_hapticon_tapped" : "btn_hapticoff_tapped");
}

void SettingsBar::OnClickBtnSound() {
    Data::Local::SettingsData* settings = Settings();
    if (!settings) return;
    settings->m_IsSoundOn = !settings->m_IsSoundOn;
    ReportDesignEvent(settings->m_IsSoundOn ? "btn_soundon_tapped" : "btn_soundoff_tapped");
}

void SettingsBar::Reflect(rt::Fields<SettingsBar>& f) {
    f.field("m_ShowFeedback", &SettingsBar::m_ShowFeedback);
    f.field("m_HideFeedback", &SettingsBar::m_HideFeedback);
    f.field("m_HapticDisableIcon", &SettingsBar::m_HapticDisableIcon);
    f.field("m_SoundDisableIcon", &SettingsBar::m_SoundDisableIcon);
    f.method("OnClickBtn", &SettingsBar::OnClickBtn);
    f.method("OnClickBtnHaptic", &SettingsBar::OnClickBtnHaptic);
    f.method("OnClickBtnSound", &SettingsBar::OnClickBtnSound);
}

}  // namespace Vantorel::UI

/*
 * Keeps an upgrade button in step with one property and the coin balance. UpdateState does the
 * central work: it looks the property up in the incremental manager, compares the next step's cost
 * with the coins, then passes the matching lists to SetStates and the texts to the label setters.
 * It runs every frame with m_AutoUpdate on; otherwise it runs at the start and after a purchase
 * request, so a balance changed elsewhere shows only at the next call. A tap runs from OnClick
 * through IncrementValue to the manager.
 */
#include "ui/Upgrades/PropertyBtn.h"

#include "core/Data/PrettyValue.h"
#include "data/Incremental/IncrementalManager.h"
#include "data/Local/PlayerData.h"
#include "ui/UiCommon.h"
#include "ui/Upgrades/GunUpgradeFeedbacks.h"

namespace Vantorel::UI {

using IncrementalIdle::IncrementalManager;

namespace {

void SetActive(const PropertyBtn::Objects& _list, bool _active) {
    for (const auto& o : _list)
        if (o) o->set_active(_active);
}

void SetTexts(const PropertyBtn::Labels& _labels, const std::string& _text) {
    for (const auto& label : _labels)
        if (label) label->text = _text;
}

}  // namespace

void PropertyBtn::on_started() {
    if (!m_AutoUpdate) UpdateState();
}

void PropertyBtn::on_frame() {
    if (m_AutoUpdate) UpdateState();
}

void PropertyBtn::OnClick() {
    if (rt::FeedbackPlayer* feedback = FindGunUpgradeFeedbacks(m_PropertyId)) feedback->play();
    // The first free object stands for the whole free look, which works because SetStates switches
    // a list as one. An empty list or unset entry counts as not free.
    rt::Object* free = m_FreeStates.empty() ? nullptr : m_FreeStates.front().get();
    if (!(free && free->active_self())) IncrementValue(false);
}

void PropertyBtn::IncrementValue(bool _isRewarded) {
    if (IncrementalManager* upgrades = IncrementalManager::Instance())
        upgrades->IncrementValue(m_PropertyId);
    // Sent after the request to the manager, without looking at a result, and also when there is
    // no manager.
    ReportDesignEvent(std::string(_isRewarded ? "rw_" : "") + "upgrade_" + m_PropertyId);
    if (!m_AutoUpdate) UpdateState();
}

void PropertyBtn::UpdateState() {
    IncrementalManager* upgrades = IncrementalManager::Instance();
    // The first lookup uses GetProperty and, once a miss has been noted, later ones use
    // FindProperty. m_MissingReported is not cleared again, and a missing manager sets it too.
    IncrementalIdle::IncrementalProperty* property =
        !upgrades            ? nullptr
        : m_MissingReported ? upgrades->FindProperty(m_PropertyId)
                             : upgrades->GetProperty(m_PropertyId);
    Core::UI::CoreButton* button = m_Btn.get();
    if (!property) {
        // Nothing to sell (the remote tables lack the id): shown as done and not pressable, so
        // no one taps it for ever; the lookup error is logged once, not every frame.
        m_MissingReported = true;
        SetStates(m_MaxStates, m_MaxCosts);
        if (button) button->set_interactable(false);
        return;
    }
    const IncrementalIdle::IncrementalValue* next = property->GetNextValue();
    // The index counts from 0 and the label from 1: index 4 reads "LV 5".
    const std::int32_t level = property->m_CurrentValueIndex + 1;
    // No next step means the property is maxed out; the labels keep their last texts, as the early
    // return skips them.
    if (!next) {
        SetStates(m_MaxStates, m_MaxCosts);
        if (button) button->set_interactable(false);
        return;
    }
    auto* player = Data::Local::PlayerData::Instance();
    const std::int64_t coins = player ? player->m_Data->m_Currencies.m_Coin.m_Value : 0;
    // Exactly enough is enough: 50 coins buy a step costing 50. Without player data the balance
    // counts as 0.
    const bool affordable = coins >= next->m_Cost;
    if (button) button->set_interactable(affordable);
    // Both looks use the valid cost list, so the price stays visible when it is too high. The
    // choice yields the member list itself and not a copy, which SetStates needs to recognise it.
    SetStates(affordable ? m_ValidStates : m_InValidStates, m_ValidCosts);
    // The first m_PrettyValue is this button's flag; the one called on the temporary is a method
    // of the other class.
    UpdateCostTexts(m_PrettyValue ? Core::Data::PrettyValue(next->m_Cost).m_PrettyValue()
                                  : std::to_string(next->m_Cost));
    UpdateValueTexts("+" + rt::format_float(next->m_Value));
    UpdateLevelTexts("LV " + std::to_string(level));
}

void PropertyBtn::SetStates(const Objects& _stateObj, const Objects& _costStateObj) {
    for (const Objects* list : {&m_ValidStates, &m_InValidStates, &m_FreeStates, &m_MaxStates})
        SetActive(*list, list == &_stateObj);
    for (const Objects* list : {&m_ValidCosts, &m_FreeCosts, &m_MaxCosts})
        SetActive(*list, list == &_costStateObj);
}

void PropertyBtn::UpdateCostTexts(const std::string& _text) {
    SetTexts(m_CostTexts, _text);
}

void PropertyBtn::UpdatePropertyNameTexts(const std::string& _text) {
    SetTexts(m_PropertyNameTexts, _text);
}

void PropertyBtn::UpdateValueTexts(const std::string& _text) {
    SetTexts(m_ValueTexts, _text);
}

void PropertyBtn::UpdateLevelTexts(const std::string& _text) {
    SetTexts(m_LevelTexts, _text);
}

void PropertyBtn::Reflect(rt::Fields<PropertyBtn>& f) {
    f.field("m_Btn", &PropertyBtn::m_Btn);
    f.field("m_Icons", &PropertyBtn::m_Icons);
    f.field("m_ValidStates", &PropertyBtn::m_ValidStates);
    f.field("m_InValidStates", &PropertyBtn::m_InValidStates);
    f.field("m_MaxStates", &PropertyBtn::m_MaxStates);
    f.field("m_FreeStates", &PropertyBtn::m_FreeStates);
    f.field("m_ValidCosts", &PropertyBtn::m_ValidCosts);
    f.field("m_FreeCosts", &PropertyBtn::m_FreeCosts);
    f.field("m_MaxCosts", &PropertyBtn::m_MaxCosts);
    f.field("m_CostTexts", &PropertyBtn::m_CostTexts);
    f.field("m_PropertyNameTexts", &PropertyBtn::m_PropertyNameTexts);
    f.field("m_ValueTexts", &PropertyBtn::m_ValueTexts);
    f.field("m_LevelTexts", &PropertyBtn::m_LevelTexts);
    f.field("m_PropertyId", &PropertyBtn::m_PropertyId);
    f.field("m_AutoUpdate", &PropertyBtn::m_AutoUpdate);
    f.field("m_PrettyValue", &PropertyBtn::m_PrettyValue);
    f.field("m_Icon", &PropertyBtn::m_Icon);
    f.field("m_PropertyName", &PropertyBtn::m_PropertyName);
    f.method("OnClick", &PropertyBtn::OnClick);
    f.method("IncrementValue", &PropertyBtn::IncrementValue);
    f.method("UpdateState", &PropertyBtn::UpdateState);
}

}  // namespace Vantorel::UI

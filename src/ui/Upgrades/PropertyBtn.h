#pragma once
// An upgrade button: shows one incremental property's next step (cost, added value, the level
// it reaches) in one of its looks (affordable, too expensive, maxed out; the free look is
// never chosen here) and buys the next step when tapped.

#include <string>
#include <vector>

#include "platform/Runtime.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLabel.h"
#include "ui/Core/CoreButton.h"

namespace Vantorel::UI {

class PropertyBtn : public rt::Component {
public:
    using Objects = std::vector<rt::Ref<rt::Object>>;
    using Labels = std::vector<rt::Ref<rt::TextLabel>>;

    rt::Ref<Core::UI::CoreButton> m_Btn;
    std::vector<rt::Ref<rt::Image>> m_Icons;
    Objects m_ValidStates;
    Objects m_InValidStates;
    Objects m_MaxStates;
    Objects m_FreeStates;
    Objects m_ValidCosts;
    Objects m_FreeCosts;
    Objects m_MaxCosts;
    Labels m_CostTexts;
    Labels m_PropertyNameTexts;
    Labels m_ValueTexts;
    Labels m_LevelTexts;
    std::string m_PropertyId;
    bool m_AutoUpdate = false;
    bool m_PrettyValue = false;
    // Authoring only: the icon's image name and the shown name.
    std::string m_Icon;
    std::string m_PropertyName;

    void on_enabled() override {}
    void on_disabled() override {}
    void on_started() override;
    void on_frame() override;

    // Plays the gun's feedback for this property, then buys unless the free look is up.
    virtual void OnClick();
    // Buys one step; `_isRewarded` only changes the analytics name ("rw_upgrade_<id>").
    virtual void IncrementValue(bool _isRewarded);
    // Look, interactable flag and texts from the property and the balance.
    virtual void UpdateState();
    // Shows one state list and one cost list (the very lists, not equal ones), hides the rest.
    virtual void SetStates(const Objects& _stateObj, const Objects& _costStateObj);
    virtual void UpdateCostTexts(const std::string& _text);
    virtual void UpdatePropertyNameTexts(const std::string& _text);
    virtual void UpdateValueTexts(const std::string& _text);
    virtual void UpdateLevelTexts(const std::string& _text);

    static void Reflect(rt::Fields<PropertyBtn>& f);

private:
    bool m_MissingReported = false;  // the missing property was logged once
};

}  // namespace Vantorel::UI

// The upgrade button the screens place; it adds nothing.
class IncrementalPropertyButton : public Vantorel::UI::PropertyBtn {
public:
    static void Reflect(rt::Fields<IncrementalPropertyButton>& f) { f.include<PropertyBtn>(); }
};

#pragma once
// Tutorial hints: a hint object that starts hidden whenever its component is enabled.
// TutorialObject follows the tutorial manager's show and hide events for its id.

#include <string>

#include "core/EventParams.h"
#include "platform/Runtime.h"

namespace Vantorel::Core::UI {

class Tutorial : public rt::Component {
public:
    std::string m_Id;
    rt::Ref<rt::Object> m_TutorialObject;

    virtual void Setup() { Hide(); }
    virtual void Show();
    virtual void Hide();

    void on_enabled() override { Setup(); }

    static void Reflect(rt::Fields<Tutorial>& f) {
        f.field("m_Id", &Tutorial::m_Id);
        f.field("m_TutorialObject", &Tutorial::m_TutorialObject);
        f.method("Setup", &Tutorial::Setup);
        f.method("Show", static_cast<void (Tutorial::*)()>(&Tutorial::Show));
        f.method("Hide", static_cast<void (Tutorial::*)()>(&Tutorial::Hide));
    }
};

}  // namespace Vantorel::Core::UI

namespace Vantorel::UI {

class TutorialObject : public Core::UI::Tutorial {
public:
    using Core::UI::Tutorial::Hide;
    using Core::UI::Tutorial::Show;

    void Setup() override;
    // Bus listeners: act when the event's "id" is this hint's id (exact; a value that is not
    // a string, or no "id" at all, counts as no id).
    void Show(const Managers::EventParams* _params);
    void Hide(const Managers::EventParams* _params);

    // The listeners go with the component, so none reaches a disabled or destroyed hint.
    void on_disabled() override;

    static void Reflect(rt::Fields<TutorialObject>& f) { f.include<Core::UI::Tutorial>(); }

private:
    bool IsForMe(const Managers::EventParams* _params) const;
    void StopListening();
};

}  // namespace Vantorel::UI

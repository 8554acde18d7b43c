/*
 * Switches a hint object on and off, directly or by bus event. TutorialObject registers its two
 * listeners in Setup, which the base class runs on enabling, and drops them on disabling. An event
 * reaches the plain Show or Hide only after its id has matched.
 */
#include "ui/Core/Tutorial.h"

#include "core/EventManager.h"
#include "core/Events.h"

namespace Vantorel::Core::UI {

void Tutorial::Show() {
    if (rt::Object* hint = m_TutorialObject.get()) hint->set_active(true);
}

void Tutorial::Hide() {
    if (rt::Object* hint = m_TutorialObject.get()) hint->set_active(false);
}

}  // namespace Vantorel::Core::UI

namespace Vantorel::UI {

using Managers::EventManager;
using Managers::EventParams;
using Managers::Listener;
using Handler = void (TutorialObject::*)(const EventParams*);

namespace {
// Registration and removal both build their listener here, so both name the same object and
// method. The cast picks the overload that takes event parameters.
Listener ShowListener(TutorialObject* _hint) {
    return Listener(_hint, static_cast<Handler>(&TutorialObject::Show));
}
Listener HideListener(TutorialObject* _hint) {
    return Listener(_hint, static_cast<Handler>(&TutorialObject::Hide));
}
}  // namespace

void TutorialObject::Setup() {
    Tutorial::Setup();
    // Once each, however often Setup runs.
    StopListening();
    EventManager::StartListening(Events::OnTutorialShow, ShowListener(this));
    EventManager::StartListening(Events::OnTutorialHide, HideListener(this));
}

void TutorialObject::Show(const EventParams* _params) {
    if (IsForMe(_params)) Show();
}

void TutorialObject::Hide(const EventParams* _params) {
    if (IsForMe(_params)) Hide();
}

void TutorialObject::on_disabled() {
    StopListening();
}

bool TutorialObject::IsForMe(const EventParams* _params) const {
    // An event without an id matches no hint, not even one whose own m_Id is empty.
    const std::string* id = _params ? _params->Get<std::string>(Events::Keys::Id) : nullptr;
    return id && *id == m_Id;
}

void TutorialObject::StopListening() {
    EventManager::StopListening(Events::OnTutorialShow, ShowListener(this));
    EventManager::StopListening(Events::OnTutorialHide, HideListener(this));
}

}  // namespace Vantorel::UI

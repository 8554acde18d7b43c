/*
 * Turns show and hide requests into events carrying the hint's id; no shown state is kept, so
 * repeated calls trigger repeated events.
 */
#include "flow/TutorialManager.h"

#include "core/EventManager.h"
#include "core/Events.h"

namespace Vantorel::Managers {

void TutorialManager::ShowTutorial(const std::string& _id) {
    EventManager::TriggerEvent(Events::OnTutorialShow, EventParams{{Events::Keys::Id, _id}});
}

void TutorialManager::HideTutorial(const std::string& _id) {
    EventManager::TriggerEvent(Events::OnTutorialHide, EventParams{{Events::Keys::Id, _id}});
}

}  // namespace Vantorel::Managers

#include "screws/FinishController.h"

#include "core/EventManager.h"
#include "core/Events.h"

namespace Vantorel::RunnerGenerator {

void FinishController::OnInteraction(rt::Collider& _collider) {
    // A second touch (a line authored for several) announces nothing again.
    if (m_State != State::None) return;
    Interactable::OnInteraction(_collider);
    Managers::EventManager::TriggerEvent(Events::OnFinish);
}

}  // namespace Vantorel::RunnerGenerator

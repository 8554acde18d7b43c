/*
 * Filters trigger exits as the base class does entries, and readies the piece for another pass.
 */
#include "interactables/Effectors/BaseEffector.h"

#include "runner/Runner.h"

namespace Vantorel::RunnerGenerator {

void BaseEffector::on_trigger_exit(rt::Collider& _other) {
    if (IsValidInteraction(_other)) OnExitInteraction(_other);
}

void BaseEffector::OnExitInteraction(rt::Collider& /*_collider*/) {
    // An exit with no counted entry changes nothing here and plays no feedback.
    if (m_State != State::Interacted) return;
    m_State = State::None;
    if (rt::FeedbackPlayer* feedback = m_InteractionExitFeedback.get()) feedback->play();
}

Runner* BaseEffector::FindRunner(const rt::Collider& _collider) {
    return _collider.object().get_component_in_parent<Runner>();
}

}  // namespace Vantorel::RunnerGenerator

/*
 * Runs the base interaction, then starts a timed jump on the runner's jump system, provided the
 * collider belongs to a runner.
 */
#include "interactables/Effectors/JumpEffector.h"

#include "runner/Runner.h"
#include "runner/Systems/JumpSystem.h"

namespace Vantorel::RunnerGenerator {

void JumpEffector::OnInteraction(rt::Collider& _collider) {
    Interactable::OnInteraction(_collider);
    Runner* runner = FindRunner(_collider);
    if (!runner) return;
    if (JumpSystem* jump = runner->m_JumpSystem.get()) jump->Jump(m_JumpHeight, m_EffectDuration);
}

}  // namespace Vantorel::RunnerGenerator

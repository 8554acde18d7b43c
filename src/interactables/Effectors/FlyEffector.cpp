/*
 * Runs the base interaction, then passes the lift settings to the runner's fly system; without a
 * runner or that system nothing is lifted.
 */
#include "interactables/Effectors/FlyEffector.h"

#include "runner/Runner.h"
#include "runner/Systems/FlySystem.h"

namespace Vantorel::RunnerGenerator {

void FlyEffector::OnInteraction(rt::Collider& _collider) {
    Interactable::OnInteraction(_collider);
    Runner* runner = FindRunner(_collider);
    if (!runner) return;
    if (FlySystem* fly = runner->m_FlySystem.get())
        fly->Fly(m_JumpHeight, m_EffectDuration, m_Recover);
}

}  // namespace Vantorel::RunnerGenerator

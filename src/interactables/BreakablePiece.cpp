/*
 * Lets the base class handle the hit first, then flags the health label if one is set.
 */
#include "interactables/BreakablePiece.h"

namespace Vantorel::RunnerGenerator {

void BreakablePiece::Damage(Bullet& _bullet, rt::Vec3 _hitPoint) {
    Interactable::Damage(_bullet, _hitPoint);
    if (UI::InteractableHealthIndicator* indicator = m_HealthIndicator.get())
        indicator->hitted = true;
}

}  // namespace Vantorel::RunnerGenerator

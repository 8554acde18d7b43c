#include "interactables/BreakablePiece.h"

#include "shooting/Bullet.h"

namespace Vantorel::RunnerGenerator {

void BreakablePiece::Damage(Bullet& _bullet, rt::Vec3 _hitPoint) {
    Interactable::Damage(_bullet, _hitPoint);
    if (UI::InteractableHealthIndicator* indicator = m_HealthIndicator.get())
        indicator->hitted = true;
    // A crate is solid: the bullet ends on it rather than hanging in the air in front of it.
    _bullet.Deactive();
}

}  // namespace Vantorel::RunnerGenerator

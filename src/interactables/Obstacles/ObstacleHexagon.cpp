/*
 * Passes a hit to the inherited damage step first, then flags the health label if one is set.
 */
#include "interactables/Obstacles/ObstacleHexagon.h"

namespace Vantorel::RunnerGenerator {

void ObstacleHexagon::Damage(Bullet& _bullet, rt::Vec3 _hitPoint) {
    Obstacle::Damage(_bullet, _hitPoint);
    if (UI::InteractableHealthIndicator* indicator = m_HealthIndicator.get())
        indicator->hitted = true;
}

}  // namespace Vantorel::RunnerGenerator

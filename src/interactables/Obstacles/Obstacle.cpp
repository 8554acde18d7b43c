/*
 * Adds the obstacle's own effect after each inherited Interactable step, so a subclass that calls
 * Obstacle's version gets both. A touch that finds no runner stops at the inherited step, and a
 * bullet is put away only after its damage is handled.
 */
#include "interactables/Obstacles/Obstacle.h"

#include "flow/GameManager.h"
#include "runner/Runner.h"
#include "shooting/Bullet.h"

namespace Vantorel::RunnerGenerator {

void Obstacle::OnInteraction(rt::Collider& _collider) {
    Interactable::OnInteraction(_collider);
    Runner* runner = Runner::Find();
    if (!runner) return;
    if (runner->m_State == Runner::State::Finish) {
        if (Managers::GameManager* game = Managers::GameManager::Instance()) game->CompleteLevel();
    } else {
        runner->JumpBack();
    }
}

void Obstacle::Damage(Bullet& _bullet, rt::Vec3 _hitPoint) {
    Interactable::Damage(_bullet, _hitPoint);
    _bullet.Deactive();
}

void Obstacle::Break() {
    Interactable::Break();
}

}  // namespace Vantorel::RunnerGenerator

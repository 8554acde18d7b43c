#include "interactables/Obstacles/Obstacle.h"

#include "flow/GameManager.h"
#include "flow/LevelManager.h"
#include "runner/Runner.h"
#include "shooting/Bullet.h"

namespace Vantorel::RunnerGenerator {

Runner* Obstacle::LevelRunner() {
    Managers::LevelManager* level = Managers::LevelManager::Instance();
    rt::Object* root = level ? level->m_Runner.get() : nullptr;
    return root ? root->get_component<Runner>() : nullptr;
}

void Obstacle::OnInteraction(rt::Collider& _collider) {
    Interactable::OnInteraction(_collider);
    Runner* runner = LevelRunner();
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

/*
 * Keeps an enemy's animator and bar in step with its type and health. m_Type decides the pose:
 * on_started sends it to the animator, Break only changes it, and on_frame carries the change
 * over. Damage runs the base first, so the bar is drawn from the health left after the hit.
 */
#include "interactables/Obstacles/ObstacleEnemy.h"

#include "core/EventManager.h"
#include "core/Events.h"
#include "interactables/ModuleDamageable.h"

namespace Vantorel::RunnerGenerator {

using Managers::EventManager;
using Managers::Listener;

void ObstacleEnemy::on_enabled() {
    Obstacle::on_enabled();
    if (EventManager::Instance())
        EventManager::StartListening(Events::LevelSetupEnd,
                                     Listener(this, &ObstacleEnemy::OnLevelSetupEnd));
}

void ObstacleEnemy::on_disabled() {
    if (EventManager::Exists())
        EventManager::StopListening(Events::LevelSetupEnd,
                                    Listener(this, &ObstacleEnemy::OnLevelSetupEnd));
}

void ObstacleEnemy::on_started() {
    if (rt::Animator* animator = m_Animator.get()) {
        animator->set_int(kStateParameter, static_cast<int>(m_Type));
        // The turn is relative and made once, so setting m_Type to Aiming later changes the pose
        // but not the facing.
        if (m_Type == Type::Aiming) animator->transform().rotate({0.0f, kAimingTurn, 0.0f});
    }
    SetBar(m_BarRemap.y);
}

void ObstacleEnemy::on_frame() {
    rt::Animator* animator = m_Animator.get();
    if (animator && animator->get_int(kStateParameter) != static_cast<int>(m_Type))
        animator->set_int(kStateParameter, static_cast<int>(m_Type));
}

void ObstacleEnemy::OnInteraction(rt::Collider& _collider) {
    Obstacle::OnInteraction(_collider);
}

void ObstacleEnemy::Damage(Bullet& _bullet, rt::Vec3 _hitPoint) {
    Obstacle::Damage(_bullet, _hitPoint);
    const Game::ModuleDamageable* module = m_ModuleDamageable.get();
    // A zero maximum cannot be divided by, so the bar keeps its last value.
    if (!module || module->m_MaxHealth == 0.0f) return;
    const float x = m_BarRemap.x;
    const float y = m_BarRemap.y;
    // With the default remap of -2 to 3, 40 health out of 100 gives -2 + 5 * 0.4 = 0.
    SetBar(x + (y - x) * (module->m_Health / module->m_MaxHealth));
}

void ObstacleEnemy::Break() {
    Obstacle::Break();
    m_Type = Type::Death;
}

void ObstacleEnemy::SetBar(float _percent) {
    if (rt::Renderer* renderer = m_Renderer.get())
        renderer->property_block().set_float(kBarProperty, _percent);
}

}  // namespace Vantorel::RunnerGenerator

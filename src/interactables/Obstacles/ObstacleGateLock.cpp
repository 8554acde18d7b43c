/*
 * Ties a lock's health and its visible plates to the hit count set on its gate. Customize runs at
 * start and builds m_AttachedPlates; each hit then takes the front plate from that list, and zero
 * health opens the gate and breaks the lock. The gate also supplies the feedback played when the
 * lock is touched.
 */
#include "interactables/Obstacles/ObstacleGateLock.h"

#include "interactables/Gates/Gate.h"
#include "interactables/ModuleDamageable.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"

namespace Vantorel::RunnerGenerator {

void ObstacleGateLock::Customize() {
    Game::ModuleDamageable* module = m_ModuleDamageable.get();
    Gate* gate = m_Gate.get();
    if (module && gate) {
        module->m_MaxHitCount = static_cast<float>(gate->m_LockObstacleHitCount);
        module->m_Health = module->m_MaxHitCount;
    }
    // Without a damageable module the count is zero and each plate found is hidden.
    const float plates = module ? module->m_MaxHitCount : 0.0f;
    m_AttachedPlates.clear();
    // Counts only plates that exist, so an empty entry uses up no hit. With 3 hits and 5 plates
    // the first three stay on and the last two are hidden.
    int k = 1;
    for (const rt::Ref<rt::Object>& plate : m_Plates) {
        rt::Object* o = plate.get();
        if (!o) continue;
        if (static_cast<float>(k) <= plates)
            m_AttachedPlates.push_back(plate);
        else
            o->set_active(false);
        ++k;
    }
}

void ObstacleGateLock::FallPlate() {
    if (m_AttachedPlates.empty()) {
        ToggleColliders(false);
        return;
    }
    // Copied before the erase, which would leave a reference to the front element dangling.
    rt::Ref<rt::Object> first = m_AttachedPlates.front();
    m_AttachedPlates.erase(m_AttachedPlates.begin());
    rt::Object* plate = first.get();
    if (!plate) return;
    auto* box = plate->add_component<rt::BoxCollider>();
    // The plate tumbles on its own box, not the unit cube.
    if (auto* mesh = plate->get_component<rt::MeshRenderer>()) box->set_size(mesh->size);
    auto* body = plate->add_component<rt::Rigidbody>();
    rt::Random& random = rt::Engine::current().random();
    const float r = static_cast<float>(random.range(5, 10));
    const float s = random.range(-7.5f, 7.5f);
    const rt::Vec3 push = rt::Vec3::up() * r + rt::Vec3::right() * s;
    body->add_force(push, rt::ForceMode::Impulse);
    body->add_torque(push, rt::ForceMode::Impulse);
    rt::Engine::current().destroy(plate, kPlateLifetime);
}

void ObstacleGateLock::OnInteraction(rt::Collider& _collider) {
    Obstacle::OnInteraction(_collider);
    Gate* gate = m_Gate.get();
    if (rt::FeedbackPlayer* feedback = gate ? gate->m_LockInteractFeedbacks.get() : nullptr)
        feedback->play();
}

void ObstacleGateLock::Damage(Bullet& _bullet, rt::Vec3 _hitPoint) {
    Obstacle::Damage(_bullet, _hitPoint);
    // Runs on each hit, including the last; a hit that finds no plate left turns the colliders off
    // instead.
    FallPlate();
    const Game::ModuleDamageable* module = m_ModuleDamageable.get();
    if (module && module->m_Health == 0.0f) {
        if (Gate* gate = m_Gate.get()) gate->m_UseLockObstacle = false;
        Break();
    }
}

}  // namespace Vantorel::RunnerGenerator

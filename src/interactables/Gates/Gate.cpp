/*
 * Keeps an object from passing a group of gates twice and sets up the lock in front. An accepted
 * pass stores the passer here and in the gates of m_RelatedGates, and IsValidInteraction then
 * turns that object away. Related gates' own lists are not followed, so gates must name each other
 * for the block to work both ways.
 */
#include "interactables/Gates/Gate.h"

#include <algorithm>

#include "interactables/ModuleDamageable.h"

namespace Vantorel::RunnerGenerator {

void Gate::on_created() {
    ValidateLock();
}

void Gate::ValidateLock() {
    Obstacle* lock = m_LockObstacle.get();
    if (!lock) return;
    lock->object().set_active(m_UseLockObstacle);
    auto* module = lock->object().get_component_in_children<Game::ModuleDamageable>(true);
    if (!module) return;
    module->m_HealhType = Game::ModuleDamageable::HealthType::HitCount;
    module->m_MaxHitCount = static_cast<float>(m_LockObstacleHitCount);
}

bool Gate::HasInteracted(const rt::Object& _object) const {
    return std::any_of(m_InteractedObjects.begin(), m_InteractedObjects.end(),
                       [&](const rt::Ref<rt::Object>& o) { return o.get() == &_object; });
}

bool Gate::IsValidInteraction(const rt::Collider& _collider) const {
    return Interactable::IsValidInteraction(_collider) && !HasInteracted(_collider.object());
}

void Gate::OnInteraction(rt::Collider& _collider) {
    Interactable::OnInteraction(_collider);
    rt::Object* passer = &_collider.object();
    m_InteractedObjects.emplace_back(passer);
    for (const rt::Ref<Gate>& related : m_RelatedGates) {
        Gate* gate = related.get();
        // A gate may stand in its own list; skipping it avoids storing the passer twice.
        if (!gate || gate == this) continue;
        // Set directly, so the related gate plays no feedback and calls no subscribers.
        gate->m_State = State::Interacted;
        gate->m_InteractedObjects.emplace_back(passer);
    }
}

}  // namespace Vantorel::RunnerGenerator

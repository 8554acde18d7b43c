#pragma once
// The base of every gate. A collider that passed this gate or one of its related gates is
// remembered and never passes the group again. A lock obstacle in front keeps the gate shut
// until it breaks; the gate sets the lock's health to its hit count.

#include <cstdint>
#include <vector>

#include "interactables/Interactable.h"
#include "interactables/Obstacles/Obstacle.h"
#include "platform/feedback/FeedbackPlayer.h"

namespace Vantorel::RunnerGenerator {

class Gate : public Interactable {
public:
    bool m_UseLockObstacle = false;
    rt::Ref<Obstacle> m_LockObstacle;
    std::int32_t m_LockObstacleHitCount = 0;
    std::vector<rt::Ref<Gate>> m_RelatedGates;
    rt::Ref<rt::FeedbackPlayer> m_LockInteractFeedbacks;
    // Objects of the colliders that passed this gate or a related one.
    std::vector<rt::Ref<rt::Object>> m_InteractedObjects;

    // Brings the lock in line with the gate before anything wakes: shown only while the gate
    // is locked, and its damageable module counting the gate's hits.
    void on_created() override;

    bool IsValidInteraction(const rt::Collider& _collider) const override;
    void OnInteraction(rt::Collider& _collider) override;

    // What authoring checks: the lock's active state and its module's health settings.
    void ValidateLock();
    bool HasInteracted(const rt::Object& _object) const;

    static void Reflect(rt::Fields<Gate>& f) {
        f.include<Interactable>();
        f.field("m_UseLockObstacle", &Gate::m_UseLockObstacle);
        f.field("m_LockObstacle", &Gate::m_LockObstacle);
        f.field("m_LockObstacleHitCount", &Gate::m_LockObstacleHitCount);
        f.field("m_RelatedGates", &Gate::m_RelatedGates);
        f.field("m_LockInteractFeedbacks", &Gate::m_LockInteractFeedbacks);
    }
};

}  // namespace Vantorel::RunnerGenerator

#pragma once
// The lock in front of a locked gate: one plate per hit it can take, each hit throws the
// next plate off, and the last hit unlocks the gate and breaks the lock.

#include <vector>

#include "interactables/Obstacles/Obstacle.h"

namespace Vantorel::RunnerGenerator {

class Gate;

class ObstacleGateLock : public Obstacle {
public:
    // Seconds a thrown plate lies about before it goes.
    static constexpr float kPlateLifetime = 5.0f;

    std::vector<rt::Ref<rt::Object>> m_Plates;  // in falling order
    rt::Ref<Gate> m_Gate;
    // The plates still on, first to fall first.
    std::vector<rt::Ref<rt::Object>> m_AttachedPlates;

    void on_started() override { Customize(); }

    void Customize();
    void FallPlate();
    void OnInteraction(rt::Collider& _collider) override;
    void Damage(Bullet& _bullet, rt::Vec3 _hitPoint) override;

protected:
    // Out of plates it has switched itself off and lets the runner by.
    bool BlocksAgain() const override { return !m_AttachedPlates.empty(); }

public:
    static void Reflect(rt::Fields<ObstacleGateLock>& f) {
        f.include<Obstacle>();
        f.field("m_Plates", &ObstacleGateLock::m_Plates);
        f.field("m_Gate", &ObstacleGateLock::m_Gate);
    }
};

}  // namespace Vantorel::RunnerGenerator

#pragma once
// A hexagon block with its health label; a hit sets the label easing to the new health.

#include "interactables/InteractableHealthIndicator.h"
#include "interactables/Obstacles/Obstacle.h"
#include "platform/render/MeshRenderer.h"

namespace Vantorel::RunnerGenerator {

class ObstacleHexagon : public Obstacle {
public:
    rt::Ref<UI::InteractableHealthIndicator> m_HealthIndicator;
    rt::Ref<rt::MeshRenderer> m_MeshRenderer;

    void Damage(Bullet& _bullet, rt::Vec3 _hitPoint) override;

    static void Reflect(rt::Fields<ObstacleHexagon>& f) {
        f.include<Obstacle>();
        f.field("m_HealthIndicator", &ObstacleHexagon::m_HealthIndicator);
        f.field("m_MeshRenderer", &ObstacleHexagon::m_MeshRenderer);
    }
};

}  // namespace Vantorel::RunnerGenerator

#pragma once
// An enemy figure: its pose (standing, aiming, dead) is its animator's "State", and its
// health bar is the renderer's "_Percent", remapped from health to the bar's material range.

#include <cstdint>

#include "core/EventParams.h"
#include "interactables/Obstacles/Obstacle.h"
#include "platform/animation/Animator.h"
#include "platform/render/Renderer.h"

namespace Vantorel::RunnerGenerator {

class ObstacleEnemy : public Obstacle {
public:
    enum class Type : std::int32_t { Standing = 0, Aiming = 1, Death = 2 };

    static constexpr const char* kStateParameter = "State";
    static constexpr const char* kBarProperty = "_Percent";
    // How far an aiming enemy turns towards the road.
    static constexpr float kAimingTurn = 60.0f;

    Type m_Type = Type::Standing;
    rt::Vec2 m_BarRemap{-2.0f, 3.0f};  // x: empty bar, y: full bar
    rt::Ref<rt::Animator> m_Animator;
    rt::Ref<rt::Renderer> m_Renderer;
    std::int32_t m_DecreaseValue = 0;

    void on_enabled() override;
    void on_disabled() override;
    void on_started() override;
    void on_frame() override;

    void OnInteraction(rt::Collider& _collider) override;
    void Damage(Bullet& _bullet, rt::Vec3 _hitPoint) override;
    void Break() override;

    void UpdateElements() {}
    void OnPropertyUpgraded(const std::string& /*_id*/, float /*_value*/) {}
    void OnLevelSetupEnd(const Managers::EventParams* /*_params*/) {}

    static void Reflect(rt::Fields<ObstacleEnemy>& f) {
        f.include<Obstacle>();
        f.field("m_Type", &ObstacleEnemy::m_Type);
        f.field("m_BarRemap", &ObstacleEnemy::m_BarRemap);
        f.field("m_Animator", &ObstacleEnemy::m_Animator);
        f.field("m_Renderer", &ObstacleEnemy::m_Renderer);
        f.field("m_DecreaseValue", &ObstacleEnemy::m_DecreaseValue);
    }

private:
    void SetBar(float _percent);
};

}  // namespace Vantorel::RunnerGenerator

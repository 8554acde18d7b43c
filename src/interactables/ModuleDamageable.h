#pragma once
// Health and breaking. Infinity never breaks (9999, hits only counted); Health spends the
// bullets' values; HitCount spends one per hit from a start that follows the gun's damage
// and fire-rate upgrades, so stronger guns meet sturdier pieces.

#include <cstdint>

#include "interactables/BaseInteractableModule.h"
#include "platform/feedback/FeedbackPlayer.h"

namespace Vantorel::Game {

class ModuleDamageable : public BaseInteractableModule {
public:
    enum class HealthType : std::int32_t { Infinity = 0, Health = 1, HitCount = 2 };
    friend constexpr rt::EnumBounds enum_bounds(HealthType) { return {0, 2}; }

    static constexpr float kInfiniteHealth = 9999.0f;
    static constexpr float kHealthCeiling = 99999.0f;

    HealthType m_HealhType = HealthType::Infinity;
    float m_MaxHealth = 100.0f;
    float m_MaxHitCount = 5.0f;
    rt::Ref<rt::FeedbackPlayer> m_DamageFeedbacks;
    rt::Ref<rt::FeedbackPlayer> m_BreakFeedbacks;
    float m_Health = 0.0f;
    std::int32_t m_DamageCount = 0;
    float m_HealthDecreaseValue = 1.0f;

    // Health is set when the module is created; a HitCount module needs the upgrades by then.
    void on_created() override { CalculateHealth(); }
    void OnDamageAction(float _damage) override { Damage(_damage); }

    void CalculateHealth();
    void Damage(float _damage);
    void Break();

    static void Reflect(rt::Fields<ModuleDamageable>& f) {
        f.include<BaseInteractableModule>();
        f.field("m_HealhType", &ModuleDamageable::m_HealhType);
        f.field("m_MaxHealth", &ModuleDamageable::m_MaxHealth);
        f.field("m_MaxHitCount", &ModuleDamageable::m_MaxHitCount);
        f.field("m_DamageFeedbacks", &ModuleDamageable::m_DamageFeedbacks);
        f.field("m_BreakFeedbacks", &ModuleDamageable::m_BreakFeedbacks);
    }
};

}  // namespace Vantorel::Game

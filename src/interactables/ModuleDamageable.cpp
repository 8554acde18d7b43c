/*
 * Gives a piece its starting health and breaks it when hits use that up. awake calls
 * CalculateHealth, each damage callback goes through Damage, and at zero Break passes the end on
 * to the piece.
 */
#include "interactables/ModuleDamageable.h"

#include <algorithm>
#include <string>

#include "core/Logger.h"
#include "data/Incremental/IncrementalManager.h"

namespace Vantorel::Game {

namespace {
// The current value of an upgrade; 0 (with the manager's own error) when it cannot be read.
float UpgradeValue(const std::string& _id) {
    IncrementalIdle::IncrementalManager* manager = IncrementalIdle::IncrementalManager::Instance();
    if (!manager) {
        Core::Logger::LogError("ModuleDamageable", "No incremental manager for " + _id);
        return 0.0f;
    }
    return manager->GetCurrentValue(_id).value_or(0.0f);
}
}  // namespace

void ModuleDamageable::CalculateHealth() {
    if (!m_UseModule) return;
    switch (m_HealhType) {
        case HealthType::Infinity:
            m_Health = kInfiniteHealth;
            break;
        case HealthType::Health:
            m_Health = m_MaxHealth;
            break;
        case HealthType::HitCount:
            // Upgrades of 2 and 3 with a hit count of 5 start at 30, which Damage spends one per
            // hit. An upgrade that cannot be read counts as 0, so health starts at 0 and the first
            // hit breaks the piece.
            m_Health = UpgradeValue("Damage") * UpgradeValue("FireRate") * m_MaxHitCount;
            m_HealthDecreaseValue = m_Health / m_MaxHitCount;
            break;
    }
}

void ModuleDamageable::Damage(float _damage) {
    if (!m_UseModule) return;
    // Hits count for every health type, Infinity included.
    ++m_DamageCount;
    switch (m_HealhType) {
        case HealthType::Health:
            // The clamp stops at zero: 10 health less 15 damage leaves 0, not -5.
            m_Health = std::clamp(m_Health - _damage, 0.0f, kHealthCeiling);
            break;
        case HealthType::HitCount:
            m_Health = std::clamp(m_Health - 1.0f, 0.0f, kHealthCeiling);
            break;
        case HealthType::Infinity:
            break;
    }
    if (rt::FeedbackPlayer* feedback = m_DamageFeedbacks.get()) feedback->play();
    if (m_Health <= 0.0f) Break();
}

void ModuleDamageable::Break() {
    // The piece turns Broken and loses its colliders before the break feedback starts.
    if (RunnerGenerator::Interactable* piece = interactable.get()) piece->Break();
    if (rt::FeedbackPlayer* feedback = m_BreakFeedbacks.get()) feedback->play();
}

}  // namespace Vantorel::Game

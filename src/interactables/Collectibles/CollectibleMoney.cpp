#include "interactables/Collectibles/CollectibleMoney.h"

#include <algorithm>
#include <cmath>

#include "core/Logger.h"
#include "data/Incremental/IncrementalManager.h"
#include "data/Local/PlayerData.h"

namespace Vantorel::RunnerGenerator {

void CollectibleMoney::start() {
    if (!m_isDynamicValue) return;
    auto* upgrades = IncrementalIdle::IncrementalManager::Instance();
    auto* money = upgrades ? upgrades->GetProperty("Money") : nullptr;
    Data::Local::PlayerData* player = Data::Local::PlayerData::Instance();
    // A level past the table reads its last step.
    const IncrementalIdle::IncrementalValue* step =
        money && player ? money->GetValue(player->m_Data->m_CurrentLevelIndex) : nullptr;
    if (!step) {
        Core::Logger::LogWarning(
            "CollectibleMoney",
            "No \"Money\" value for this level; the coin keeps " + std::to_string(m_Money));
        return;
    }
    constexpr float kLimit = 2147483520.0f;  // the largest float below 2^31
    const float value = std::isnan(step->m_Value) ? 0.0f : step->m_Value;
    m_Money = static_cast<std::int32_t>(std::clamp(value, -kLimit, kLimit));
}

void CollectibleMoney::OnInteraction(rt::Collider& _collider) {
    Interactable::OnInteraction(_collider);
    if (Data::Local::PlayerData* player = Data::Local::PlayerData::Instance())
        player->IncreaseInGameCoin(m_Money, "interacted_collectible", m_MoneyUIEffectActive,
                                   rt::Ref<rt::Object>(&object()));
}

}  // namespace Vantorel::RunnerGenerator

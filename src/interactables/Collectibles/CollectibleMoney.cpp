/*
 * Sets a coin's amount at start and pays it out on interaction. on_started replaces m_Money only
 * for a dynamic coin whose level has a "Money" value; otherwise the amount set on the piece stays.
 */
#include "interactables/Collectibles/CollectibleMoney.h"

#include <algorithm>

#include "core/Logger.h"
#include "core/Utilities/Utilities.h"
#include "data/Incremental/IncrementalManager.h"
#include "data/Local/PlayerData.h"

namespace Vantorel::RunnerGenerator {

void CollectibleMoney::on_started() {
    if (!m_isDynamicValue) return;
    auto* upgrades = IncrementalIdle::IncrementalManager::Instance();
    const IncrementalIdle::IncrementalValue* step =
        upgrades ? upgrades->LevelValue("Money") : nullptr;
    if (!step) {
        Core::Logger::LogWarning(
            "CollectibleMoney",
            "No \"Money\" value for this level; the coin keeps " + std::to_string(m_Money));
        return;
    }
    // Clamping in 64 bits keeps the narrowing cast in range: a value of 3000000000 becomes
    // 2147483520.
    constexpr std::int64_t kLimit = 2147483520;  // the largest float below 2^31
    m_Money = static_cast<std::int32_t>(
        std::clamp(Core::Utilities::Utilities::Truncate(step->m_Value), -kLimit, kLimit));
}

void CollectibleMoney::OnInteraction(rt::Collider& _collider) {
    // On a repeated touch the base returns early, but only from itself, so the payment below still
    // runs.
    Interactable::OnInteraction(_collider);
    if (Data::Local::PlayerData* player = Data::Local::PlayerData::Instance())
        player->IncreaseInGameCoin(m_Money, "interacted_collectible", m_MoneyUIEffectActive,
                                   rt::Ref<rt::Object>(&object()));
}

}  // namespace Vantorel::RunnerGenerator

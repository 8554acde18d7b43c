#pragma once
// A coin: each interaction that reaches it pays its coins into the level's wallet. A dynamic
// coin takes its amount from the "Money" upgrade at the current level.

#include <cstdint>

#include "interactables/Collectibles/Collectible.h"

namespace Vantorel::RunnerGenerator {

class CollectibleMoney : public Collectible {
public:
    bool m_isDynamicValue = true;
    std::int32_t m_Money = 100;
    bool m_MoneyUIEffectActive = true;

    void on_started() override;
    void OnInteraction(rt::Collider& _collider) override;

    static void Reflect(rt::Fields<CollectibleMoney>& f) {
        f.include<Collectible>();
        f.field("m_isDynamicValue", &CollectibleMoney::m_isDynamicValue);
        f.field("m_Money", &CollectibleMoney::m_Money);
        f.field("m_MoneyUIEffectActive", &CollectibleMoney::m_MoneyUIEffectActive);
    }
};

}  // namespace Vantorel::RunnerGenerator

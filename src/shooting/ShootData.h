#pragma once
// The gun's shot data: one record owned by the controller and changed in place by everyone
// who holds the controller (gates, evolve blocks, the grinder, the upgrades). Never copied.

#include <cstdint>

#include "platform/Runtime.h"

namespace Vantorel::RunnerGenerator {

class ShootData {
public:
    static constexpr float kMaxFireRate = 2.8f;

    float m_Damage = 1.0f;
    float m_FireRate = 1.0f;  // speed of the firing animation; every raise stops at the cap
    float m_Range = 10.0f;
    float m_Year = 1.0f;
    std::int32_t m_Spread = 1;  // bullets per shot, 1 to 3

    void IncreaseDamage(float value);
    void DecreaseDamage(float value);
    void SetDamage(float value);
    void IncreaseFireRate(float value);
    void DecreaseFireRate(float value);
    // No lower bound: 0 stops the gun.
    void SetFireRate(float value);
    void IncreaseRange(float value);
    void DecreaseRange(float value);
    void SetRange(float value);
    void IncreaseYear(float value);
    void DecreaseYear(float value);
    void SetYear(float value);
    void IncreaseSpread(int value);
    void DecreaseSpread(int value);
    void SetSpread(int value);

    static void Reflect(rt::Fields<ShootData>& f) {
        f.field("m_Damage", &ShootData::m_Damage);
        f.field("m_FireRate", &ShootData::m_FireRate);
        f.field("m_Range", &ShootData::m_Range);
        f.field("m_Year", &ShootData::m_Year);
        f.field("m_Spread", &ShootData::m_Spread);
    }
};

}  // namespace Vantorel::RunnerGenerator

/*
 * Changes the shot data within limits that differ by field and direction. Damage, range and year
 * are clamped on decreases only, while their increases and sets store the plain result. Fire rate
 * is capped on increases and sets, and spread is kept within 1 to 3 by all of its methods.
 */
#include "shooting/ShootData.h"

#include <algorithm>

namespace Vantorel::RunnerGenerator {

namespace {

constexpr float kMax = 99999.0f;

}  // namespace

void ShootData::IncreaseDamage(float value) {
    m_Damage += value;
}
void ShootData::DecreaseDamage(float value) {
    m_Damage = std::clamp(m_Damage - value, 0.0f, kMax);
}
void ShootData::SetDamage(float value) {
    m_Damage = value;
}
void ShootData::IncreaseFireRate(float value) {
    m_FireRate = std::min(m_FireRate + value, kMaxFireRate);
}
// The floor keeps a decrease from stopping the gun: 0.3 less 0.25 gives 0.05, which is raised to
// 0.1.
void ShootData::DecreaseFireRate(float value) {
    m_FireRate = std::clamp(m_FireRate - value, 0.1f, kMax);
}
void ShootData::SetFireRate(float value) {
    m_FireRate = std::min(value, kMaxFireRate);
}
void ShootData::IncreaseRange(float value) {
    m_Range += value;
}
void ShootData::DecreaseRange(float value) {
    m_Range = std::clamp(m_Range - value, 1.0f, kMax);
}
void ShootData::SetRange(float value) {
    m_Range = value;
}
void ShootData::IncreaseYear(float value) {
    m_Year += value;
}
void ShootData::DecreaseYear(float value) {
    m_Year = std::clamp(m_Year - value, 1.0f, kMax);
}
void ShootData::SetYear(float value) {
    m_Year = value;
}
// A large step ends at the limit: 2 plus 5 gives 3.
void ShootData::IncreaseSpread(int value) {
    m_Spread = std::clamp(m_Spread + value, 1, 3);
}
void ShootData::DecreaseSpread(int value) {
    m_Spread = std::clamp(m_Spread - value, 1, 3);
}
void ShootData::SetSpread(int value) {
    m_Spread = std::clamp(value, 1, 3);
}

}  // namespace Vantorel::RunnerGenerator

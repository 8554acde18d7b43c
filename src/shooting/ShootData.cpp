#include "shooting/ShootData.h"

#include <algorithm>

namespace Vantorel::RunnerGenerator {

namespace {

// lo below lo, else the smaller of x and hi.
float Clamp(float x, float lo, float hi) {
    return x < lo ? lo : std::min(x, hi);
}
int Clamp(int x, int lo, int hi) {
    return x < lo ? lo : std::min(x, hi);
}

constexpr float kMax = 99999.0f;

}  // namespace

void ShootData::IncreaseDamage(float value) {
    m_Damage += value;
}
void ShootData::DecreaseDamage(float value) {
    m_Damage = Clamp(m_Damage - value, 0.0f, kMax);
}
void ShootData::SetDamage(float value) {
    m_Damage = value;
}
void ShootData::IncreaseFireRate(float value) {
    m_FireRate = std::min(m_FireRate + value, kMaxFireRate);
}
void ShootData::DecreaseFireRate(float value) {
    m_FireRate = Clamp(m_FireRate - value, 0.1f, kMax);
}
void ShootData::SetFireRate(float value) {
    m_FireRate = std::min(value, kMaxFireRate);
}
void ShootData::IncreaseRange(float value) {
    m_Range += value;
}
void ShootData::DecreaseRange(float value) {
    m_Range = Clamp(m_Range - value, 1.0f, kMax);
}
void ShootData::SetRange(float value) {
    m_Range = value;
}
void ShootData::IncreaseYear(float value) {
    m_Year += value;
}
void ShootData::DecreaseYear(float value) {
    m_Year = Clamp(m_Year - value, 1.0f, kMax);
}
void ShootData::SetYear(float value) {
    m_Year = value;
}
void ShootData::IncreaseSpread(int value) {
    m_Spread = Clamp(m_Spread + value, 1, 3);
}
void ShootData::DecreaseSpread(int value) {
    m_Spread = Clamp(m_Spread - value, 1, 3);
}
void ShootData::SetSpread(int value) {
    m_Spread = Clamp(value, 1, 3);
}

}  // namespace Vantorel::RunnerGenerator

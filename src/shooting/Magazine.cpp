/*
 * Hands out projectiles in turn or by index, and raises the damage of all of them at once.
 */
#include "shooting/Magazine.h"

namespace Vantorel::RunnerGenerator {

Projectile* Magazine::GetNextProjectile() {
    if (m_Projectiles.empty()) return nullptr;
    // The index is left one past the entry handed out, so it is wrapped here before use: with
    // three entries it runs 0, 1, 2, then 3 becomes 0. This also covers a list that has shrunk.
    if (m_CurrentBulletIndex < 0 || m_CurrentBulletIndex >= GetBulletCount())
        m_CurrentBulletIndex = 0;
    Projectile* projectile = m_Projectiles[static_cast<size_t>(m_CurrentBulletIndex)].get();
    ++m_CurrentBulletIndex;
    return projectile;
}

Projectile* Magazine::GetProjectile(int index) {
    if (index < 0 || index >= GetBulletCount()) return nullptr;
    return m_Projectiles[static_cast<size_t>(index)].get();
}

void Magazine::IncreaseDamageAllProjectiles(float damage) {
    for (const rt::Ref<Projectile>& entry : m_Projectiles)
        if (Projectile* projectile = entry.get()) projectile->m_Damage += damage;
}

}  // namespace Vantorel::RunnerGenerator

#pragma once
// A cyclic magazine of projectiles; the shooting itself does not use it.

#include <cstdint>
#include <vector>

#include "platform/Runtime.h"

namespace Vantorel::RunnerGenerator {

class Projectile : public rt::Component {
public:
    float m_Damage = 1.0f;

    static void Reflect(rt::Fields<Projectile>& f) { f.field("m_Damage", &Projectile::m_Damage); }
};

class Magazine : public rt::Component {
public:
    std::vector<rt::Ref<Projectile>> m_Projectiles;
    bool m_UseBulletDamage = false;
    std::int32_t m_CurrentBulletIndex = 0;

    // The next entry, starting again at the first after the last; none when empty or gone.
    Projectile* GetNextProjectile();
    Projectile* GetProjectile(int index);
    int GetBulletCount() const { return static_cast<int>(m_Projectiles.size()); }
    void IncreaseDamageAllProjectiles(float damage);

    static void Reflect(rt::Fields<Magazine>& f) {
        f.field("m_Projectiles", &Magazine::m_Projectiles);
        f.field("m_UseBulletDamage", &Magazine::m_UseBulletDamage);
        f.field("m_CurrentBulletIndex", &Magazine::m_CurrentBulletIndex);
    }
};

}  // namespace Vantorel::RunnerGenerator

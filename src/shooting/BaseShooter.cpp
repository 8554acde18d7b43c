/*
 * Links one weapon form to the gun found among its parents. Each frame the gun's fire rate goes to
 * the animator, and the gun's damage becomes the bullet value at the first shot. Shoot then takes
 * bullets from the gun's pool, gives them value, colour and pose, and pushes them forward.
 */
#include "shooting/BaseShooter.h"

#include "core/Logger.h"
#include "shooting/Bullet.h"
#include "shooting/RunnerShooterController.h"

namespace Vantorel::RunnerGenerator {

void BaseShooter::Reflect(rt::Fields<BaseShooter>& f) {
    f.field("m_BulletSpeed", &BaseShooter::m_BulletSpeed);
    f.field("m_BulletPoolIndex", &BaseShooter::m_BulletPoolIndex);
    f.field("m_BulletValue", &BaseShooter::m_BulletValue);
    f.field("m_WeaponAnimator", &BaseShooter::m_WeaponAnimator);
    f.field("m_Icon", &BaseShooter::m_Icon);
    f.field("m_Spreads", &BaseShooter::m_Spreads);
}

void BaseShooter::on_started() {
    Setup();
}

void BaseShooter::on_frame() {
    SyncAnimationSpeed();
}

void BaseShooter::Setup() {
    runnerShooterController.reset(object().get_component_in_parent<RunnerShooterController>());
}

void BaseShooter::SyncAnimationSpeed() {
    RunnerShooterController* gun = runnerShooterController.get();
    if (!gun) return;
    // A rate of zero while the gun may not fire holds the firing animation still, and with it the
    // shot events.
    const float rate = gun->CanFire() ? gun->m_ShootData.m_FireRate : 0.0f;
    if (rt::Animator* animator = m_WeaponAnimator.get())
        animator->set_float(kFireRateParameter, rate);
}

void BaseShooter::Shoot(ShootData& shootData) {
    RunnerShooterController* gun = runnerShooterController.get();
    // Damage is copied once per form; later changes to the gun's m_Damage do not reach
    // m_BulletValue through this method.
    if (!firstShoot) {
        if (gun) m_BulletValue = gun->m_ShootData.m_Damage;
        firstShoot = true;
    }
    Managers::Pooler* pooler = gun ? gun->m_BulletPooler.get() : nullptr;
    const int spread = shootData.m_Spread;
    if (spread < 1 || spread > static_cast<int>(m_Spreads.size())) {
        Core::Logger::LogError("BaseShooter", "Spread Point Not Found");
        return;
    }
    const Spread& layout = m_Spreads[static_cast<size_t>(spread - 1)];
    for (int i = 0; i < spread; ++i) {
        const rt::Object* point = i < static_cast<int>(layout.m_Points.size())
                                      ? layout.m_Points[static_cast<size_t>(i)].get()
                                      : nullptr;
        // A missing point costs only its own bullet, whereas an exhausted pool ends the whole
        // volley.
        if (!point) {
            Core::Logger::LogError("BaseShooter", "Spread Point Not Found");
            continue;
        }
        rt::Object* pooled = pooler ? pooler->GetPooledObject(m_BulletPoolIndex) : nullptr;
        if (!pooled) return;
        Bullet* bullet = pooled->get_component<Bullet>();
        if (bullet) {
            bullet->m_Value = m_BulletValue;
            bullet->CheckColor();
        }
        pooled->transform().set_position(point->transform().position());
        pooled->transform().set_rotation(point->transform().rotation());
        // The force follows the bullet's forward axis, so the rotation must be set first.
        if (rt::Rigidbody* rb = pooled->get_component<rt::Rigidbody>())
            rb->add_force(pooled->transform().forward() * m_BulletSpeed,
                          rt::ForceMode::ContinuousForce);
    }
}

}  // namespace Vantorel::RunnerGenerator

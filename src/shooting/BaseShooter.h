#pragma once
// A weapon form of the gun: drives its firing animation's speed from the fire rate and, when
// the animation's shot event arrives through the controller, spawns one to three bullets from
// the bullet pool at the layout's muzzle points.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Runtime.h"
#include "platform/animation/Animator.h"
#include "shooting/ShootData.h"

namespace Vantorel::RunnerGenerator {

class RunnerShooterController;

class BaseShooter : public rt::Component {
public:
    // One muzzle layout; the layout for spread k holds at least k points.
    struct Spread {
        std::vector<rt::Ref<rt::Object>> m_Points;

        static void Reflect(rt::Fields<Spread>& f) { f.field("m_Points", &Spread::m_Points); }
    };

    // The animator parameter the firing animation takes as its speed.
    static constexpr const char* kFireRateParameter = "FireRate";

    float m_BulletSpeed = 1000.0f;
    std::int32_t m_BulletPoolIndex = 0;
    float m_BulletValue = 0.0f;
    rt::Ref<rt::Animator> m_WeaponAnimator;
    std::string m_Icon;             // the form's icon, by name, for the weapon slider
    std::vector<Spread> m_Spreads;  // entry k - 1 serves spread k

    rt::Ref<RunnerShooterController> runnerShooterController;
    bool firstShoot = false;

    void on_enabled() override {}
    void on_disabled() override {}
    void on_started() override;
    void on_frame() override;
    virtual void Setup();
    virtual void SyncAnimationSpeed();
    virtual void Shoot(ShootData& shootData);

    static void Reflect(rt::Fields<BaseShooter>& f);
};

}  // namespace Vantorel::RunnerGenerator

#pragma once
// The gun's projectile. Pooled: the shooter hands it a value and a push; every physics step
// it looks ahead with a sphere cast along its velocity and gives itself to the first
// damageable it meets, and it is put away once it has flown the gun's range. It never puts
// itself away on a hit: the damageable decides.

#include <cstdint>

#include "platform/Runtime.h"
#include "screws/ScrewColorPreset.h"

namespace Vantorel::RunnerGenerator {

class RunnerShooterController;

class Bullet : public rt::Component {
public:
    rt::Ref<rt::Object> impactParticle;  // a template, cloned at each hit off the range wall
    rt::Ref<rt::Object> muzzleParticle;  // a template, cloned at the first start
    float colliderRadius = 1.0f;         // cast radius without a sphere collider
    float collideOffset = 0.15f;         // a hitting bullet stops this far off the surface
    std::uint32_t m_ImpactLayers = 0;
    float m_Value = 0.0f;
    rt::Ref<rt::MeshRenderer> m_MeshRenderer;
    rt::Ref<Data::ScrewColorPreset> m_Preset;
    rt::Ref<rt::TrailRenderer> m_Trail;

    // Run-time.
    rt::Ref<rt::Rigidbody> m_Rb;
    rt::Ref<rt::SphereCollider> m_Collider;
    float m_Radius = 1.0f;
    rt::Ref<RunnerShooterController> m_RunnerShooterController;
    float m_DistanceTravelled = 0.0f;
    int m_RangeWallLayer = -1;  // looked up once, not at every hit

    // Life of the clones of the two effects, in seconds.
    static constexpr float kMuzzleLife = 1.5f;
    static constexpr float kImpactLife = 3.5f;

    void on_created() override;
    void on_enabled() override;
    void on_started() override;
    void on_physics_step() override;

    // Colours the body and the trail by m_Value through the preset's bands.
    void CheckColor();
    void Deactive();
    // Drops under gravity, then is put away after the delay.
    void FallAndDeactive(float deactiveDelay);

    static void Reflect(rt::Fields<Bullet>& f);
};

}  // namespace Vantorel::RunnerGenerator

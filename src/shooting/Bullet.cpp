/*
 * Flies a pooled bullet by sweeping a sphere over the path of each physics step and passing hits
 * to the IDamageable found on the struck object or its parents. Enabling resets the state of one
 * flight, while the start call sets up the muzzle effect and the sweep radius once. A flight ends
 * when the damageable puts the bullet away or when the travelled distance reaches the gun's range.
 * Ending it only deactivates the object, so the pool can hand it out again.
 */
#include "shooting/Bullet.h"

#include <algorithm>
#include <cmath>

#include "core/Utilities/Utilities.h"
#include "flow/LevelManager.h"
#include "interactables/IDamageable.h"
#include "runner/Runner.h"
#include "shooting/RangeWall.h"
#include "shooting/RunnerShooterController.h"

namespace Vantorel::RunnerGenerator {

namespace {

// Below this length a vector is treated as having no direction, which avoids dividing by almost
// zero.
constexpr float kStill = 1e-5f;

// Absolute values make mirrored, negative scales count by size: a scale of (1, -2, 1) gives 2.
float LargestScale(const rt::Transform& _transform) {
    const rt::Vec3 s = _transform.lossy_scale();
    return std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
}

}  // namespace

void Bullet::Reflect(rt::Fields<Bullet>& f) {
    f.field("impactParticle", &Bullet::impactParticle);
    f.field("muzzleParticle", &Bullet::muzzleParticle);
    f.field("colliderRadius", &Bullet::colliderRadius);
    f.field("collideOffset", &Bullet::collideOffset);
    f.field("m_ImpactLayers", &Bullet::m_ImpactLayers);
    f.field("m_Value", &Bullet::m_Value);
    f.field("m_MeshRenderer", &Bullet::m_MeshRenderer);
    f.field("m_Preset", &Bullet::m_Preset);
    f.field("m_Trail", &Bullet::m_Trail);
    f.method("CheckColor", &Bullet::CheckColor);
    f.method("Deactive", &Bullet::Deactive);
    f.method("FallAndDeactive", &Bullet::FallAndDeactive);
}

void Bullet::on_created() {
    m_RangeWallLayer = rt::layer_from_name(RangeWall::kLayerName);
}

void Bullet::on_enabled() {
    // A pool filled before the level named its runner finds the gun on the first hand-out.
    if (!m_RunnerShooterController) m_RunnerShooterController.reset(Runner::FindShooter());
    // Pooled bullets come back with the last flight's distance, and possibly with gravity still on
    // after FallAndDeactive, so both are cleared on each enable.
    m_DistanceTravelled = 0.0f;
    m_Rb.reset(get_component<rt::Rigidbody>());
    if (rt::Rigidbody* rb = m_Rb.get()) rb->set_use_gravity(false);
}

void Bullet::on_started() {
    if (rt::Object* muzzle = muzzleParticle.get()) {
        rt::Engine& engine = rt::Engine::current();
        rt::Object* clone =
            engine.instantiate(*muzzle, transform().position(), transform().rotation());
        muzzleParticle.reset(clone);
        engine.destroy(clone, kMuzzleLife);
    }
    m_Collider.reset(get_component<rt::SphereCollider>());
    // Measured once, so later scaling does not change the sweep. A collider radius of 0.1 at a
    // largest scale of 2 gives 0.2; without a sphere collider, colliderRadius is used unscaled.
    if (rt::SphereCollider* sphere = m_Collider.get())
        m_Radius = sphere->radius() * LargestScale(transform());
    else
        m_Radius = colliderRadius;
}

void Bullet::on_physics_step() {
    rt::Rigidbody* rb = m_Rb.get();
    if (!rb) return;
    const float dt = rt::Time::fixed_delta_time();
    rt::PhysicsWorld& world = rt::Engine::current().physics();
    const rt::Vec3 velocity = rb->velocity();
    const float speed = velocity.length();
    if (speed > kStill) transform().set_rotation(rt::Quat::look_rotation(velocity / speed));

    rt::Vec3 heading = velocity;
    // Gravity bends only the direction of the sweep; its length still comes from the current
    // speed.
    if (rb->use_gravity()) heading = heading + world.gravity() * dt;
    const float headingLength = heading.length();
    const rt::Vec3 direction = headingLength > kStill ? heading / headingLength : rt::Vec3{};
    // At speed 20 and a 0.02 s step the sweep covers 0.4 units, so thin targets between two
    // positions are still found.
    const float distance = speed * dt;

    // A stopped bullet casts nothing: it would find what it stopped on again every step.
    if (distance > 0.0f && headingLength > kStill) {
        rt::QueryFilter filter;
        filter.layer_mask = m_ImpactLayers;
        // The sweep starts inside the bullet's own collider, which must not count as a hit.
        filter.ignore = m_Collider.get();
        rt::CastHit hit;
        if (world.sphere_cast(transform().position(), m_Radius, direction, hit, distance, filter)) {
            // The bullet is stopped and set on the surface before Damage runs, so the damageable
            // receives it at its resting place.
            rb->set_velocity(rt::Vec3{});
            transform().set_position(hit.point + hit.normal * collideOffset);
            rt::Object& hitObject = hit.object();
            if (IDamageable* damageable = hitObject.get_component_in_parent<IDamageable>()) {
                // The range wall gets its Damage call like any other target, but no impact effect.
                if (hitObject.layer() != m_RangeWallLayer) {
                    if (rt::Object* impact = impactParticle.get()) {
                        rt::Engine& engine = rt::Engine::current();
                        rt::Object* clone =
                            engine.instantiate(*impact, transform().position(),
                                               rt::Quat::from_to(rt::Vec3::up(), hit.normal));
                        engine.destroy(clone, kImpactLife);
                    }
                }
                damageable->Damage(*this, hit.point);
                // The damageable may have put the bullet away already.
                if (!is_live()) return;
            }
        }
    }

    // Sums speed times step, so a curved path counts by its length and not by the straight
    // distance from the muzzle.
    m_DistanceTravelled += distance;
    RunnerShooterController* gun = m_RunnerShooterController.get();
    if (!gun) return;
    const rt::Object* wall = gun->m_RangeWall.get();
    // Read anew each step, so moving the wall also changes the range of bullets already in flight.
    // With the wall at local z 12 and 0.4 units per step, a bullet lasts about 30 steps.
    const float range = wall ? wall->transform().local_position().z : gun->m_ShootData.m_Range;
    if (m_DistanceTravelled >= range) Deactive();
}

void Bullet::CheckColor() {
    const std::optional<rt::Color> color =
        Data::ApplyBandColor(m_MeshRenderer.get(), m_Preset.get(), m_Value);
    if (!color) return;
    if (rt::TrailRenderer* trail = m_Trail.get()) {
        trail->start_color = *color;
        trail->end_color = rt::Color{color->r / 255.0f, color->g / 255.0f, color->b / 255.0f, 0.0f};
    }
}

void Bullet::Deactive() {
    object().set_active(false);
}

// The delay runs from this call, and the bullet falls during it. Gravity is switched off again
// before the object is deactivated.
void Bullet::FallAndDeactive(float deactiveDelay) {
    if (rt::Rigidbody* rb = m_Rb.get()) rb->set_use_gravity(true);
    rt::Ref<Bullet> self(this);
    Core::Utilities::Utilities::DelayedCall(deactiveDelay, [self] {
        Bullet* bullet = self.get();
        if (!bullet) return;
        if (rt::Rigidbody* rb = bullet->m_Rb.get()) rb->set_use_gravity(false);
        bullet->object().set_active(false);
    });
}

}  // namespace Vantorel::RunnerGenerator

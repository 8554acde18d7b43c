/*
 * Turns shots at a grinder into parked bounce bullets and holds the gun's fire between two
 * triggers. The bouncer lists each parked bullet in the shared GrinderArea, and the start trigger
 * walks that list to set them counting. The gun's fire rate waits in the runner's
 * m_CurrentFireRate until the end trigger puts it back, so the start trigger has to be passed
 * first. The end trigger also adds the area's grind value to the gun's bullet values.
 */
#include "screws/Grinder.h"

#include "core/EventManager.h"
#include "core/Events.h"
#include "core/Utilities/Utilities.h"
#include "runner/Runner.h"
#include "shooting/BounceBullet.h"
#include "shooting/Bullet.h"
#include "shooting/RunnerShooterController.h"

namespace Vantorel::Game {

using RunnerGenerator::BounceBullet;
using RunnerGenerator::Runner;
using RunnerGenerator::RunnerShooterController;

namespace {

constexpr const char* kRunnerTag = "Runner";

void DisableOwnBox(rt::Component& _self) {
    if (rt::BoxCollider* box = _self.get_component<rt::BoxCollider>()) box->set_enabled(false);
}

void SetActive(const rt::Ref<rt::Object>& _object, bool _active) {
    if (rt::Object* o = _object.get()) o->set_active(_active);
}

void Raise(const char* _event) {
    if (Managers::EventManager::Instance()) Managers::EventManager::TriggerEvent(_event);
}

}  // namespace

RunnerGenerator::Runner* RunnerAbove(const rt::Collider& _collider) {
    return _collider.object().get_component_in_parent<Runner>();
}

void GrinderBulletBouncer::Reflect(rt::Fields<GrinderBulletBouncer>& f) {
    f.include<RunnerGenerator::Interactable>();
    f.field("m_BounceBulletPool", &GrinderBulletBouncer::m_BounceBulletPool);
    f.field("m_BulletTargets", &GrinderBulletBouncer::m_BulletTargets);
    f.field("m_GrinderArea", &GrinderBulletBouncer::m_GrinderArea);
}

void GrinderBulletBouncer::OnInteraction(rt::Collider& _collider) {
    Interactable::OnInteraction(_collider);
    DisableOwnBox(*this);
}

void GrinderBulletBouncer::Damage(RunnerGenerator::Bullet& _bullet, rt::Vec3) {
    // Value and position are copied before the bullet is put away, so nothing below reads a
    // deactivated bullet.
    const float value = _bullet.m_Value;
    const rt::Vec3 at = _bullet.transform().position();
    _bullet.Deactive();
    // The bullet is already gone here, so a bouncer with full slots still stops shots. With three
    // slots, hits at counts 0, 1 and 2 park a bullet and later ones end on this line.
    if (hitCount >= static_cast<int>(m_BulletTargets.size())) return;
    rt::Object* slot = m_BulletTargets[static_cast<size_t>(hitCount)].get();
    Managers::Pooler* pool = m_BounceBulletPool.get();
    rt::Object* spawned = pool ? pool->GetPooledObject(0) : nullptr;
    BounceBullet* bounce = spawned ? spawned->get_component<BounceBullet>() : nullptr;
    if (!bounce || !slot) return;
    GrinderArea* area = m_GrinderArea.get();
    bounce->m_Value = value;
    bounce->CheckColor();
    bounce->UpdateText();
    spawned->transform().set_position(at);
    bounce->CheckTargetValue(area ? area->m_GrindValue : 0.0f);
    spawned->set_parent(slot, true);
    bounce->GoToTarget(0.0f);
    bounce->whichLayer = hitCount;
    if (rt::FeedbackPlayer* feedback = bounce->m_BounceFeedbacks.get()) feedback->play();
    if (area) area->m_BounceBullets.emplace_back(bounce);
    // Advances only once a bullet is parked, so a hit that got nothing from the pool leaves its
    // slot to the next hit.
    ++hitCount;
}

void GrinderBulletProtector::Reflect(rt::Fields<GrinderBulletProtector>& f) {
    f.include<RunnerGenerator::Interactable>();
    f.field("m_GrinderArea", &GrinderBulletProtector::m_GrinderArea);
}

void GrinderBulletProtector::OnInteraction(rt::Collider& _collider) {
    Interactable::OnInteraction(_collider);
    DisableOwnBox(*this);
}

void GrinderBulletProtector::Damage(RunnerGenerator::Bullet& _bullet, rt::Vec3) {
    _bullet.Deactive();
}

// Copied once, so a later change to the area's value does not arrive here. Without an area the
// authored value stays.
void GrinderBulletEnd::on_started() {
    if (GrinderArea* area = m_GrinderArea.get()) m_GrindValue = area->m_GrindValue;
}

void GrinderStartTrigger::on_trigger_enter(rt::Collider& _other) {
    // The tag is tested before the box is switched off; otherwise some other collider could use up
    // the trigger before the runner arrives.
    if (!_other.object().compare_tag(kRunnerTag)) return;
    DisableOwnBox(*this);
    Runner* runner = RunnerAbove(_other);
    if (!runner) return;
    RunnerShooterController* gun = runner->GetShooter();
    if (gun) {
        // The rate must be saved before it is set to 0, because the end trigger restores it from
        // this field.
        runner->m_CurrentFireRate = gun->m_ShootData.m_FireRate;
        gun->m_ShootData.SetFireRate(0.0f);
        SetActive(gun->m_BackBulletsHolder, false);
    }
    if (GrinderArea* area = m_GrinderArea.get())
        for (const rt::Ref<BounceBullet>& bounce : area->m_BounceBullets)
            if (BounceBullet* b = bounce.get()) b->StartValueCalculating();
    Raise(Events::SimulationEnter);
    // The parked bullets travel on with the runner toward the grinder's end.
    rt::Ref<rt::Object> targets = m_Targets;
    // The delayed call holds references instead of raw pointers and resolves them when it runs,
    // since either object may be gone a second later.
    rt::Ref<rt::Object> movement = runner->m_MovementContainer;
    Core::Utilities::Utilities::DelayedCall(kFollowDelay, [targets, movement] {
        rt::Object* t = targets.get();
        rt::Object* m = movement.get();
        if (t && m) t->set_parent(m, true);
    });
}

void GrinderEndTrigger::on_trigger_enter(rt::Collider& _other) {
    if (!_other.object().compare_tag(kRunnerTag)) return;
    DisableOwnBox(*this);
    Runner* runner = RunnerAbove(_other);
    if (!runner) return;
    RunnerShooterController* gun = runner->GetShooter();
    // A missing area counts as 0 and leaves the values unchanged. With a grind value of 1, bullet
    // values of 2 and 5 become 3 and 6.
    const float grind = m_GrinderArea ? m_GrinderArea->m_GrindValue : 0.0f;
    if (gun)
        for (float& value : gun->m_BulletValues) value += grind;
    Raise(Events::SimulationExit);
    if (gun) {
        gun->m_ShootData.SetFireRate(runner->m_CurrentFireRate);
        SetActive(gun->m_BackBulletsHolder, true);
    }
    rt::Ref<rt::Object> targets = m_Targets;
    Core::Utilities::Utilities::DelayedCall(kHideDelay, [targets] { SetActive(targets, false); });
}

}  // namespace Vantorel::Game

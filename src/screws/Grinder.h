#pragma once
// The grinder: bullets shot at its bouncer become bounce bullets parked on slots; while the
// runner passes between its start and end triggers the gun is silent, the runner slows and is
// centred ("SimulationEnter" / "SimulationExit"), the parked bullets count up by the grind
// value, and at the end every entry of the gun's bullet-value sequence rises by it.

#include <vector>

#include "core/Pooler.h"
#include "interactables/Interactable.h"
#include "platform/Runtime.h"

namespace Vantorel::RunnerGenerator {
class BounceBullet;
class Runner;
}  // namespace Vantorel::RunnerGenerator

namespace Vantorel::Game {

class GrinderArea : public rt::Component {
public:
    float m_GrindValue = 1.0f;
    // Run-time: bounce bullets parked so far.
    std::vector<rt::Ref<RunnerGenerator::BounceBullet>> m_BounceBullets;

    static void Reflect(rt::Fields<GrinderArea>& f) {
        f.field("m_GrindValue", &GrinderArea::m_GrindValue);
    }
};

// Turns each bullet that hits it into a bounce bullet on the next free slot.
class GrinderBulletBouncer : public RunnerGenerator::Interactable {
public:
    rt::Ref<Managers::Pooler> m_BounceBulletPool;
    std::vector<rt::Ref<rt::Object>> m_BulletTargets;
    rt::Ref<GrinderArea> m_GrinderArea;
    int hitCount = 0;  // run-time: slots filled

    void OnInteraction(rt::Collider& _collider) override;
    void Damage(RunnerGenerator::Bullet& _bullet, rt::Vec3 _hitPoint) override;

    static void Reflect(rt::Fields<GrinderBulletBouncer>& f);
};

// Absorbs the shots that would pass beside the bouncer.
class GrinderBulletProtector : public RunnerGenerator::Interactable {
public:
    rt::Ref<GrinderArea> m_GrinderArea;

    void OnInteraction(rt::Collider& _collider) override;
    void Damage(RunnerGenerator::Bullet& _bullet, rt::Vec3 _hitPoint) override;

    static void Reflect(rt::Fields<GrinderBulletProtector>& f);
};

// The grinder's end, tagged "GrinderBulletEnd": bounce bullets passing it take its value.
class GrinderBulletEnd : public rt::Component {
public:
    float m_GrindValue = 0.0f;  // copied from its grinder when it first starts
    rt::Ref<GrinderArea> m_GrinderArea;

    void on_started() override;

    static void Reflect(rt::Fields<GrinderBulletEnd>& f) {
        f.field("m_GrindValue", &GrinderBulletEnd::m_GrindValue);
        f.field("m_GrinderArea", &GrinderBulletEnd::m_GrinderArea);
    }
};

class GrinderStartTrigger : public rt::Component {
public:
    static constexpr float kFollowDelay = 1.0f;

    rt::Ref<rt::Object> m_Targets;  // the holder of the parking slots
    rt::Ref<GrinderArea> m_GrinderArea;

    void on_trigger_enter(rt::Collider& _other) override;

    static void Reflect(rt::Fields<GrinderStartTrigger>& f) {
        f.field("m_Targets", &GrinderStartTrigger::m_Targets);
        f.field("m_GrinderArea", &GrinderStartTrigger::m_GrinderArea);
    }
};

class GrinderEndTrigger : public rt::Component {
public:
    static constexpr float kHideDelay = 1.0f;

    rt::Ref<rt::Object> m_Targets;
    rt::Ref<GrinderArea> m_GrinderArea;

    void on_trigger_enter(rt::Collider& _other) override;

    static void Reflect(rt::Fields<GrinderEndTrigger>& f) {
        f.field("m_Targets", &GrinderEndTrigger::m_Targets);
        f.field("m_GrinderArea", &GrinderEndTrigger::m_GrinderArea);
    }
};

// The runner on a collider's object or above it.
RunnerGenerator::Runner* RunnerAbove(const rt::Collider& _collider);

}  // namespace Vantorel::Game

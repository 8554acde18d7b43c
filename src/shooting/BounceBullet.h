#pragma once
// A display projectile of the grinder: spawned where a bullet hit a bouncer, it carries that
// bullet's value, counts up while the runner passes, takes the grind value at the grinder's
// end and flies into the gun.

#include "core/ObjectPooler.h"
#include "platform/Runtime.h"
#include "platform/feedback/FeedbackPlayer.h"
#include "screws/ScrewColorPreset.h"

namespace Vantorel::RunnerGenerator {

class RunnerShooterController;

class BounceBullet : public rt::Component {
public:
    // The tag of the grinder's end trigger.
    static constexpr const char* kGrinderEndTag = "GrinderBulletEnd";

    float m_Value = 0.0f;
    rt::Ref<rt::MeshRenderer> m_MeshRenderer;
    rt::Ref<rt::TextLabel> m_ValueText;
    rt::Ref<Data::ScrewColorPreset> m_Preset;
    rt::Ref<rt::FeedbackPlayer> m_BounceFeedbacks;
    rt::Ref<rt::FeedbackPlayer> m_TakeRewardFeedback;

    // Run-time, taken from the level's gun at start.
    rt::Ref<RunnerShooterController> m_Gun;
    rt::Ref<rt::Object> weaponTarget;
    rt::Ref<Plugins::Pool::ObjectPooler> m_TextPooler;
    float m_CurrentValue = 0.0f;
    float m_TargetValue = 0.0f;
    int whichLayer = 0;

    void on_started() override;
    void on_trigger_enter(rt::Collider& _other) override;

    void CheckTargetValue(float grindValue);
    void GoToTarget(float delay);
    void StartValueCalculating();
    void GoWeapon();
    void UpdateText();
    void CheckColor();

    // How long the count-up takes for a slot.
    static float CountDuration(int _whichLayer);

    static void Reflect(rt::Fields<BounceBullet>& f);

private:
    rt::Routine IE_GoTarget(float delay);
    rt::Routine IE_CalculateValue(float duration);
    rt::Routine IE_GoWeaponTarget();
    // Both flights: the local position slides to the parent's origin over the flight time.
    rt::Routine IE_MoveToParentOrigin();
};

}  // namespace Vantorel::RunnerGenerator

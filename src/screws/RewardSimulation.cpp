/*
 * Gathers arriving blocks in an area and later pays their values into the runner's gun.
 * SimulationArea lists each block once and sends it to the next free target; TakeRewardSimulation
 * walks that list when the runner touches it. The touch slows the runner and appends the values at
 * once, while two delayed calls start the texts and then update the gun and restore the speed.
 * Blocks must be listed before the touch, since an empty list ends it early.
 */
#include "screws/RewardSimulation.h"

#include "core/Utilities/Utilities.h"
#include "data/Remote/RemoteVariables.h"
#include "runner/Runner.h"
#include "runner/Systems/SpeedSystem.h"
#include "screws/Grinder.h"
#include "shooting/Bullet.h"
#include "shooting/RunnerShooterController.h"

namespace Vantorel::Game {

using RunnerGenerator::Runner;
using RunnerGenerator::RunnerShooterController;

namespace {

float RunnerSpeed() {
    Data::Remote::RemoteVariables* remote = Data::Remote::RemoteVariables::Instance();
    return remote ? remote->m_Parameters.m_RunnerSpeed : 7.5f;
}

void ChangeRunnerSpeed(Runner& _runner, float _speed, bool _recover) {
    if (RunnerGenerator::SpeedSystem* speed = _runner.m_SpeedSystem.get())
        speed->ChangeSpeed(_speed, TakeRewardSimulation::kSpeedChangeTime, _recover);
}

}  // namespace

void SimulationArea::on_trigger_enter(rt::Collider& _other) {
    if (!_other.object().compare_tag(kBlockTag)) return;
    BulletCollectible* block = _other.object().get_component_in_parent<BulletCollectible>();
    if (!block) return;
    for (const rt::Ref<BulletCollectible>& known : m_Rewards)
        if (known.get() == block) return;  // a second collider of the same block
    m_Rewards.emplace_back(block);
    block->StopConveyor();
    // A kinematic body is no longer driven by gravity or forces, so physics does not compete with
    // the move to the target.
    if (auto* body = block->get_component<rt::Rigidbody>()) body->set_kinematic(true);
    if (auto* box = block->get_component<rt::BoxCollider>()) box->set_enabled(false);
    // A block beyond the last spot stays where it arrived; it still counts.
    if (m_BulletCount < static_cast<int>(m_Targets.size()))
        block->GoSimulationTarget(m_Targets[static_cast<size_t>(m_BulletCount)].get());
    // Counts arrivals, not filled spots. With five targets the blocks arriving at counts 0 to 4
    // get one each, and the sixth raises the count to 6 without a target.
    ++m_BulletCount;
    if (rt::FeedbackPlayer* feedback = block->m_SimulationFeedback.get()) feedback->play();
}

void TakeRewardSimulation::Reflect(rt::Fields<TakeRewardSimulation>& f) {
    f.include<RunnerGenerator::Interactable>();
    f.field("m_Preset", &TakeRewardSimulation::m_Preset);
    f.field("simArea", &TakeRewardSimulation::simArea);
    f.field("rewardFeedback", &TakeRewardSimulation::rewardFeedback);
}

void TakeRewardSimulation::on_started() {
    // Fetched once; if no gun is found at this point the pool stays unset and LoopWithDelay plays
    // its feedback without showing texts.
    if (RunnerShooterController* gun = Runner::FindShooter()) m_TextPooler = gun->m_RewardTextPooler;
}

// Both speed methods work from the configured speed, so no earlier speed has to be remembered.
// With the fallback of 7.5 the runner slows to 3.75 and later returns to 7.5.
void TakeRewardSimulation::DecreaseRunnerSpeed(Runner& _runner) {
    ChangeRunnerSpeed(_runner, RunnerSpeed() * kSlowFactor, false);
}

void TakeRewardSimulation::DefaultRunnerSpeed(Runner& _runner) {
    ChangeRunnerSpeed(_runner, RunnerSpeed(), true);
}

void TakeRewardSimulation::OnInteraction(rt::Collider& _collider) {
    Interactable::OnInteraction(_collider);
    // Switched off before the checks below, so a touch with no blocks parked uses up the trigger
    // as well.
    if (rt::BoxCollider* box = get_component<rt::BoxCollider>()) box->set_enabled(false);
    Runner* runner = RunnerAbove(_collider);
    SimulationArea* area = simArea.get();
    if (!runner || !area || area->m_Rewards.empty()) return;
    RunnerShooterController* gun = runner->GetShooter();

    DecreaseRunnerSpeed(*runner);
    for (const rt::Ref<BulletCollectible>& ref : area->m_Rewards) {
        BulletCollectible* block = ref.get();
        if (!block) continue;
        // Values go to the end of the sequence in the order the blocks arrived; the gun's
        // UpdateBulletValues follows only in the second delayed call.
        if (gun) gun->m_BulletValues.push_back(block->m_Value);
        if (rt::FeedbackPlayer* feedback = block->m_TakeRewardFeedback.get()) feedback->play();
        block->goWeaponTarget = true;
    }

    // Held as a reference because this component may be gone when the delayed calls run; each call
    // checks it again and looks the gun up afresh.
    rt::Ref<TakeRewardSimulation> self(this);
    Core::Utilities::Utilities::DelayedCall(kTextsDelay, [self] {
        TakeRewardSimulation* reward = self.get();
        if (!reward) return;
        if (RunnerShooterController* g = Runner::FindShooter())
            if (rt::FeedbackPlayer* feedback = g->m_TakeRewardFeedbacks.get()) feedback->play();
        reward->start_routine(reward->LoopWithDelay());
    });
    rt::Ref<Runner> runnerRef(runner);
    // Runs 0.04 s after the texts start and after the 0.9 s slow-down has had its time. The gun is
    // updated even if this component is gone, but restoring the speed needs both it and the
    // runner.
    Core::Utilities::Utilities::DelayedCall(kPayDelay, [self, runnerRef] {
        if (RunnerShooterController* g = Runner::FindShooter()) g->UpdateBulletValues();
        TakeRewardSimulation* reward = self.get();
        Runner* r = runnerRef.get();
        if (reward && r) reward->DefaultRunnerSpeed(*r);
    });
}

void TakeRewardSimulation::Damage(RunnerGenerator::Bullet& _bullet, rt::Vec3 _hitPoint) {
    Interactable::Damage(_bullet, _hitPoint);
    _bullet.FallAndDeactive(2.0f);
}

void TakeRewardSimulation::CheckColor(rt::TextLabel& _text, float _value) {
    const Data::ScrewColorPreset* preset = m_Preset.get();
    if (const std::optional<rt::Color> band = Data::BandColor(preset, _value)) _text.color = *band;
    // Tested after the band, so the negative colour wins even when the lowest threshold is below
    // zero.
    if (preset && _value < 0.0f) _text.color = preset->m_NegativeColor;
}

rt::Routine TakeRewardSimulation::LoopWithDelay() {
    SimulationArea* area = simArea.get();
    // The number of passes is fixed at the start, but area and block are looked up again on each
    // pass, since either may vanish during the waits.
    const size_t count = area ? area->m_Rewards.size() : 0;
    for (size_t i = 0; i < count; ++i) {
        if (rt::FeedbackPlayer* feedback = rewardFeedback.get()) feedback->play();
        area = simArea.get();
        BulletCollectible* block = area && i < area->m_Rewards.size() ? area->m_Rewards[i].get()
                                                                       : nullptr;
        Plugins::Pool::ObjectPooler* pool = m_TextPooler.get();
        rt::Object* text = pool ? pool->GetPooledObject() : nullptr;
        rt::TextLabel* label = text ? text->get_component<rt::TextLabel>() : nullptr;
        if (block && label) {
            text->set_active(true);  // the pool hands out a resting label
            CheckColor(*label, block->m_Value);
            label->set_text("+" + rt::format_number(block->m_Value, "G4") + " Damage");
            RunnerShooterController* gun = Runner::FindShooter();
            rt::Object* target = gun ? gun->m_RewardsTarget.get() : nullptr;
            if (target && target->transform().child_count() > 0)
                text->transform().set_position(target->transform().child(0)->position());
        }
        // Waits outside the check, so a missing block or label still takes its 0.2 s turn and the
        // rhythm holds. Five blocks take about one second.
        co_await rt::WaitSeconds{kTextInterval};
    }
}

}  // namespace Vantorel::Game

#pragma once
// The reward area: screwed blocks that rode the conveyor park on its targets; when the runner
// reaches the pay-out trigger it slows, every parked block's value joins the gun's bullet-value
// sequence, the blocks fly to the gun, "+value Damage" texts pop one by one and the runner
// speeds up again.

#include <vector>

#include "core/ObjectPooler.h"
#include "interactables/Interactable.h"
#include "platform/Runtime.h"
#include "platform/feedback/FeedbackPlayer.h"
#include "screws/BulletCollectible.h"
#include "screws/ScrewColorPreset.h"

namespace Vantorel::RunnerGenerator {
class Runner;
}

namespace Vantorel::Game {

class SimulationArea : public rt::Component {
public:
    static constexpr const char* kBlockTag = "BulletCollectible";

    std::vector<rt::Ref<rt::Object>> m_Targets;
    // Run-time.
    std::vector<rt::Ref<BulletCollectible>> m_Rewards;
    int m_BulletCount = 0;

    void on_trigger_enter(rt::Collider& _other) override;

    static void Reflect(rt::Fields<SimulationArea>& f) {
        f.field("m_Targets", &SimulationArea::m_Targets);
    }
};

class TakeRewardSimulation : public RunnerGenerator::Interactable {
public:
    static constexpr float kSlowFactor = 0.5f;
    static constexpr float kSpeedChangeTime = 0.9f;
    static constexpr float kTextsDelay = 1.11f;
    static constexpr float kPayDelay = 1.15f;
    static constexpr float kTextInterval = 0.2f;

    rt::Ref<Data::ScrewColorPreset> m_Preset;
    rt::Ref<SimulationArea> simArea;
    rt::Ref<rt::FeedbackPlayer> rewardFeedback;
    // Run-time: the gun's reward-text pool.
    rt::Ref<Plugins::Pool::ObjectPooler> m_TextPooler;

    void on_started() override;
    void OnInteraction(rt::Collider& _collider) override;
    void Damage(RunnerGenerator::Bullet& _bullet, rt::Vec3 _hitPoint) override;

    void DecreaseRunnerSpeed(RunnerGenerator::Runner& _runner);
    void DefaultRunnerSpeed(RunnerGenerator::Runner& _runner);
    void CheckColor(rt::TextLabel& _text, float _value);

    static void Reflect(rt::Fields<TakeRewardSimulation>& f);

private:
    rt::Routine LoopWithDelay();
};

}  // namespace Vantorel::Game

// The reward area on a level piece fixture, frames of 1/60 s: blocks parking on arrival, and
// the pay-out that lengthens the bullet-value sequence, slows the runner and pops the texts.

#include "ScrewFixture.h"
#include "runner/Systems/SpeedSystem.h"
#include "screws/RewardSimulation.h"

namespace screws_tests {
namespace {

using Vantorel::Game::SimulationArea;
using Vantorel::Game::TakeRewardSimulation;

// Notes each speed change asked of the runner.
class SpeedLog : public Vantorel::RunnerGenerator::SpeedSystem {
public:
    // The time of each call is kept beside its arguments, so a test can check when a change was
    // asked for as well as what it asked.
    struct Change {
        float speed;
        float duration;
        bool recover;
        float at;
    };
    std::vector<Change> changes;
    // The unnamed callback is dropped and the base is not called, so the log records a request
    // without acting on it.
    void ChangeSpeed(float _speed, float _duration, bool _recover, std::function<void()>) override {
        changes.push_back({_speed, _duration, _recover, rt::Time::time()});
    }
    static void Reflect(rt::Fields<SpeedLog>& f) { f.include<SpeedSystem>(); }
};

class RewardArea : public ScrewFixture {
protected:
    void SetUp() override {
        ScrewFixture::SetUp();
        m_Speed = m_Runner->object().add_component<SpeedLog>();
        // This replaces the runner's own system, so every change asked through this field lands in
        // m_Speed.
        m_Runner->m_SpeedSystem = m_Speed;
        rt::Object* area = rt::Object::create("Area");
        area->transform().set_position({-6, 0, 50});
        m_Area = area->add_component<SimulationArea>();
        for (int i = 0; i < 2; ++i) {
            rt::Object* spot = rt::Object::create("Spot" + std::to_string(i), *area);
            // The spots stand at z = 50 and z = 52. There are only two, so a third block finds
            // none free.
            spot->transform().set_local_position({0, 0, 2.0f * i});
            m_Area->m_Targets.emplace_back(spot);
        }
        m_Reward = MakePiece<TakeRewardSimulation>({0, 0, 60}, "TakeReward");
        m_Reward->simArea = m_Area;
        m_Reward->m_Preset = m_Colors;
        m_Pops = MakePlayer("Pop");
        m_Reward->rewardFeedback = m_Pops.player;
        // The piece is activated only after its references are set, so start-up code finds them in
        // place. The frame then lets it run before a test touches the piece.
        m_Reward->object().set_active(true);
        Frames(1);
    }

    // A block that left the track, arriving at the area.
    BulletCollectible* Arrive(float _value, rt::Vec3 _at) {
        rt::Object* o = rt::Object::create("Block");
        // The block stays inactive while it is assembled, so its components do not start half
        // wired.
        o->set_active(false);
        o->set_tag(SimulationArea::kBlockTag);
        o->transform().set_position(_at);
        auto* box = o->add_component<rt::BoxCollider>();
        o->add_component<rt::Rigidbody>()->set_use_gravity(false);
        auto* block = o->add_component<BulletCollectible>();
        block->m_Value = _value;
        block->m_SimulationFeedback = MakePlayer("Parked").player;
        block->m_TakeRewardFeedback = MakePlayer("Taken").player;
        o->set_active(true);
        Frames(1);
        // Set again after the first frame, so that the area sees the value asked for even if
        // start-up wrote to the field.
        block->m_Value = _value;
        // The trigger is called directly instead of waiting for an overlap, so _at may lie well
        // outside the area, as z = 40 does.
        m_Area->on_trigger_enter(*box);
        return block;
    }

    SpeedLog* m_Speed = nullptr;
    SimulationArea* m_Area = nullptr;
    TakeRewardSimulation* m_Reward = nullptr;
    interactables_tests::Counted m_Pops;
};

TEST_F(RewardArea, BlocksParkInArrivalOrderAndAThirdStaysWhereItArrivedButCounts) {
    BulletCollectible* a = Arrive(12, {-6, 0.3f, 40});
    BulletCollectible* b = Arrive(20, {-6, 0.3f, 41});
    BulletCollectible* c = Arrive(7, {-6, 0.3f, 42});
    EXPECT_EQ(m_Area->m_BulletCount, 3);
    ASSERT_EQ(m_Area->m_Rewards.size(), 3u);
    EXPECT_EQ(m_Area->m_Rewards[0].get(), a);
    // No frame passes between the arrival of c and these checks, so its body and collider must be
    // switched within the trigger call itself.
    for (BulletCollectible* block : {a, b, c}) {
        EXPECT_TRUE(block->get_component<rt::Rigidbody>()->is_kinematic());
        EXPECT_FALSE(block->get_component<rt::BoxCollider>()->enabled());
    }
    Seconds(0.6f);
    EXPECT_LT(rt::distance(a->transform().position(), m_Area->m_Targets[0]->transform().position()),
              1e-4f);
    EXPECT_LT(rt::distance(b->transform().position(), m_Area->m_Targets[1]->transform().position()),
              1e-4f);
    // With both spots taken, c is counted and frozen like the others but is not moved.
    EXPECT_LT(rt::distance(c->transform().position(), rt::Vec3{-6, 0.3f, 42}), 1e-4f);

    rt::Object* stray = rt::Object::create("Stray");  // untagged: not a block of the area
    m_Area->on_trigger_enter(*stray->add_component<rt::BoxCollider>());
    EXPECT_EQ(m_Area->m_BulletCount, 3);
}

TEST_F(RewardArea, FiveWithTwelveAndTwentyGivesTheSequenceAndTheTextsPopTwoTenthsApart) {
    m_Gun->m_BulletValues = {5};
    BulletCollectible* a = Arrive(12, {-6, 0.3f, 40});
    BulletCollectible* b = Arrive(20, {-6, 0.3f, 41});
    const float touched = rt::Time::time();
    m_Reward->OnInteraction(*m_RunnerCollider);
    // The values join in arrival order during the touch itself; only the texts and the return to
    // speed come later.
    EXPECT_EQ(m_Gun->m_BulletValues, (std::vector<float>{5, 12, 20}));
    EXPECT_TRUE(a->goWeaponTarget);
    EXPECT_TRUE(b->goWeaponTarget);
    EXPECT_FALSE(m_Reward->get_component<rt::BoxCollider>()->enabled());
    ASSERT_EQ(m_Speed->changes.size(), 1u);
    // Half of 7.5 is 3.75. The speed is restored by the second change, at 1.15 s.
    EXPECT_FLOAT_EQ(m_Speed->changes[0].speed, 7.5f * 0.5f);
    EXPECT_FLOAT_EQ(m_Speed->changes[0].duration, 0.9f);
    EXPECT_FALSE(m_Speed->changes[0].recover);

    Seconds(1.1f);
    EXPECT_TRUE(ShownLabels().empty());
    Seconds(0.05f);  // 1.11 s: the first text
    ASSERT_EQ(ShownLabels().size(), 1u);
    EXPECT_EQ(ShownLabels()[0]->text, "+12 Damage");
    EXPECT_EQ(*m_Pops.plays, 1);
    EXPECT_EQ(*m_TakeReward.plays, 1);
    ASSERT_EQ(m_Speed->changes.size(), 2u);  // 1.15 s: back to speed
    EXPECT_FLOAT_EQ(m_Speed->changes[1].speed, 7.5f);
    EXPECT_TRUE(m_Speed->changes[1].recover);
    // The tolerance is one and a half frames, 0.025 s, because a timed step can only land on a
    // frame.
    EXPECT_NEAR(m_Speed->changes[1].at - touched, 1.15f, 1.5f / 60);
    // At 1.30 s the second text, due at about 1.31 s, must still be missing.
    Seconds(0.15f);
    EXPECT_EQ(ShownLabels().size(), 1u);
    Seconds(0.06f);  // 0.2 s after the first
    ASSERT_EQ(ShownLabels().size(), 2u);
    EXPECT_EQ(ShownLabels()[1]->text, "+20 Damage");
    const rt::Vec3 point = m_Gun->m_RewardsTarget->transform().child(0)->position();
    EXPECT_LT(rt::distance(ShownLabels()[1]->transform().position(), point), 1e-4f);
}

TEST_F(RewardArea, ARunnerWithNoBlockParkedSpendsTheTriggerAndChangesNothing) {
    m_Gun->m_BulletValues = {5};
    m_Reward->OnInteraction(*m_RunnerCollider);
    EXPECT_FALSE(m_Reward->get_component<rt::BoxCollider>()->enabled());
    EXPECT_TRUE(m_Speed->changes.empty());
    // Two seconds runs past the 1.31 s at which a second text would have shown, so a late pay-out
    // would be caught too.
    Seconds(2.0f);
    EXPECT_EQ(m_Gun->m_BulletValues, std::vector<float>{5});
    EXPECT_TRUE(ShownLabels().empty());
}

}  // namespace
}  // namespace screws_tests

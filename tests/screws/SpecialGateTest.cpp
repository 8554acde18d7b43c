// Special gates: each bullet shoots out one screw, its joints go, the pieces left hanging on
// nothing pay ("+" adds, "x" multiplies) one per check, and the gate's value joins the gun's
// bullet-value sequence when the last piece has dropped or the runner passes.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screws/ScrewFixture.h"

namespace screws_tests {
namespace {

using Vantorel::Game::SpecialGateV2;
using Vantorel::Game::SpecialGateV3;

class SpecialGateTest : public ScrewFixture {
protected:
    // Hits, each followed by enough time for its release and both checks.
    void ShootOut(SpecialGate& _gate, int _hits) {
        for (int i = 0; i < _hits; ++i) {
            Hit(_gate, 2.0f);
            Seconds(0.55f);
        }
    }
    int PoppedScrews(const SpecialGate& _gate) const {
        int n = 0;
        for (const auto& s : _gate.m_Screws) n += s->parent() == nullptr ? 1 : 0;
        return n;
    }
};

// The worked example: 10 with "+5" then "x2" ends at 30, the other way at 25; the gate then
// finishes by itself, its reward bullet flies into the gun and the value joins the sequence
// with its reward text.
TEST_F(SpecialGateTest, PiecesChangeTheValueInTheOrderTheyDrop) {
    struct Case {
        const char* name;
        std::vector<PieceKind> pieces;  // in the order their screws go
        std::vector<std::string> texts;  // the gate's value after each piece
        float end;
    };
    const std::vector<Case> cases = {
        {"+5 then x2", {{false, 5, 1}, {true, 2, 1}}, {"15", "30"}, 30},
        {"x2 then +5", {{true, 2, 1}, {false, 5, 1}}, {"20", "25"}, 25},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_Gun->m_BulletValues = {1.0f};
        m_Game->m_State = GameState::WaitingTapToPlay;
        auto* gate = MakeSpecialGate<SpecialGateV2>(1, c.pieces, 2);
        gate->object().set_active(true);
        Frames(1);
        EXPECT_EQ(gate->m_Pieces[0]->m_ValueText->text, c.name[0] == '+' ? "+5" : "x2");
        Play();
        EXPECT_EQ(gate->m_Value, 10.0f) << "the gun's damage 1 plus the offset 9";
        EXPECT_EQ(gate->m_ValueText->text, "10");
        for (size_t i = 0; i < c.texts.size(); ++i) {
            Hit(*gate, 3.0f);
            EXPECT_EQ(*m_Damage.plays, static_cast<int>(i) + 1);
            Seconds(0.3f);  // released at 0.15 s, paid at the check 0.12 s later
            EXPECT_EQ(gate->m_ValueText->text, c.texts[i]);
            Seconds(0.25f);
        }
        EXPECT_FALSE(gate->isFinish);
        Seconds(0.2f);  // 0.35 s after the check that found no piece
        EXPECT_TRUE(gate->isFinish);
        EXPECT_GE(*m_Finish.plays, 1);
        EXPECT_EQ(gate->m_RewardBullet->parent(), m_Gun->m_RewardsTarget.get());
        Seconds(0.6f);
        EXPECT_EQ(m_Gun->m_BulletValues, (std::vector<float>{1.0f, c.end}));
        EXPECT_LT(gate->m_RewardBullet->transform().local_position().length(), 1e-4f);
        std::vector<rt::TextLabel*> labels = ShownLabels();
        ASSERT_EQ(labels.size(), 1u);
        EXPECT_EQ(labels[0]->text, "+" + std::to_string(static_cast<int>(c.end)) + " Damage");
        EXPECT_NEAR(rt::distance(labels[0]->transform().position(),
                                 m_Gun->m_RewardsTarget->transform().child(0)->position()),
                    0.0f, 1e-4f);
        Seconds(3.1f);
        EXPECT_TRUE(ShownLabels().empty()) << "the reward text puts itself away";
        Engine().destroy_now(&gate->object());
    }
}

// The runner's pass: a positive value flies in and joins the sequence, 0 or less is refused,
// and a gate that already finished does nothing more.
TEST_F(SpecialGateTest, RunnerPassTable) {
    struct Case {
        const char* name;
        float addValue;
        bool finishFirst;
        std::vector<float> values;
        int interactions, noRewards;
    };
    const std::vector<Case> cases = {
        {"positive", 4.0f, false, {1.0f, 5.0f}, 1, 0},
        {"zero", -1.0f, false, {1.0f}, 0, 1},
        {"negative", -6.0f, false, {1.0f}, 0, 1},
        {"finished by itself", 4.0f, true, {1.0f, 5.0f}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_Gun->m_BulletValues = {1.0f};
        auto* gate = MakeSpecialGate<SpecialGateV3>(2, {{false, 0, 1}}, 1, c.addValue);
        gate->object().set_active(true);
        Play();
        if (c.finishFirst) {
            ShootOut(*gate, 1);
            Seconds(0.9f);
            ASSERT_TRUE(gate->isFinish);
        }
        WalkThrough(0.0f);
        Seconds(0.6f);
        EXPECT_TRUE(gate->isFinish);
        EXPECT_FALSE(gate->object().get_component<rt::BoxCollider>()->enabled());
        EXPECT_EQ(m_Gun->m_BulletValues, c.values);
        EXPECT_EQ(*m_Interaction.plays, c.interactions);
        EXPECT_EQ(*m_NoReward.plays, c.noRewards);
        Engine().destroy_now(&gate->object());
    }
}

// The first version's screw holds two joints, the others' one: on four joints the first
// takes two screws and the second four; later hits are put away and change nothing.
TEST_F(SpecialGateTest, JointsPerScrewByVersion) {
    struct Case {
        int version;
        int accepted;
    };
    for (const Case& c : std::vector<Case>{{0, 2}, {1, 4}}) {
        SCOPED_TRACE(c.version);
        m_Gun->m_BulletValues = {1.0f};
        SpecialGate* gate = c.version == 0
                                ? MakeSpecialGate<SpecialGate>(0, {{false, 1, 2}, {false, 1, 2}}, 4)
                                : MakeSpecialGate<SpecialGateV2>(1, {{false, 1, 2}, {false, 1, 2}}, 4);
        gate->object().set_active(true);
        Play();
        const float screwZ = gate->m_Screws[0]->transform().position().z;
        ShootOut(*gate, 6);
        EXPECT_EQ(PoppedScrews(*gate), c.accepted);
        EXPECT_EQ(gate->hitCount, 4);
        EXPECT_EQ(gate->whichScrew, c.accepted);
        EXPECT_EQ(*m_Damage.plays, c.accepted);
        EXPECT_EQ(m_Gun->m_BulletValues, (std::vector<float>{1.0f, 12.0f}));
        // The first version's screws fly out toward the runner, the others' into the gate.
        EXPECT_NEAR(gate->m_Screws[0]->transform().position().z - screwZ,
                    c.version == 0 ? -1.7f : 1.0f, 1e-3f);
        Engine().destroy_now(&gate->object());
    }
}

// Two pieces let go by one screw and lying next to each other in the list pay one per check:
// the first at 0.12 s after the release, the second at 0.34 s.
TEST_F(SpecialGateTest, PiecesDroppedTogetherPayAtTheTwoChecks) {
    auto* gate = MakeSpecialGate<SpecialGate>(0, {{false, 5, 1}, {false, 7, 1}}, 1);
    gate->object().set_active(true);
    Play();
    Hit(*gate, 1.0f);
    Seconds(0.3f);
    EXPECT_EQ(gate->m_Value, 15.0f) << "only the first";
    EXPECT_EQ(gate->m_Pieces.size(), 1u);
    Seconds(0.22f);
    EXPECT_EQ(gate->m_Value, 22.0f) << "the second at the later check";
    EXPECT_TRUE(gate->m_Pieces.empty());
}

}  // namespace
}  // namespace screws_tests

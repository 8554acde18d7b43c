// The shipped screw pieces as a level places them: each loads cleanly for the runner, the
// screwed blocks pop every screw and break every plate they show, each special gate version
// pays its plates into the gun's bullet values, and the runner template's back screws stand on
// their slots in slot order.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screws/BackScrews.h"
#include "screws/ScrewFixture.h"
#include "support/LogCapture.h"

namespace screws_tests {
namespace {

class ScrewTemplatesTest : public ScrewFixture {
protected:
    rt::Object* Place(const std::string& _name, rt::Vec3 _at = {}) {
        rt::Object* source = Engine().templates().get(_name);
        if (!source) return nullptr;
        rt::Object* o = rt::instantiate(*source);
        o->transform().set_position(_at);
        return o;
    }
    static int Popped(const std::vector<rt::Ref<rt::Object>>& _screws) {
        int n = 0;
        for (const auto& s : _screws) n += s && s->parent() == nullptr ? 1 : 0;
        return n;
    }
};

TEST_F(ScrewTemplatesTest, ScrewedBlocksLoseEveryScrewTheyShowThenGrow) {
    for (int count = 1; count <= 4; ++count) {
        SCOPED_TRACE(count);
        testing_support::LogCapture log;
        rt::Object* o = Place("ScrewedBlock" + std::to_string(count), {0, 0, 20.0f * count});
        ASSERT_NE(o, nullptr);
        Frames(1);
        EXPECT_EQ(log.CountAtLeast(rt::LogLevel::Warning), 0);
        ExpectAPieceForTheRunner(*o);
        auto* b = o->get_component<BulletCollectible>();
        ASSERT_NE(b, nullptr);
        ASSERT_EQ(b->m_Screws.size(), 8u);
        ASSERT_EQ(b->m_PieceJoints.size(), 8u);
        ASSERT_EQ(b->m_BulletSpawnPoints.size(), 5u);
        int shown = 0;
        for (const auto& s : b->m_Screws) shown += s->active_in_hierarchy() ? 1 : 0;
        EXPECT_EQ(shown, count) << "as many screws show as the block holds";
        // Each screw's joint sits on the piece of the screw's own layer.
        for (int i = 8 - count; i < 8; ++i) {
            rt::HingeJoint* joint = b->m_PieceJoints[static_cast<size_t>(i)].get();
            ASSERT_NE(joint, nullptr) << i;
            EXPECT_EQ(joint->object().transform().parent(),
                      b->m_Screws[static_cast<size_t>(i)]->transform().parent()) << i;
        }
        Play();
        for (int i = 0; i < count; ++i) {
            Hit(*b, 2.0f);
            Seconds(0.5f);
        }
        EXPECT_EQ(Popped(b->m_Screws), count);
        EXPECT_EQ(b->currentTargetY, 0);
        for (int k = 0; k < (count + 1) / 2; ++k)
            EXPECT_TRUE(b->m_Pieces[static_cast<size_t>(k)]->isDrop) << "layer " << k + 1;
        Hit(*b, 2.0f);
        EXPECT_EQ(b->m_ValueText->text, "3") << "the gun's damage 1, then one bullet of 2";
    }
}

TEST_F(ScrewTemplatesTest, EachSpecialGateVersionPaysItsPlatesIntoTheBulletValues) {
    struct Case {
        const char* name;
        int hits;
        float value;  // damage 1 with the plates in their order
        std::vector<std::string> labels;
    };
    const std::vector<Case> cases = {
        {"SpecialGate", 2, 12.0f, {"+5", "x2"}},
        {"SpecialGateV2", 4, 10.0f, {"+4", "x2"}},
        {"SpecialGateV3", 3, 14.0f, {"+3", "x2", "+6"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_Gun->m_BulletValues = {1.0f};
        testing_support::LogCapture log;
        // Away from the origin, where the runner-like colliders of the checks below stand.
        rt::Object* o = Place(c.name, {0, 0, 30});
        ASSERT_NE(o, nullptr);
        Frames(1);
        EXPECT_EQ(log.CountAtLeast(rt::LogLevel::Warning), 0);
        ExpectAPieceForTheRunner(*o);
        auto* gate = o->get_component<SpecialGate>();
        ASSERT_NE(gate, nullptr);
        ASSERT_EQ(gate->m_Pieces.size(), c.labels.size());
        for (size_t i = 0; i < c.labels.size(); ++i)
            EXPECT_EQ(gate->m_Pieces[i]->m_ValueText->text, c.labels[i]);
        Play();
        for (int i = 0; i < c.hits + 1; ++i) {  // one more than it takes: put away
            Hit(*gate, 2.0f);
            Seconds(0.6f);
        }
        Seconds(1.0f);
        EXPECT_EQ(Popped(gate->m_Screws), c.hits);
        EXPECT_TRUE(gate->isFinish);
        EXPECT_EQ(m_Gun->m_BulletValues, (std::vector<float>{1.0f, c.value}));
        Engine().destroy_now(o);
    }
}

TEST_F(ScrewTemplatesTest, TheRunnersBackScrewsStandOnTheirSlotsInSlotOrder) {
    rt::Object* runner = Place("Runner");
    ASSERT_NE(runner, nullptr);
    Frames(2);
    auto* gun = runner->get_component<interactables_tests::RunnerShooterController>();
    ASSERT_NE(gun, nullptr);
    ASSERT_EQ(gun->m_Targets.size(), 5u);
    ASSERT_EQ(gun->m_BackScrews.size(), 4u);
    rt::Object* holder = gun->m_BackBulletsHolder.get();
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(gun->m_ScrewsHolder.get(), holder) << "the same cursors take the new values";
    ASSERT_EQ(holder->transform().child_count(), 4);
    for (int i = 0; i < 4; ++i) {
        auto* cursor = holder->transform().child(i)->object().get_component<Vantorel::Game::BackScrews>();
        ASSERT_NE(cursor, nullptr);
        EXPECT_EQ(cursor->targetInt, i);
        EXPECT_EQ(cursor->target.get(), gun->m_Targets[static_cast<size_t>(i)].get());
        EXPECT_NEAR(rt::distance(cursor->transform().position(),
                                 gun->m_Targets[static_cast<size_t>(i)]->transform().position()),
                    0.0f, 1e-3f);
        EXPECT_NE(cursor->m_MeshRenderer.get(), nullptr);
        EXPECT_NE(cursor->m_ValueText.get(), nullptr);
    }
    // Slot 4, the entry, lies beyond slot 3 as slot 3 lies beyond slot 2.
    const rt::Vec3 s2 = gun->m_Targets[2]->transform().position();
    const rt::Vec3 s3 = gun->m_Targets[3]->transform().position();
    const rt::Vec3 s4 = gun->m_Targets[4]->transform().position();
    EXPECT_NEAR(rt::distance(s4 - s3, s3 - s2), 0.0f, 1e-3f);
}

}  // namespace
}  // namespace screws_tests

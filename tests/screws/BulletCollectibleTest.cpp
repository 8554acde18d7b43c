// Screwed blocks: screws pop in order while the marker sinks, the pieces drop and break once
// their screws are out, free blocks grow under fire, and the runner's touch sends only a free,
// positive block down the conveyor.

#include <gtest/gtest.h>

#include <vector>

#include "screws/ScrewFixture.h"

namespace screws_tests {
namespace {

class ScrewedBlock : public ScrewFixture {
protected:
    static int ShownLayers(const BulletCollectible& _b) {
        int n = 0;
        for (const auto& layer : _b.m_Obstacles) n += layer->active_self() ? 1 : 0;
        return n;
    }
    static bool Popped(const BulletCollectible& _b, int _screw) {
        rt::Object* s = _b.m_Screws[static_cast<size_t>(_screw)].get();
        return s && s->parent() == nullptr;
    }
    static float SpawnY(const BulletCollectible& _b, int _index) {
        return _b.m_BulletSpawnPoints[static_cast<size_t>(_index)]->transform().position().y;
    }
    static float MarkerY(const BulletCollectible& _b) {
        return _b.m_BulletParent->transform().position().y;
    }
};

// The worked examples: one screw pops screw 7 and the marker drops to the bare block; four
// pop 4, 5, 6, 7 while the marker goes 2 -> 2 -> 1 -> 1 -> 0. No popping bullet adds value;
// the first bullet after the last screw does.
TEST_F(ScrewedBlock, ScrewOrderAndMarkerTable) {
    struct Case {
        int count;
        std::vector<int> order;
        std::vector<int> marker;  // before the first hit, then after each screw-out
        int layers;
    };
    const std::vector<Case> cases = {
        {1, {7}, {1, 0}, 1},
        {4, {4, 5, 6, 7}, {2, 2, 1, 1, 0}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        Block made = MakeBlock(c.count, {0, 0, 10.0f * c.count});
        BulletCollectible& b = *made.block;
        b.object().set_active(true);
        Frames(1);
        Play();
        EXPECT_EQ(b.m_Value, 5.0f) << "the gun's damage 1 plus the offset 4";
        EXPECT_EQ(b.m_ValueText->text, "5");
        EXPECT_EQ(ShownLayers(b), c.layers);
        EXPECT_EQ(b.currentTargetY, c.marker[0]);
        EXPECT_NEAR(MarkerY(b), SpawnY(b, c.marker[0]), 1e-4f);
        if (c.count == 1) {
            EXPECT_FALSE(b.m_Screws[6]->active_self()) << "the odd layer's other screw";
            EXPECT_EQ(b.m_PieceJoints[6].get(), nullptr) << "and its joint, at set-up";
        }
        for (size_t i = 0; i < c.order.size(); ++i) {
            SCOPED_TRACE(i);
            Hit(b, 3.0f);
            EXPECT_TRUE(b.m_Screws[static_cast<size_t>(c.order[i])]
                            ->get_component<rt::AutoRotation>()->enabled()) << "it backs out";
            Seconds(0.45f);
            for (size_t j = 0; j < c.order.size(); ++j)
                EXPECT_EQ(Popped(b, c.order[j]), j <= i) << "screw " << c.order[j];
            EXPECT_EQ(b.m_ObstacleHitCount, c.count - static_cast<int>(i) - 1);
            EXPECT_EQ(b.currentTargetY, c.marker[i + 1]);
            EXPECT_EQ(b.m_Value, 5.0f) << "a popping bullet adds nothing";
            rt::Object* screw = b.m_Screws[static_cast<size_t>(c.order[i])].get();
            EXPECT_FALSE(screw->get_component<rt::Rigidbody>()->is_kinematic()) << "it falls";
        }
        Seconds(0.5f);
        EXPECT_NEAR(MarkerY(b), SpawnY(b, 0), 1e-4f) << "the marker sits on the bare block";
        EXPECT_LT(b.m_Screws[static_cast<size_t>(c.order.back())]->transform().position().y,
                  b.object().transform().position().y + 1.0f) << "the last screw fell";
        // Every shown layer's piece dropped once and broke into pushed fragments.
        for (int k = 0; k < c.layers; ++k) {
            SCOPED_TRACE(k);
            EXPECT_EQ(b.m_Pieces[static_cast<size_t>(k)]->object().get_component<rt::HingeJoint>(),
                      nullptr);
            EXPECT_TRUE(b.m_Pieces[static_cast<size_t>(k)]->isDrop);
            EXPECT_EQ(*made.pieceDrops[static_cast<size_t>(k)], 1);
            EXPECT_FALSE(b.m_Platform[static_cast<size_t>(k)]->active_self());
            EXPECT_TRUE(b.m_Fractures[static_cast<size_t>(k)]->active_self());
        }
        for (int k = c.layers; k < 4; ++k) EXPECT_FALSE(b.m_Pieces[static_cast<size_t>(k)]->isDrop);
        Hit(b, 3.0f);
        EXPECT_EQ(b.m_Value, 8.0f) << "free, the block takes the bullet's value";
        EXPECT_EQ(b.m_ValueText->text, "8");
    }
}

// A piece whose screws are all out breaks: fragments fly apart sideways and upward at first.
TEST_F(ScrewedBlock, ABrokenPiecesFragmentsArePushedApart) {
    Block made = MakeBlock(2);
    BulletCollectible& b = *made.block;
    b.object().set_active(true);
    Play();
    Hit(b, 1.0f);
    Seconds(0.3f);
    Hit(b, 1.0f);
    Seconds(0.3f);
    EXPECT_FALSE(b.m_Fractures[0]->active_self()) << "not before its last screw is out";
    Seconds(0.15f);
    ASSERT_TRUE(b.m_Fractures[0]->active_self());
    Frames(2);
    for (int f = 0; f < b.m_Fractures[0]->transform().child_count(); ++f) {
        const rt::Vec3 v =
            b.m_Fractures[0]->transform().child(f)->object().get_component<rt::Rigidbody>()->velocity();
        EXPECT_GT(v.y, 0.5f) << "pushed up";
    }
}

// Bullets within the release delay each take the next screw; once all are on their way out
// further bullets are only put away, and the count never leaves 0 .. 8.
TEST_F(ScrewedBlock, BulletsAtOnceTakeOneScrewEach) {
    Block made = MakeBlock(4);
    BulletCollectible& b = *made.block;
    b.object().set_active(true);
    Play();
    for (int i = 0; i < 6; ++i) Hit(b, 2.0f);
    Seconds(0.5f);
    for (int s = 4; s < 8; ++s) EXPECT_TRUE(Popped(b, s)) << s;
    EXPECT_EQ(b.m_ObstacleHitCount, 0);
    EXPECT_EQ(b.m_Value, 5.0f);
    EXPECT_EQ(b.currentTargetY, 0);
    Hit(b, 2.0f);
    EXPECT_EQ(b.m_Value, 7.0f);
}

// The runner's touch: a block with screws left or a value of 0 or less stays, inert; a free
// positive block leaves its pedestal and rides the conveyor forward.
TEST_F(ScrewedBlock, RunnerTouchTable) {
    struct Case {
        const char* name;
        int count;
        float addValue;
        bool rides;
    };
    const std::vector<Case> cases = {
        {"screws left", 2, 4.0f, false},
        {"value 0", 0, -1.0f, false},
        {"negative", 0, -3.0f, false},
        {"free and positive", 0, 4.0f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_Game->m_State = GameState::WaitingTapToPlay;
        Block made = MakeBlock(c.count, {0, 0, 0}, c.addValue);
        BulletCollectible& b = *made.block;
        b.object().set_active(true);
        Play();
        WalkThrough(0.0f);
        auto* box = b.object().get_component<rt::BoxCollider>();
        if (!c.rides) {
            EXPECT_FALSE(box->enabled()) << "no longer interactive";
            Seconds(1.0f);
            EXPECT_NEAR(rt::distance(b.transform().position(), {}), 0.0f, 1e-4f);
            EXPECT_EQ(b.m_State, interactables_tests::PieceState::None);
        } else {
            EXPECT_EQ(b.m_State, interactables_tests::PieceState::Interacted);
            EXPECT_EQ(made.rocket->parent(), nullptr) << "the pedestal stays behind";
            EXPECT_EQ(made.cargo->parent(), &b.object()) << "the cargo rides with the block";
            Seconds(0.55f);
            // The move's last step lands one frame short of its end (no final snap).
            const rt::Vec3 p = b.transform().position();
            EXPECT_NEAR(p.x, BulletCollectible::kConveyorX, 0.25f);
            EXPECT_NEAR(p.y, BulletCollectible::kConveyorY, 0.02f);
            EXPECT_GT(p.z, 12.0f);
            auto* push = b.object().get_component<rt::ConstantForce>();
            ASSERT_NE(push, nullptr);
            EXPECT_EQ(push->force, (rt::Vec3{0, 0, BulletCollectible::kConveyorForce}));
            EXPECT_TRUE(box->enabled()) << "for the reward area to find";
            Seconds(1.0f);
            EXPECT_GT(b.transform().position().z, p.z + 3.0f) << "it slides on along z";
            EXPECT_NEAR(made.rocket->transform().position().z, 0.0f, 1e-4f);
        }
        if (made.rocket->parent() == nullptr) Engine().destroy_now(made.rocket);
        Engine().destroy_now(&b.object());
    }
}

// Value colours: the band of the value, C[9] from T[9] up, the negative colour below 0; the
// reward area's call flies the block into the gun's reward target.
TEST_F(ScrewedBlock, ColoursAndTheFlightToTheGun) {
    Block made = MakeBlock(0);
    BulletCollectible& b = *made.block;
    b.object().set_active(true);
    Play();
    struct Case {
        float value;
        rt::Color color;
    };
    const std::vector<Case> cases = {
        {2.5f, m_Colors->m_CursorColors[1]},
        {100.0f, m_Colors->m_CursorColors[9]},
        {-4.0f, m_Colors->m_NegativeColor},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        b.IncreaseValue(c.value - b.m_Value);
        const rt::Color* color = BaseColor(b.m_MeshRenderer.get());
        ASSERT_NE(color, nullptr);
        EXPECT_EQ(color->r, c.color.r);
        EXPECT_EQ(color->g, c.color.g);
    }
    b.goWeaponTarget = true;
    Frames(1);
    EXPECT_TRUE(b.takeReward);
    EXPECT_EQ(b.object().parent(), m_Gun->m_RewardsTarget.get());
    Seconds(2.1f);
    EXPECT_LT(b.transform().local_position().length(), 0.01f);
}

}  // namespace
}  // namespace screws_tests

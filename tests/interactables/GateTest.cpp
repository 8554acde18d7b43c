/*
 * Tests a gate's whole life: its value drops when play starts, bullets raise it, and the runner's
 * pass turns it into fire rate or range for the gun. Gates are built inactive, set up, activated
 * and then put into play, and that order matters because the drop is taken at the start of play.
 * Bullets are delivered by calling Damage directly, while the runner's pass mostly goes through
 * real collider steps. The later tests put a plated lock in front of the gate, which holds off
 * both bullets and runner until its hits are used up.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/Incremental/IncrementalManager.h"
#include "interactables/LevelPieceFixture.h"
#include "interactables/ModuleDamageable.h"
#include "interactables/Obstacles/ObstacleGateLock.h"
#include "shooting/Bullet.h"
#include "support/LogCapture.h"

namespace interactables_tests {
namespace {

using Vantorel::Game::ModuleDamageable;
using Vantorel::RunnerGenerator::ObstacleGateLock;

class GateTest : public LevelPieceFixture {
protected:
    // Reads the colour set on the first frame renderer's property block. When none was set it
    // returns a default-made colour, so the comparison decides the test rather than a null
    // pointer.
    static rt::Color FrameColor(const GateDefault& _gate) {
        const rt::Color* c =
            _gate.m_RendererFrames.front()->property_block().find_color(rt::kBaseColor);
        return c ? *c : rt::Color{};
    }
    static bool Same(rt::Color _a, rt::Color _b) {
        return _a.r == _b.r && _a.g == _b.g && _a.b == _b.b && _a.a == _b.a;
    }
    // The first preset record, which is the fire rate one. Range gates are compared with it too,
    // which works while both records keep the same default colours.
    const DefaultGatePreset::TypeParameters& Defaults() const {
        return m_Preset->m_TypeParameters.front();
    }
};

// One gate from the start of play through bullets to the runner's pass: the start-of-play
// drop (gun damage 1, loops times the remote multiplier 1), the text and colour after the
// hits, and what passing does to the gun.
TEST_F(GateTest, StartOfPlayBulletsAndPassTable) {
    struct Case {
        const char* name;
        GateType type;
        float authored;
        int loops;
        std::vector<float> bullets;
        const char* atPlay;
        const char* afterHits;
        float fireRate;  // after the pass, from 1
        float range;     // after the pass, from 10
    };
    // The value at play is authored - 1 - loops, so 10 in loop 3 shows +6. Each point is then
    // worth 0.1 of the stat: +9 takes the fire rate from 1 to 1.9, and +10.5 takes the range from
    // 10 to 11.05. Fire rate is held between 0.1 and 2.8, so -41 gives 0.1 instead of -3.1, and
    // +39 gives 2.8 instead of 4.9.
    const std::vector<Case> cases = {
        {"authored 10, loop 0", GateType::FireRate, 10, 0, {}, "+9", "+9", 1.9f, 10.0f},
        {"loop 3", GateType::FireRate, 10, 3, {}, "+6", "+6", 1.6f, 10.0f},
        {"-5 pumped by three 2s", GateType::FireRate, -4, 0, {2, 2, 2}, "-5", "+1", 1.1f, 10.0f},
        {"negative lowers", GateType::FireRate, -4, 0, {}, "-5", "-5", 0.5f, 10.0f},
        {"down to the floor", GateType::FireRate, -40, 0, {}, "-41", "-41", 0.1f, 10.0f},
        {"up to the cap", GateType::FireRate, 40, 0, {}, "+39", "+39", 2.8f, 10.0f},
        {"range", GateType::Range, 10, 0, {1.5f}, "+9", "+10.5", 1.0f, 11.05f},
        {"range down", GateType::Range, 1, 1, {}, "-1", "-1", 1.0f, 9.9f},
        {"zero passes with nothing", GateType::Range, 1, 0, {}, "0", "0", 1.0f, 10.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The previous case's pass changed the gun and left the game playing. Gun and state are
        // both set back, or the new gate would start from the wrong stats and miss its start of
        // play.
        Shot().m_FireRate = 1.0f;
        Shot().m_Range = 10.0f;
        Player().m_LevelLoopCount = c.loops;
        m_Game->m_State = GameState::WaitingTapToPlay;
        GateDefault* gate = MakeGate(c.type, c.authored);
        gate->object().set_active(true);
        Frames(1);
        EXPECT_FALSE(gate->runnerStarted) << "nothing changes before play";
        Play();
        EXPECT_TRUE(gate->runnerStarted);
        EXPECT_EQ(gate->m_ValueText->text, c.atPlay);
        // Kept from before the hits, so the second colour check runs only for a gate that crossed
        // from negative to positive.
        const bool negativeAtPlay = gate->m_Value < 0.0f;
        if (negativeAtPlay) {
            EXPECT_TRUE(Same(FrameColor(*gate), Defaults().m_NegativeColor));
        }
        for (float b : c.bullets) Hit(*gate, b);
        EXPECT_EQ(gate->m_ValueText->text, c.afterHits);
        if (negativeAtPlay && gate->m_Value > 0.0f) {
            EXPECT_TRUE(Same(FrameColor(*gate), Defaults().m_PositiveColor));
        }
        WalkThrough(0.0f);
        EXPECT_EQ(gate->m_State, PieceState::Interacted);
        EXPECT_TRUE(gate->m_PassedByRunner);
        EXPECT_NEAR(Shot().m_FireRate, c.fireRate, 1e-5f);
        EXPECT_NEAR(Shot().m_Range, c.range, 1e-5f);
        // All the cases build their gate at the same spot. A gate left active would meet the
        // runner again in the next case's walk.
        gate->object().set_active(false);
    }
}

TEST_F(GateTest, BulletsArePutAwayAndTheFrameTurnsWithTheSign) {
    GateDefault* gate = MakeGate(GateType::FireRate, -4);
    gate->object().set_active(true);
    Play();
    EXPECT_TRUE(Same(FrameColor(*gate), Defaults().m_NegativeColor));
    Bullet& bullet = MakeBullet(2.0f);
    gate->Damage(bullet, {});
    EXPECT_FALSE(bullet.object().active_self()) << "the gate stops the bullet";
    // Hit reuses the one bullet the gate has just switched off. That doesn't matter here, because
    // Damage is called directly and needs no collision.
    Hit(*gate, 3.0f);  // -5 + 2 + 3
    EXPECT_EQ(gate->m_ValueText->text, "0");
    EXPECT_TRUE(Same(FrameColor(*gate), Defaults().m_NotrColor));
    Hit(*gate, 0.5f);
    EXPECT_EQ(gate->m_ValueText->text, "+0.5");
    EXPECT_TRUE(Same(FrameColor(*gate), Defaults().m_PositiveColor));
}

// "G3": three significant digits, scientific outside [0.0001, 1000); the indicator
// multiplier scales the shown number only; the top follows the increase multiplier's sign.
TEST_F(GateTest, TextsInG3AndTopColourByTheMultiplier) {
    struct Case {
        float value, indicator, multiplier;
        const char* shown;
        const char* multiplierText;
        bool topPositive, topNegative;
    };
    // The fifth row shows 5 as "+50" through the indicator of 10 while the value stays 5. Positive
    // numbers get a plus sign in the value text but not in the multiplier text, and a multiplier
    // of exactly 0 gives the neutral top colour.
    const std::vector<Case> cases = {
        {12.5f, 1, 2, "+12.5", "2", true, false},
        {-3, 1, -0.5f, "-3", "-0.5", false, true},
        {1234, 1, 0, "+1.23E+03", "0", false, false},
        {0.123456f, 1, 1500, "+0.123", "1.5E+03", true, false},
        {5, 10, 1, "+50", "1", true, false},
        {-0.00002f, 1, 1, "-2E-05", "1", true, false},
    };
    GateDefault* gate = MakeGate(GateType::Range, 0);
    gate->object().set_active(true);
    // The game is still waiting for the tap, so the start-of-play drop doesn't touch the values
    // set below.
    Frames(1);
    EXPECT_EQ(gate->m_TypeText->text, "RANGE");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        // Record 1 is the range record, matching the gate's type. It is changed in place on the
        // preset the gate points to, and UpdateGateElements then has to pick up the new number.
        m_Preset->m_TypeParameters[1].m_IndicatorMultiplier = c.indicator;
        gate->m_Value = c.value;
        gate->m_IncreaseMultiplier = c.multiplier;
        gate->UpdateGateElements();
        EXPECT_EQ(gate->m_ValueText->text, c.shown);
        EXPECT_EQ(gate->m_IncreaseMultiplierText->text, c.multiplierText);
        const rt::Color* top =
            gate->m_RendererTops.front()->property_block().find_color(rt::kBaseColor);
        ASSERT_NE(top, nullptr);
        const DefaultGatePreset::TypeParameters& p = m_Preset->m_TypeParameters[1];
        EXPECT_TRUE(Same(*top, c.topPositive   ? p.m_PositiveColor
                               : c.topNegative ? p.m_NegativeColor
                                               : p.m_NotrColor));
    }
}

TEST_F(GateTest, ARelatedGateIgnoresTheRunnerThatPassedItsNeighbour) {
    // The triggers are 4.6 wide, so the pair covers -4.9 to -0.3 and 0.3 to 4.9. The runner is 0.9
    // wide, and at -2.6 it touches the left gate alone.
    GateDefault* left = MakeGate(GateType::FireRate, 6, {-2.6f, 0, 0}, "Left");
    GateDefault* right = MakeGate(GateType::Range, 6, {2.6f, 0, 0}, "Right");
    // Linked both ways, so whichever gate is passed can close the other.
    left->m_RelatedGates.emplace_back(right);
    right->m_RelatedGates.emplace_back(left);
    Counted leftTouch = MakePlayer("LeftTouch");
    Counted rightTouch = MakePlayer("RightTouch");
    left->m_InteractionFeedback = leftTouch.player;
    right->m_InteractionFeedback = rightTouch.player;
    left->object().set_active(true);
    right->object().set_active(true);
    Play();  // both at 5

    WalkThrough(-2.6f);
    EXPECT_NEAR(Shot().m_FireRate, 1.5f, 1e-5f);
    // The right gate was never touched. Passing the left one marks it Interacted and records the
    // runner's object in it, and with that it refuses the runner later.
    EXPECT_EQ(right->m_State, PieceState::Interacted);
    ASSERT_EQ(right->m_InteractedObjects.size(), 1u);
    EXPECT_EQ(right->m_InteractedObjects.front().get(), &m_RunnerCollider->object());
    EXPECT_FALSE(right->IsValidInteraction(*m_RunnerCollider));

    WalkThrough(2.6f);  // its colliders are still on: it must refuse the runner itself
    EXPECT_NEAR(Shot().m_FireRate, 1.5f, 1e-5f);
    // Had the right gate taken the runner, its 5 points would have made this 10.5.
    EXPECT_NEAR(Shot().m_Range, 10.0f, 1e-5f) << "no stat changes twice";
    EXPECT_EQ(*leftTouch.plays, 1);
    EXPECT_EQ(*rightTouch.plays, 0) << "closed without its own feedback";
    EXPECT_TRUE(left->m_PassedByRunner);
    EXPECT_FALSE(right->m_PassedByRunner);
}

// A gate behind a lock of five plates that takes three hits, as a level has it.
struct LockedGate {
    // Plain pointers: a plate that was thrown off is destroyed later, and its entry here then
    // dangles.
    GateDefault* gate;
    ObstacleGateLock* lock;
    std::vector<rt::Object*> plates;
};

class LockedGateTest : public GateTest {
protected:
    void SetUp() override {
        GateTest::SetUp();
        // A hit-count lock reads the gun's upgrades when it wakes, as in the game.
        rt::Object::create("Upgrades")
            ->add_component<Vantorel::IncrementalIdle::IncrementalManager>();
    }
    // Builds the lock as a child of a still inactive gate, so nothing wakes until the links, the
    // hit count and the health type are set. The health type has to come first because the module
    // reads its settings when it wakes. The final frame lets both pieces start before the test
    // looks at them.
    LockedGate MakeLocked(int _hits, int _plates = 5, bool _inUse = true) {
        GateDefault* gate = MakeGate(GateType::FireRate, 10);
        ObstacleGateLock* lock = MakePiece<ObstacleGateLock>({0, 0, -0.7f}, "Lock");
        lock->object().set_parent(&gate->object());
        auto* module = lock->object().add_component<ModuleDamageable>();
        module->m_HealhType = ModuleDamageable::HealthType::HitCount;
        std::vector<rt::Object*> plates;
        for (int k = 0; k < _plates; ++k) {
            rt::Object* plate = rt::Object::create("Plate" + std::to_string(k + 1), lock->object());
            // Plates stand 0.6 apart from the top down: 3.0, 2.4, 1.8, 1.2 and 0.6 for five of
            // them.
            plate->transform().set_position({0.0f, 3.0f - 0.6f * static_cast<float>(k), -0.7f});
            lock->m_Plates.emplace_back(plate);
            plates.push_back(plate);
        }
        lock->m_Gate = gate;
        gate->m_UseLockObstacle = _inUse;
        gate->m_LockObstacle = lock;
        gate->m_LockObstacleHitCount = _hits;
        lock->object().set_active(true);  // waits for its gate: the gate's branch is inactive
        gate->object().set_active(true);
        Frames(1);
        return {gate, lock, plates};
    }
};

TEST_F(LockedGateTest, TheLockShowsAPlatePerHitAndOpensTheGateOnTheLast) {
    LockedGate g = MakeLocked(3);
    ModuleDamageable* module = g.lock->m_ModuleDamageable.get();
    ASSERT_NE(module, nullptr);
    EXPECT_EQ(module->m_HealhType, ModuleDamageable::HealthType::HitCount);
    EXPECT_EQ(module->m_Health, 3.0f);
    // Three hits need three plates, so the first three stay shown and the last two are hidden.
    for (int k = 0; k < 5; ++k) EXPECT_EQ(g.plates[k]->active_self(), k < 3) << "plate " << k + 1;
    Play();  // 10 - 1

    Bullet& bullet = MakeBullet(2.0f);
    g.gate->Damage(bullet, {});
    EXPECT_EQ(g.gate->m_Value, 9.0f) << "a locked gate keeps its value";
    EXPECT_TRUE(bullet.object().active_self()) << "and leaves the bullet alone";

    for (int hit = 1; hit <= 3; ++hit) {
        SCOPED_TRACE(hit);
        Hit(*g.lock, 1.0f);
        // A plate gets its rigidbody only when it is thrown, so having one marks it as gone. Hit 1
        // throws plate 1, and the next plate must still be without a body.
        EXPECT_NE(g.plates[hit - 1]->get_component<rt::Rigidbody>(), nullptr) << "thrown off";
        if (hit < 3) {
            EXPECT_EQ(g.plates[hit]->get_component<rt::Rigidbody>(), nullptr);
        }
        EXPECT_EQ(g.gate->m_UseLockObstacle, hit < 3);
    }
    EXPECT_EQ(g.lock->m_State, PieceState::Broken);
    Frames(2);
    // 3.0 is the height at which the top plate was placed.
    EXPECT_GT(g.plates[0]->transform().position().y, 3.0f) << "plates fly up";
    Hit(*g.gate, 2.0f);
    EXPECT_EQ(g.gate->m_Value, 11.0f) << "open: bullets raise it";
    // A reference that empties itself when the plate is destroyed; the pointer in g.plates can't
    // tell.
    rt::Ref<rt::Object> thrown(g.plates[0]);
    m_Engine->seconds(5.1f);
    EXPECT_EQ(thrown.get(), nullptr) << "a thrown plate goes after five seconds";
}

TEST_F(LockedGateTest, TheLockObjectIsShownExactlyWhileTheGateUsesIt) {
    for (bool inUse : {true, false}) {
        SCOPED_TRACE(inUse);
        LockedGate g = MakeLocked(3, 5, inUse);
        EXPECT_EQ(g.lock->object().active_self(), inUse);
        // Destroying the gate takes its child lock with it, so the second round starts without the
        // first pair.
        Engine().destroy_now(&g.gate->object());
    }
}

TEST_F(LockedGateTest, ALockedGateRefusesTheRunnerUntilOpen) {
    LockedGate g = MakeLocked(1);
    Play();
    // Calls the interaction directly instead of walking through. The refusal must leave the state
    // at None, otherwise the same call after the lock opens would have no effect either.
    g.gate->OnInteraction(*m_RunnerCollider);
    EXPECT_EQ(g.gate->m_State, PieceState::None);
    EXPECT_NEAR(Shot().m_FireRate, 1.0f, 1e-6f);
    Hit(*g.lock, 1.0f);
    EXPECT_FALSE(g.gate->m_UseLockObstacle);
    g.gate->OnInteraction(*m_RunnerCollider);
    EXPECT_NEAR(Shot().m_FireRate, 1.9f, 1e-5f);
}

TEST_F(LockedGateTest, MoreHitsThanPlatesSwitchTheLocksCollidersOff) {
    // Seven hits on five plates. The first five each throw a plate; the sixth finds none left and
    // switches the collider off. One hit is then still owed, so the lock isn't broken and the gate
    // stays locked.
    LockedGate g = MakeLocked(7, 5);
    rt::Collider* collider = g.lock->m_Colliders.front().get();
    for (int hit = 1; hit <= 5; ++hit) Hit(*g.lock, 1.0f);
    EXPECT_TRUE(collider->enabled()) << "the fifth plate fell, the lock stands";
    Hit(*g.lock, 1.0f);
    EXPECT_FALSE(collider->enabled());
    EXPECT_NE(g.lock->m_State, PieceState::Broken);
    EXPECT_TRUE(g.gate->m_UseLockObstacle);
}

TEST_F(GateTest, AGateTypeWithoutAPresetRecordIsLoggedAndChangesNothing) {
    // The fixture lists fire rate first and range second, so this drops the range record.
    m_Preset->m_TypeParameters.pop_back();  // no range record
    // Opened before the gate is made, so errors logged while it wakes are counted as well as those
    // from play and the pass.
    testing_support::LogCapture log;
    GateDefault* gate = MakeGate(GateType::Range, 10);
    gate->object().set_active(true);
    Play();
    WalkThrough(0.0f);
    EXPECT_GE(log.CountAtLeast(rt::LogLevel::Error), 1);
    // With its record the gate would have stood at +9 and raised the range to 10.9.
    EXPECT_NEAR(Shot().m_Range, 10.0f, 1e-6f);
}

}  // namespace
}  // namespace interactables_tests

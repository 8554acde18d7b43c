/*
 * Takes gate, collectible and obstacle templates by name and checks the placed result: the links
 * between parts, the text on labels, and what a shot or a passing runner does to them. Place makes
 * a new instance from the engine's template store, Play puts the game into its playing state,
 * WalkThrough carries the runner past at a given x, and Hit deals damage. Most readings depend on
 * that order, and several need frames or seconds to run first, because labels, bars and released
 * objects settle after the event that changes them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/Incremental/IncrementalManager.h"
#include "interactables/Collectibles/CollectibleMoney.h"
#include "interactables/Collectibles/CollectibleSoldierCard.h"
#include "interactables/InteractableHealthIndicator.h"
#include "interactables/LevelPieceFixture.h"
#include "interactables/ModuleDamageable.h"
#include "interactables/Obstacles/ObstacleEnemy.h"
#include "interactables/Obstacles/ObstacleGateLock.h"
#include "interactables/Obstacles/ObstacleHexagon.h"
#include "interactables/Obstacles/ObstacleSpeeder.h"
#include "platform/physics/Collider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/text/NumberFormat.h"
#include "support/LogCapture.h"

namespace interactables_tests {
namespace {

using Vantorel::Game::ModuleDamageable;
using Vantorel::RunnerGenerator::CollectibleMoney;
using Vantorel::RunnerGenerator::CollectibleSoldierCard;
using Vantorel::RunnerGenerator::ObstacleEnemy;
using Vantorel::RunnerGenerator::ObstacleGateLock;

// The shipped gate, collectible and obstacle templates, placed as a level places them.
class PieceKindsTemplatesTest : public LevelPieceFixture {
protected:
    void SetUp() override {
        LevelPieceFixture::SetUp();
        // Hit-count pieces read the gun's upgrades when they wake, as in the game.
        rt::Object::create("Upgrades")
            ->add_component<Vantorel::IncrementalIdle::IncrementalManager>();
    }
    rt::Object* Place(const std::string& _name, rt::Vec3 _position = {}) {
        // An unknown name comes back as null, so a test can report it with ASSERT_NE instead of
        // failing inside instantiate.
        rt::Object* source = Engine().templates().get(_name);
        if (!source) return nullptr;
        rt::Object* o = rt::instantiate(*source);
        // The copy is moved, not the template, so a later Place of the same name starts from
        // unchanged data.
        o->transform().set_position(_position);
        return o;
    }
};

TEST_F(PieceKindsTemplatesTest, EachLoadsCleanlyOnTheInteractableLayerForTheRunner) {
    const std::vector<std::string> names = {
        "GateFireRate", "GateRange",     "GateFireRateLocked", "Coin",
        "SoldierCard",  "ObstacleEnemy", "ObstacleHexagon",    "ObstacleSpeeder"};
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        // Opened before Place, so warnings from instantiation, from Play and from the first frame
        // all count. A fresh capture in each round charges a warning to the piece that caused it.
        testing_support::LogCapture log;
        rt::Object* piece = Place(name);
        ASSERT_NE(piece, nullptr);
        Play();
        Frames(1);
        EXPECT_EQ(log.CountAtLeast(rt::LogLevel::Warning), 0);
        ExpectAPieceForTheRunner(*piece);
        // A failed ASSERT inside a helper returns from the helper alone, so the loop has to stop
        // itself here.
        if (HasFatalFailure()) return;
        // The pieces share the origin, so the finished one is switched off before the next is
        // placed. Putting the state back to waiting lets Play start the next round from the same
        // point.
        piece->set_active(false);
        m_Game->m_State = GameState::WaitingTapToPlay;
    }
}

TEST_F(PieceKindsTemplatesTest, GatesShowTheirTitleAndValueAndThePairCloseEachOther) {
    struct Case {
        const char* name;
        const char* title;
    };
    for (const Case& c : std::vector<Case>{{"GateFireRate", "FIRE RATE"}, {"GateRange", "RANGE"}}) {
        SCOPED_TRACE(c.name);
        auto* gate = Place(c.name)->get_component<GateDefault>();
        ASSERT_NE(gate, nullptr);
        Frames(1);
        EXPECT_EQ(gate->m_TypeText->text, c.title);
        // The label carries the sign as well, so a gate worth 10 must read "+10" and not "10".
        EXPECT_EQ(gate->m_ValueText->text, "+10");
        EXPECT_FALSE(gate->m_RendererFrames.empty());
        // Switched off so that a single gate standing at the origin takes no part in the walk
        // through the pair below.
        gate->object().set_active(false);
    }
    rt::Object* pair = Place("GatePair");
    ASSERT_NE(pair, nullptr);
    auto* left = pair->transform().find("Left")->object().get_component<GateDefault>();
    auto* right = pair->transform().find("Right")->object().get_component<GateDefault>();
    ASSERT_TRUE(left && right);
    EXPECT_EQ(left->m_GateType, GateType::FireRate);
    EXPECT_EQ(right->m_GateType, GateType::Range);
    EXPECT_FLOAT_EQ(left->transform().position().x, -2.6f);
    EXPECT_FLOAT_EQ(right->transform().position().x, 2.6f);
    // Each gate must list its partner and nothing else. Closing the other gate depends on this
    // link, so it is checked in both directions before the runner moves.
    ASSERT_EQ(left->m_RelatedGates.size(), 1u);
    ASSERT_EQ(right->m_RelatedGates.size(), 1u);
    EXPECT_EQ(left->m_RelatedGates.front().get(), right);
    EXPECT_EQ(right->m_RelatedGates.front().get(), left);
    Play();
    // The left gate is walked first. By the second walk the right one must already be closed, so
    // it ends as Interacted while its m_PassedByRunner stays false.
    WalkThrough(-2.6f);
    WalkThrough(2.6f);
    EXPECT_TRUE(left->m_PassedByRunner);
    EXPECT_FALSE(right->m_PassedByRunner);
    EXPECT_EQ(right->m_State, PieceState::Interacted);
    // The left gate is the fire-rate one, so the rate moves above 1 while the range, which the
    // right gate would have changed, is expected at 10.
    EXPECT_NEAR(Shot().m_Range, 10.0f, 1e-6f);
    EXPECT_GT(Shot().m_FireRate, 1.0f);
}

TEST_F(PieceKindsTemplatesTest, TheLockedGateShowsThreeOfItsFivePlatesAndOpensAfterThreeHits) {
    rt::Object* root = Place("GateFireRateLocked");
    auto* gate = root->get_component<GateDefault>();
    ASSERT_NE(gate, nullptr);
    EXPECT_TRUE(gate->m_UseLockObstacle);
    EXPECT_EQ(gate->m_LockObstacleHitCount, 3);
    // The gate holds its lock through a more general reference. The cast gives null both for an
    // empty reference and for an obstacle of another kind, so one check covers both.
    auto* lock = dynamic_cast<ObstacleGateLock*>(gate->m_LockObstacle.get());
    ASSERT_NE(lock, nullptr);
    EXPECT_EQ(lock->m_Gate.get(), gate);
    ASSERT_EQ(lock->m_Plates.size(), 5u);
    Frames(1);
    // The plates shown match the hits needed: with a count of 3, plates 0 to 2 are active and
    // plates 3 and 4 stay hidden.
    for (int k = 0; k < 5; ++k) EXPECT_EQ(lock->m_Plates[k]->active_self(), k < 3);
    Play();
    // Three hits of 1 use up the count of 3. The lock then breaks and clears the gate's
    // m_UseLockObstacle, which is what opens the gate.
    for (int hit = 0; hit < 3; ++hit) Hit(*lock, 1.0f);
    EXPECT_FALSE(gate->m_UseLockObstacle);
    EXPECT_EQ(lock->m_State, PieceState::Broken);
    // A thrown plate tumbles on a box of its own size.
    rt::Object* thrown = lock->m_Plates[0].get();
    ASSERT_NE(thrown, nullptr);
    auto* box = thrown->get_component<rt::BoxCollider>();
    auto* mesh = thrown->get_component<rt::MeshRenderer>();
    ASSERT_TRUE(box && mesh);
    EXPECT_NEAR(box->size().x, mesh->size.x, 1e-6f);
    EXPECT_NEAR(box->size().y, mesh->size.y, 1e-6f);
    EXPECT_NEAR(box->size().z, mesh->size.z, 1e-6f);
}

// A bullet that hits a shipped piece ends there: none is left hanging in the air in front of it.
TEST_F(PieceKindsTemplatesTest, EveryPieceABulletHitsPutsTheBulletAway) {
    const std::vector<std::string> names = {
        "BreakablePiece", "GateFireRate",  "GateRange",       "Coin",
        "SoldierCard",    "ObstacleEnemy", "ObstacleHexagon", "ObstacleSpeeder"};
    // Called once, before anything is placed, so these pieces wake in a game that is already
    // playing.
    Play();
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        rt::Object* o = Place(name);
        ASSERT_NE(o, nullptr);
        Frames(1);
        auto* piece = o->get_component<Interactable>();
        ASSERT_NE(piece, nullptr);
        // A new bullet for each piece, switched on explicitly, so finding it inactive afterwards
        // can only be the result of Damage.
        Bullet& bullet = MakeBullet(1.0f);
        bullet.object().set_active(true);
        // Damage is called directly, so the check does not depend on a collision being detected.
        piece->Damage(bullet, piece->transform().position());
        EXPECT_FALSE(bullet.object().active_self());
        Engine().destroy_now(o);
    }
}

// Shot but not broken, the crate's number eases down to what is left of its health.
TEST_F(PieceKindsTemplatesTest, TheCratesHealthLabelCountsDownWhenShot) {
    rt::Object* crate = Place("BreakablePiece");
    ASSERT_NE(crate, nullptr);
    auto* piece = crate->get_component<Vantorel::RunnerGenerator::Interactable>();
    auto* label = crate->get_component_in_children<Vantorel::UI::InteractableHealthIndicator>();
    ASSERT_TRUE(piece && label && label->m_TxtValue.get());
    ModuleDamageable* health = piece->m_ModuleDamageable.get();
    ASSERT_NE(health, nullptr);
    Play();
    // Read before the shot, because the last expectation is worked out from it: full less 20.
    const float full = health->m_Health;
    EXPECT_EQ(label->m_TxtValue->text, rt::format_number(full, "0.#"));
    Hit(*piece, 20.0f);
    // The number eases instead of jumping, so an earlier reading could catch a value between the
    // two.
    m_Engine->seconds(3.0f);
    EXPECT_EQ(label->m_TxtValue->text, rt::format_number(full - 20.0f, "0.#"));
}

TEST_F(PieceKindsTemplatesTest, TheCoinPaysAndTheCardReleasesSoldiersFromItsPool) {
    // The currencies have to exist before the coin is collected, since its pay is added to them.
    Vantorel::Data::Local::PlayerData::Instance()->CreateInGameCurrencies();
    auto* coin = Place("Coin")->get_component<CollectibleMoney>();
    ASSERT_NE(coin, nullptr);
    Play();
    WalkThrough(0.0f);
    m_Engine->seconds(1.1f);
    // Equality fails for a coin that pays twice as well as for one that pays nothing. The next
    // line rules out a coin worth 0, which would match an unpaid balance.
    EXPECT_EQ(Player().m_InGameCurrencies.m_Coin.m_Value, coin->m_Money);
    EXPECT_GT(coin->m_Money, 0);

    auto* card = Place("SoldierCard", {0.0f, 0.0f, 30.0f})->get_component<CollectibleSoldierCard>();
    ASSERT_NE(card, nullptr);
    Frames(1);
    EXPECT_EQ(card->m_InfoText->text, "0/5");
    rt::Transform* fill = card->transform().find("Visual")->find("Bar")->find("Fill");
    ASSERT_NE(fill, nullptr);
    EXPECT_FALSE(fill->object().active_self()) << "an empty bar shows nothing";
    for (int hit = 0; hit < 3; ++hit) Hit(*card, 1.0f);
    Frames(1);
    // Three hits of 1 towards a target of 5 give 3 / 5 = 0.6, drawn as the fill's x scale.
    EXPECT_NEAR(fill->local_scale().x, 0.6f, 1e-5f) << "the bar shows the image's fill";
    // This brings the total to six, one more than the card needs, so a hit on a card that is
    // already full is covered too.
    for (int hit = 3; hit < 6; ++hit) Hit(*card, 1.0f);
    EXPECT_TRUE(card->m_isFull);
    m_Engine->seconds(1.5f);
    const auto& pool = card->m_SoldierPooler->m_Pools.at(0).m_PooledObjects;
    ASSERT_EQ(pool.size(), 5u);
    for (const auto& soldier : pool) {
        ASSERT_NE(soldier.get(), nullptr);
        EXPECT_TRUE(soldier->active_self());
        // The card stands at z 30, so each soldier must be more than 15 ahead of it after a second
        // and a half.
        EXPECT_GT(soldier->transform().position().z, 45.0f) << "pushed forward";
    }
}

TEST_F(PieceKindsTemplatesTest, TheEnemyTakesItsPoseAndItsBarFollowsItsHealth) {
    rt::Object* root = Place("ObstacleEnemy");
    auto* enemy = root->get_component<ObstacleEnemy>();
    ASSERT_NE(enemy, nullptr);
    ASSERT_NE(enemy->m_Animator.get(), nullptr);
    ASSERT_NE(enemy->m_Renderer.get(), nullptr);
    Play();
    ModuleDamageable* health = enemy->m_ModuleDamageable.get();
    ASSERT_NE(health, nullptr);
    rt::Transform* bar = root->transform().find("HealthBar")->find("Fill");
    EXPECT_FLOAT_EQ(bar->local_scale().x, 1.0f);
    Hit(*enemy, health->m_MaxHealth / 2.0f);
    // Read straight after the hit with no frame between, so the renderer's property has to be
    // written as part of taking damage. The bar is given a frame before it is read.
    EXPECT_FLOAT_EQ(*enemy->m_Renderer->property_block().find_float("_Percent"), 0.5f);
    Frames(1);
    // With half the health left the sum in the message is -2 + 2.5 = 0.5, which is the expected
    // scale.
    EXPECT_NEAR(bar->local_scale().x, 0.5f, 1e-5f) << "-2 + 5 x 0.5 drawn as half a bar";
    // Only half the health is left, so this hit deals twice what is needed. Damage beyond the
    // remaining health must still end in death.
    Hit(*enemy, health->m_MaxHealth);
    Frames(2);
    // The parameter shows what the enemy asked for, the state name shows that the animator really
    // went there. Both are read after two frames.
    EXPECT_EQ(enemy->m_Animator->get_int("State"), 2);
    EXPECT_EQ(enemy->m_Animator->current_state_name(), "Death");
}

}  // namespace
}  // namespace interactables_tests

// The shipped runner, firing its shipped gun down a straight road, meets a shipped coin, gate
// and enemy: bullets raise the gate until the runner passes it, the pass changes the fire
// rate by a tenth of the value it had then, the coin pays, the enemy is shot at and stands
// in the way.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "data/Local/PlayerData.h"
#include "interactables/Collectibles/CollectibleMoney.h"
#include "interactables/Gates/GateDefault.h"
#include "interactables/ModuleDamageable.h"
#include "interactables/ModuleMovement.h"
#include "interactables/Obstacles/Obstacle.h"
#include "interactables/Obstacles/ObstacleEnemy.h"
#include "runner/RunnerFixture.h"
#include "shooting/Bullet.h"
#include "shooting/RunnerShooterController.h"

namespace runner_testing {
namespace {

using Vantorel::RunnerGenerator::CollectibleMoney;
using Vantorel::RunnerGenerator::GateDefault;
using Vantorel::RunnerGenerator::Interactable;
using Vantorel::RunnerGenerator::ObstacleEnemy;

class ShippedPiecesRunTest : public RunnerFixture {
protected:
    void SetUp() override {
        RunnerFixture::SetUp();
        m_Level->m_Runner.reset(m_Root);
        Vantorel::Data::Local::PlayerData::Instance()->CreateInGameCurrencies();
    }
    template <class T>
    T* Place(const char* _name, rt::Vec3 _position) {
        rt::Object* o = Engine().instantiate(*Engine().templates().get(_name));
        o->transform().set_position(_position);
        return o->get_component<T>();
    }
};

TEST_F(ShippedPiecesRunTest, TheGunPumpsTheGateTheRunnerPassesAndTheCoinPays) {
    auto* coin = Place<CollectibleMoney>("Coin", {0.0f, 0.0f, 12.0f});
    auto* gate = Place<GateDefault>("GateFireRate", {0.0f, 0.0f, 30.0f});
    auto* enemy = Place<ObstacleEnemy>("ObstacleEnemy", {0.0f, 0.0f, 48.0f});
    ASSERT_TRUE(coin && gate && enemy);
    auto& shot = m_Runner->GetShooter()->m_ShootData;
    SetGameState(GameManager::State::Playing);
    Raise("PlayStart");
    Frame();
    EXPECT_FLOAT_EQ(gate->m_Value, 10.0f - shot.m_Damage) << "the start-of-play drop";

    float atPass = gate->m_Value;
    const float rateBefore = shot.m_FireRate;
    for (int frame = 0; frame < 600 && gate->m_State == Interactable::State::None; ++frame) {
        atPass = gate->m_Value;
        Frame();
    }
    ASSERT_EQ(gate->m_State, Interactable::State::Interacted);
    EXPECT_TRUE(gate->m_PassedByRunner);
    EXPECT_GT(atPass, 10.0f - shot.m_Damage) << "bullets raised it before the pass";
    EXPECT_NEAR(shot.m_FireRate, std::min(rateBefore + atPass * 0.1f, 2.8f), 1e-4f);
    EXPECT_EQ(gate->m_Value, atPass) << "passed, it takes no more bullets";

    Seconds(1.5f);
    EXPECT_EQ(
        Vantorel::Data::Local::PlayerData::Instance()->m_Data->m_InGameCurrencies.m_Coin.m_Value,
        coin->m_Money);

    Seconds(4.0f);
    auto* health = enemy->m_ModuleDamageable.get();
    ASSERT_NE(health, nullptr);
    EXPECT_LT(health->m_Health, health->m_MaxHealth) << "shot at";
    EXPECT_TRUE(enemy->m_State == Interactable::State::Broken || m_Runner->m_JumpBackCount >= 1);
}

// A standing obstacle is never run through. Knocked back, a runner that does not steer is
// thrown aside, clear of it, and passes it by; where the road leaves no room it meets the
// obstacle again and again (the gun is silent here) until a shot opens the way, and the
// locked gate, shot open, then takes it.
TEST_F(ShippedPiecesRunTest, TheRunnerNeverRunsThroughAnObstacleThatStillStands) {
    struct Case {
        const char* name;
        float face;  // world z of the part in the runner's way
        bool room;   // the steering limits leave room beside it
    };
    const Case cases[] = {{"ObstacleEnemy", 20.0f, true},
                          {"ObstacleSpeeder", 20.0f, true},
                          {"ObstacleSpeeder", 20.0f, false},
                          {"GateFireRateLocked", 20.0f - 0.7f, false}};
    auto& shot = m_Runner->GetShooter()->m_ShootData;
    shot.SetFireRate(0.0f);
    SetGameState(GameManager::State::Playing);
    Raise("PlayStart");
    const rt::Vec2 limits = Tuning().m_RunnerHorizontalLimits;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.name << (c.room ? " with room" : " without room"));
        Tuning().m_RunnerHorizontalLimits = c.room ? limits : rt::Vec2{-0.5f, 0.5f};
        Steering().HorizontalPos = 0.0f;
        Follower().set_distance(0.0f);
        Seconds(0.5f);
        rt::Object* piece = Engine().instantiate(*Engine().templates().get(c.name));
        piece->transform().set_position({0.0f, 0.0f, 20.0f});
        if (auto* swing = piece->get_component<Vantorel::Game::ModuleMovement>()) {
            swing->StopActions();
            piece->transform().set_position({0.0f, 0.0f, 20.0f});
        }
        auto* obstacle = piece->get_component_in_children<Vantorel::RunnerGenerator::Obstacle>();
        ASSERT_NE(obstacle, nullptr);
        const int knocks = m_Runner->m_JumpBackCount;
        float farthest = 0.0f;
        bool armedWhenPassed = false;
        for (int frame = 0; frame < 8 * 60 && farthest < c.face + 3.0f; ++frame) {
            Frame();
            const float z = Movement().position().z;
            if (z > c.face && farthest <= c.face)
                armedWhenPassed = obstacle->m_State == Interactable::State::None;
            farthest = std::max(farthest, z);
        }
        if (c.room) {
            EXPECT_EQ(m_Runner->m_JumpBackCount - knocks, 1);
            EXPECT_GT(farthest, c.face) << "thrown aside, it runs on";
            EXPECT_TRUE(armedWhenPassed) << "past it standing, not through it switched off";
        } else {
            EXPECT_GE(m_Runner->m_JumpBackCount - knocks, 2);
            EXPECT_LT(farthest, c.face);
        }

        if (auto* gate = piece->get_component<GateDefault>()) {
            EXPECT_EQ(gate->m_State, Interactable::State::None);
            auto* bullet =
                rt::Object::create("Bullet")->add_component<Vantorel::RunnerGenerator::Bullet>();
            bullet->m_Value = 1.0f;
            while (obstacle->m_State != Interactable::State::Broken) {
                bullet->object().set_active(true);
                obstacle->Damage(*bullet, obstacle->transform().position());
            }
            const float rate = shot.m_FireRate;
            Seconds(4.0f);
            EXPECT_EQ(gate->m_State, Interactable::State::Interacted) << "open, it takes the runner";
            EXPECT_GT(shot.m_FireRate, rate);
            shot.SetFireRate(0.0f);
        }
        Engine().destroy_now(piece);
    }
    Tuning().m_RunnerHorizontalLimits = limits;
}

// A piece the runner meets either acts or is visibly passed over. The fly ring, met anywhere
// across it, is gone before the runner's gun reaches it (and one passed beside stays); a
// fire-rate gate met while rising, flying or landing either takes the runner or sees it pass
// clearly above its top bar.
TEST_F(ShippedPiecesRunTest, AFlyRingAndAGateAfterItEitherActOrArePassedAbove) {
    constexpr float kRing = 20.0f;
    constexpr float kRingFront = kRing - 0.175f;
    constexpr float kGunReach = 1.0f;     // the gun's muzzle ahead of the runner's middle
    constexpr float kBodyDepth = 0.3f;    // the body's half depth
    constexpr float kGateTop = 3.65f;     // the top of the gate's top bar
    constexpr float kGateHalfDepth = 0.3f;
    struct Case {
        float side;  // the pieces' offset across the road from the runner's line
        float gap;   // from the ring to the gate
        bool flies;
    };
    const Case cases[] = {{0.0f, 3.0f, true},   {0.0f, 10.0f, true}, {2.6f, 22.0f, true},
                          {-2.6f, 26.0f, true}, {0.0f, 29.0f, true}, {3.2f, 12.0f, false}};
    SetGameState(GameManager::State::Playing);
    Raise("PlayStart");
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "side " << c.side << ", gate " << c.gap << " on");
        Follower().set_distance(0.0f);
        Frame();
        rt::Object* ring = Engine().instantiate(*Engine().templates().get("FlyEffector"));
        ring->transform().set_position({c.side, 0.0f, kRing});
        rt::Object* gateObject = Engine().instantiate(*Engine().templates().get("GateFireRate"));
        const float gateZ = kRing + c.gap;
        gateObject->transform().set_position({c.flies ? c.side : 0.0f, 0.0f, gateZ});
        auto* gate = gateObject->get_component<GateDefault>();
        rt::Object& ringVisual = ring->transform().find("Visual")->object();

        float highest = 0.0f;
        float lowestAtGate = 1e9f;
        bool ringShownInTheWay = false;
        for (int frame = 0; frame < 10 * 60 && Movement().position().z < gateZ + 4.0f; ++frame) {
            Frame();
            const float z = Movement().position().z;
            const float height = Movement().local_position().y;
            highest = std::max(highest, height);
            if (z + kGunReach >= kRingFront && z - kBodyDepth <= kRing + 0.175f &&
                ringVisual.active_in_hierarchy())
                ringShownInTheWay = true;
            if (std::fabs(z - gateZ) <= kGateHalfDepth + kBodyDepth)
                lowestAtGate = std::min(lowestAtGate, height);
        }
        EXPECT_EQ(highest > 1.0f, c.flies);
        EXPECT_EQ(ringShownInTheWay, !c.flies) << "met, the ring is gone before the runner";
        EXPECT_TRUE(gate->m_State == Interactable::State::Interacted || lowestAtGate > kGateTop)
            << "lowest " << lowestAtGate << " at the gate, which did nothing";
        Engine().destroy_now(ring);
        Engine().destroy_now(gateObject);
        Seconds(4.0f);  // the flight comes down
    }
}

}  // namespace
}  // namespace runner_testing

// The shipped runner, firing its shipped gun down a straight road, meets a shipped coin, gate
// and enemy: bullets raise the gate until the runner passes it, the pass changes the fire
// rate by a tenth of the value it had then, the coin pays, the enemy is shot at and stands
// in the way.

#include <gtest/gtest.h>

#include <algorithm>

#include "data/Local/PlayerData.h"
#include "interactables/Collectibles/CollectibleMoney.h"
#include "interactables/Gates/GateDefault.h"
#include "interactables/ModuleDamageable.h"
#include "interactables/Obstacles/ObstacleEnemy.h"
#include "runner/RunnerFixture.h"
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
    EXPECT_TRUE(enemy->m_State == Interactable::State::Broken || m_Runner->m_JumpBackCount == 1);
}

}  // namespace
}  // namespace runner_testing

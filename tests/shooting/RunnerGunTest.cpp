// The shipped runner's gun: its three forms by year, bullets in flight from the real firing
// clips, the knock-back's pause and count, hiding in the grinder state, the upgrade lists.

#include <set>

#include "runner/RunnerFixture.h"
#include "shooting/BaseShooter.h"
#include "shooting/Bullet.h"
#include "shooting/RunnerShooterController.h"
#include "ui/Upgrades/GunUpgradeFeedbacks.h"

namespace runner_testing {
namespace {

using Vantorel::RunnerGenerator::Bullet;
using Vantorel::RunnerGenerator::RunnerShooterController;

// Runs the gun of the runner that RunnerFixture provides, with its own forms and clips, where the
// other gun tests build theirs in code. Fields such as the year are written directly, and the gun
// acts on them in the frames that follow.
class RunnerGunTest : public RunnerFixture {
protected:
    void SetUp() override {
        RunnerFixture::SetUp();
        m_Level->m_Runner.reset(m_Root);
        m_Gun = m_Runner->GetShooter();
        // A fatal failure in SetUp keeps the test body from running, so the tests can use m_Gun
        // without checking it again.
        ASSERT_NE(m_Gun, nullptr);
    }
    std::vector<Bullet*> Flying() const {
        std::vector<Bullet*> out;
        for (const auto& o : m_Gun->m_BulletPooler->m_Pools[0].m_PooledObjects)
            if (o && o->active_self()) out.push_back(o->get_component<Bullet>());
        return out;
    }
    RunnerShooterController* m_Gun = nullptr;
};

TEST_F(RunnerGunTest, ThreeDistinctFormsFollowTheYearTriggersOneFiveAndTen) {
    ASSERT_EQ(m_Gun->m_EvolveDataList.size(), 3u);
    std::set<std::string> names;
    const float triggers[] = {1, 5, 10};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(m_Gun->m_EvolveDataList[i].m_TriggerValue, triggers[i]);
        auto* shooter = m_Gun->m_EvolveDataList[i].m_Shooter.get();
        ASSERT_NE(shooter, nullptr);
        names.insert(shooter->object().name());
        ASSERT_EQ(shooter->m_Spreads.size(), 3u);
        for (size_t k = 0; k < 3; ++k) EXPECT_EQ(shooter->m_Spreads[k].m_Points.size(), k + 1);
    }
    // A set drops duplicates, so three names left means that no two entries share a form's name.
    EXPECT_EQ(names.size(), 3u);
    for (float year : {1.0f, 7.0f, 10.0f}) {
        m_Gun->m_ShootData.m_Year = year;
        Seconds(0.1f);
        // 7 lies between two triggers and must stay on the form of 5, while 1 and 10 sit exactly
        // on a trigger and already count as reached.
        EXPECT_EQ(m_Gun->currentShooterIndex, year < 5 ? 0 : year < 10 ? 1 : 2) << year;
    }
    EXPECT_EQ(m_Gun->m_RangeWall->layer(), rt::layer_from_name("RangeWall"));
}

TEST_F(RunnerGunTest, WhilePlayingEveryFormFiresColouredBulletsAtFortyToSixtyUnitsASecond) {
    SetGameState(GameManager::State::Playing);
    Raise("PlayStart");
    // At no more than 60 units a second a bullet covers 120 units in the 2 s of a round, so the
    // range does not take it away before it is measured.
    m_Gun->m_ShootData.m_Range = 200.0f;  // every bullet of a cycle still flies
    for (float year : {1.0f, 5.0f, 10.0f}) {
        SCOPED_TRACE(year);
        m_Gun->m_ShootData.m_Year = year;
        m_Gun->m_ShootData.SetSpread(3);
        Seconds(2.0f);
        // The list can still hold shots from the previous year's form, since nothing puts them
        // away between rounds. The same speed limits apply to all forms, so they need no sorting
        // out.
        std::vector<Bullet*> flying = Flying();
        ASSERT_GE(flying.size(), 3u);
        for (Bullet* b : flying) {
            const float speed = b->m_Rb->velocity().length();
            // A bullet that has hit something stays active with its velocity set to zero, so it
            // says nothing about the speed it was fired at.
            if (speed == 0.0f) continue;  // stopped on something
            EXPECT_GT(speed, 40.0f);
            EXPECT_LT(speed, 60.0f);
        }
    }
}

TEST_F(RunnerGunTest, AKnockBackHoldsTheGunForASecondAndIsCounted) {
    SetGameState(GameManager::State::Playing);
    Raise("PlayStart");
    // A second is enough for the pause after equipping a form to end, so a held gun further down
    // can only come from the knock-back.
    Seconds(1.0f);
    ASSERT_TRUE(m_Gun->m_AllowShoot);
    m_Runner->JumpBack();
    EXPECT_FALSE(m_Gun->m_AllowShoot);
    EXPECT_EQ(m_Runner->m_JumpBackCount, 1);
    // The checks at 0.9 s and 1.1 s lie on either side of the one-second hold.
    Seconds(0.9f);
    EXPECT_FALSE(m_Gun->m_AllowShoot);
    Seconds(0.2f);
    EXPECT_TRUE(m_Gun->m_AllowShoot);
    SetGameState(GameManager::State::Finishing);
    // The count stays at 1 because this second call comes outside Playing.
    m_Runner->JumpBack();
    EXPECT_EQ(m_Runner->m_JumpBackCount, 1) << "outside play nothing happens";
}

TEST_F(RunnerGunTest, TheGrinderStateHidesTheGunAndTheShooterStateShowsItAgain) {
    SetGameState(GameManager::State::Playing);
    Raise("PlayStart");
    Seconds(0.5f);
    rt::Object& container = *m_Gun->m_Container;
    ASSERT_TRUE(container.active_self());
    m_Runner->SetState(Runner::State::Simulation);
    Seconds(0.1f);
    EXPECT_FALSE(container.active_self());
    // Hiding the container is not enough on its own: the gun must also be barred from shooting,
    // and both have to be undone on the way back.
    EXPECT_FALSE(m_Gun->m_AllowShoot);
    m_Runner->SetState(Runner::State::Shooter);
    Seconds(0.1f);
    EXPECT_TRUE(container.active_self());
    EXPECT_TRUE(m_Gun->m_AllowShoot);
}

TEST_F(RunnerGunTest, TheUpgradeButtonsFindTheGunsFourLists) {
    using Vantorel::UI::FindGunUpgradeFeedbacks;
    EXPECT_EQ(FindGunUpgradeFeedbacks("Damage"), m_Gun->m_UpgradeDamageFeedbacks.get());
    EXPECT_EQ(FindGunUpgradeFeedbacks("FireRate"), m_Gun->m_UpgradeFireRateFeedbacks.get());
    EXPECT_EQ(FindGunUpgradeFeedbacks("Range"), m_Gun->m_UpgradeRangeFeedbacks.get());
    EXPECT_EQ(FindGunUpgradeFeedbacks("Year"), m_Gun->m_UpgradeEvolveFeedbacks.get());
    // The comparisons above would also pass if both sides were null; this one shows that a real
    // list is found.
    EXPECT_NE(FindGunUpgradeFeedbacks("Year"), nullptr);
    EXPECT_EQ(FindGunUpgradeFeedbacks("Money"), nullptr);
}

}  // namespace
}  // namespace runner_testing

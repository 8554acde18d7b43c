// The shipped runner's gun at its cap with spread 3: once every pooled bullet has flown, the
// frames between shots, with bullets flying, casting and trailing, allocate nothing.

#define COUNTING_NEW_COUNTER_ONLY
#include "support/CountingNew.h"

#include "runner/RunnerFixture.h"
#include "shooting/Bullet.h"
#include "shooting/RunnerShooterController.h"

namespace runner_testing {
namespace {

using ShootingAllocationTest = RunnerFixture;

TEST_F(ShootingAllocationTest, FramesWithBulletsInFlightAllocateNothing) {
    m_Level->m_Runner.reset(m_Root);
    auto* gun = m_Runner->GetShooter();
    ASSERT_NE(gun, nullptr);
    SetGameState(GameManager::State::Playing);
    Raise("PlayStart");
    gun->m_ShootData.SetFireRate(Vantorel::RunnerGenerator::ShootData::kMaxFireRate);
    gun->m_ShootData.SetSpread(3);
    gun->m_ShootData.m_Range = 150.0f;
    Seconds(8.0f);  // the ring of bullets has come round: every one has been live once

    gun->m_ShootData.SetFireRate(0.0f);  // no more shots; those fired fly on for up to 3 s
    Frames(2);
    auto flying = [&] {
        int n = 0;
        for (const auto& o : gun->m_BulletPooler->m_Pools[0].m_PooledObjects)
            if (o && o->active_self()) ++n;
        return n;
    };
    ASSERT_GE(flying(), 10);
    const std::uint64_t before = counting_new::allocations();
    Frames(60);
    EXPECT_EQ(counting_new::allocations() - before, 0u);
    EXPECT_GE(flying(), 10) << "the bullets were flying throughout";
}

}  // namespace
}  // namespace runner_testing

// The gun's controller on a small gun: the weapon form the year picks, the change feedback by
// game state, the firing cadence through the pistol's real clip event, spreads, the bullet-value
// cursor and the firing parameter outside play.

#include <algorithm>
#include <cmath>

#include "GunFixture.h"
#include "support/LogCapture.h"

namespace shooting_tests {
namespace {

using testing_support::LogCapture;

// Adds shot recording and upgrade purchases to the small gun. Shots are noted by frame number, so
// intervals are whole frames and can be compared with the clip's length.
class RunnerShooterControllerTest : public GunFixture {
protected:
    // Frame numbers at which the gun shot (its shot feedback played).
    void RecordShots() {
        // Call this after Build, since it fills a slot on the gun. The shot feedback stands in for
        // the shot itself, so shots are counted without looking at bullets.
        auto* player = rt::Object::create("ShootFeedbacks")->add_component<rt::FeedbackPlayer>();
        m_Gun->m_ShootFeedbacks.reset(player);
        player->on_play_started.add_listener(
            [this] { m_ShotFrames.push_back(static_cast<int>(rt::Time::frame_count())); });
    }
    // Rounds to the nearest frame, because the division may land just under a whole number and a
    // plain cast would then lose a frame. 0.45 s gives 27 frames.
    void Seconds(float _s) { Frames(static_cast<int>(std::lround(_s / kFrame))); }

    // Upgrade tables with years 1 and 5; the gun set up, then the year bought in that state.
    void YearBoughtIn(GameState _state) {
        UseUpgrades({1, 5});
        // Equipping the first form in this state plays no feedback, so the counter is still at
        // zero when the purchase is made.
        m_Game->m_State = GameState::LevelSetingUp;
        Build();
        Activate();
        // A fatal assertion here leaves only this helper; the test that called it goes on to its
        // own check.
        ASSERT_EQ(m_Gun->currentShooterIndex, 0);
        ASSERT_EQ(*m_ChangePlays, 0) << "the first form is equipped during set-up";
        m_Game->m_State = _state;
        Upgrade("Year");
        EXPECT_FLOAT_EQ(m_Gun->m_ShootData.m_Year, 5.0f);
        EXPECT_EQ(m_Gun->currentShooterIndex, 0) << "the form follows on the next frame";
        Frames(1);
        EXPECT_EQ(m_Gun->currentShooterIndex, 1);
    }

    std::vector<int> m_ShotFrames;
};

TEST_F(RunnerShooterControllerTest, TheYearPicksTheLastFormItReachesAndTheLastFormIsItsOwnNext) {
    Build();
    // The year is set before the gun starts, so the first form it equips is already index 1: 7 has
    // reached 5 but not 10.
    m_Gun->m_ShootData.m_Year = 7;
    Activate();
    EXPECT_EQ(m_Gun->currentShooterIndex, 1);
    EXPECT_EQ(m_Gun->nextShooterIndex, 2);
    EXPECT_EQ(m_Gun->GetCurrentShooter(), m_Forms[1].shooter);
    EXPECT_EQ(m_Gun->GetNextShooter(), m_Forms[2].shooter);
    EXPECT_FALSE(m_Forms[0].shooter->object().active_self());
    EXPECT_TRUE(m_Forms[1].shooter->object().active_self());
    EXPECT_FALSE(m_Gun->m_AllowShoot) << "a change holds the gun for 0.4 s";
    Seconds(0.45f);
    EXPECT_TRUE(m_Gun->m_AllowShoot);

    m_Gun->m_ShootData.m_Year = 10;
    Frames(1);
    EXPECT_EQ(m_Gun->currentShooterIndex, 2);
    EXPECT_EQ(m_Gun->nextShooterIndex, 2);
    // With no later entry to move to, the last one serves as both current and next.
    EXPECT_EQ(m_Gun->GetNextEvolveData(), m_Gun->GetCurrentEvolveData());
    EXPECT_TRUE(m_Forms[2].shooter->object().active_self());
    EXPECT_FALSE(m_Forms[1].shooter->object().active_self());
    EXPECT_EQ(*m_ChangePlays, 2) << "both changes happened while playing";
}

TEST_F(RunnerShooterControllerTest, TwoEntriesWithOneShooterGiveTheFirstIndexAndNoFurtherChange) {
    Build({1, 5, 10}, {0, 0, 1});
    m_Gun->m_ShootData.m_Year = 7;
    Activate();
    // Year 7 reaches entry 1, but the index is looked up by shooter, and form 0 is first found at
    // entry 0. The current data still points at entry 1, so the index and the data differ here on
    // purpose.
    EXPECT_EQ(m_Gun->currentShooterIndex, 0);
    EXPECT_EQ(m_Gun->nextShooterIndex, 1);
    EXPECT_EQ(m_Gun->m_CurrentEvolveData, &m_Gun->m_EvolveDataList[1]);
    // The year's entry and the stored index disagree in all of these 60 frames; a gun that
    // compared the two would change form again and again.
    Seconds(1.0f);
    EXPECT_EQ(*m_ChangePlays, 1);
}

TEST_F(RunnerShooterControllerTest, AYearBoughtWhileWaitingToPlayChangesFormWithItsFeedback) {
    // Together with the test below this shows that the state at the time of the change decides
    // about the feedback; the form itself changes in both.
    YearBoughtIn(GameState::WaitingTapToPlay);
    EXPECT_EQ(*m_ChangePlays, 1);
}

TEST_F(RunnerShooterControllerTest, AYearBoughtDuringLevelSetUpChangesFormWithoutFeedback) {
    YearBoughtIn(GameState::LevelSetingUp);
    EXPECT_EQ(*m_ChangePlays, 0);
}

TEST_F(RunnerShooterControllerTest, ShotsComeOncePerCycleOverTheFireRateAndRateZeroStops) {
    Build();
    RecordShots();
    Activate();
    const float cycle = CycleLength();
    ASSERT_GT(cycle, 0.0f);
    for (float rate : {1.0f, 2.0f, ShootData::kMaxFireRate}) {
        SCOPED_TRACE(rate);
        m_Gun->m_ShootData.SetFireRate(rate);
        // The cycle under way when the rate changes has a mixed length, so it is left to run out
        // before recording starts.
        Seconds(1.0f);  // the rate has taken hold
        m_ShotFrames.clear();
        Seconds(4.0f);
        ASSERT_GE(m_ShotFrames.size(), 3u);
        const float interval = cycle / rate;
        for (size_t i = 1; i < m_ShotFrames.size(); ++i)
            EXPECT_NEAR((m_ShotFrames[i] - m_ShotFrames[i - 1]) * kFrame, interval, kFrame * 1.01f);
        // The window opens at an arbitrary point of the cycle, which can add or lose one shot.
        EXPECT_NEAR(static_cast<float>(m_ShotFrames.size()), 4.0f / interval, 1.0f);
    }
    m_Gun->m_ShootData.SetFireRate(0.0f);
    // Cleared before another frame runs, so a shot left over from the cycle in progress would be
    // noted and fail the test.
    m_ShotFrames.clear();
    Seconds(3.0f);
    EXPECT_TRUE(m_ShotFrames.empty());
}

TEST_F(RunnerShooterControllerTest, TheFiringParameterIsTheRateOnlyWhilePlayingAndAllowed) {
    Build();
    Activate();
    // The pause after the first form must be over, or its end could change m_AllowShoot while the
    // cases set it by hand.
    Seconds(0.5f);
    m_Gun->m_ShootData.SetFireRate(2.0f);
    struct Case {
        GameState state;
        bool allow;
        float expected;
    };
    const Case cases[] = {{GameState::Playing, true, 2.0f},
                          {GameState::Playing, false, 0.0f},
                          {GameState::WaitingTapToPlay, true, 0.0f},
                          {GameState::Finishing, true, 0.0f}};
    for (const Case& c : cases) {
        m_Game->m_State = c.state;
        m_Gun->m_AllowShoot = c.allow;
        Frames(1);
        EXPECT_FLOAT_EQ(m_Forms[0].animator->get_float("FireRate"), c.expected)
            << static_cast<int>(c.state) << " allow " << c.allow;
    }
    // And no shot gets through outside play, even called directly.
    m_Gun->m_AllowShoot = true;
    m_Game->m_State = GameState::WaitingTapToPlay;
    // The call goes past the animation, so the empty pool shows that Shoot checks the state itself
    // and does not rely on the firing parameter.
    m_Gun->Shoot();
    EXPECT_EQ(FlyingCount(), 0);
}

TEST_F(RunnerShooterControllerTest,
       SpreadsUseTheirLayoutAndAMissingPointSkipsOneBulletWithAnError) {
    Build();
    Activate();
    Seconds(0.5f);
    m_Gun->m_ShootData.SetFireRate(0.0f);  // only the shots called here
    BaseShooter& pistol = *m_Forms[0].shooter;

    m_Gun->m_ShootData.SetSpread(2);
    m_Gun->Shoot();
    std::vector<float> xs;
    for (Bullet* b : Flying()) xs.push_back(b->transform().position().x);
    // Sorted because the pool's order says nothing about position; the layout's points run from
    // left to right, -0.25 before 0.25.
    std::sort(xs.begin(), xs.end());
    ASSERT_EQ(xs.size(), 2u);
    EXPECT_FLOAT_EQ(xs[0], pistol.m_Spreads[1].m_Points[0]->transform().position().x);
    EXPECT_FLOAT_EQ(xs[1], pistol.m_Spreads[1].m_Points[1]->transform().position().x);
    // Puts the first two bullets away so that the count below covers only the next shot.
    for (Bullet* b : Flying()) b->Deactive();

    // The layout for three now holds two points, so the shot asks for one more than there is. The
    // other two bullets must still be fired.
    pistol.m_Spreads[2].m_Points.pop_back();
    m_Gun->m_ShootData.SetSpread(3);
    LogCapture log;
    m_Gun->Shoot();
    EXPECT_EQ(FlyingCount(), 2);
    EXPECT_EQ(log.CountContaining(rt::LogLevel::Error, {"Spread Point Not Found"}), 1);
}

TEST_F(RunnerShooterControllerTest,
       TheFirstShotOfAFormCarriesTheDamageAndTheCursorCyclesTheValues) {
    Build();
    Activate();
    Seconds(0.5f);
    m_Gun->m_ShootData.SetFireRate(0.0f);
    m_Gun->m_ShootData.m_Damage = 4.0f;
    m_Gun->m_BulletValues = {1.0f, 2.0f, 3.0f};
    std::vector<int> counts;
    for (int i = 0; i < 4; ++i) {
        m_Gun->Shoot();
        counts.push_back(m_Gun->shootCount);
    }
    // The cursor moves on after each shot and wraps at the number of values, here three: 1, 2, 0,
    // and 1 again.
    EXPECT_EQ(counts, (std::vector<int>{1, 2, 0, 1}));
    // No frame passes between the shots, so all four bullets are still active. Each carries the
    // damage of 4 read at the first shot, not the 1, 2 and 3 in the list.
    for (Bullet* b : Flying()) EXPECT_FLOAT_EQ(b->m_Value, 4.0f);
    m_Gun->m_ShootData.m_Damage = 9.0f;
    m_Gun->Shoot();
    EXPECT_FLOAT_EQ(m_Forms[0].shooter->m_BulletValue, 4.0f) << "only the first shot reads damage";
}

TEST_F(RunnerShooterControllerTest, LevelSetUpReadsTheUpgradesAndTheRangeWallFollowsTheRange) {
    UseUpgrades({3});
    Build();
    Activate();
    // Spread and fire rate are given values that the upgrade tables do not hold, so the checks can
    // tell a field that was read again from one left alone.
    m_Gun->m_ShootData.m_Spread = 2;
    m_Gun->m_ShootData.m_FireRate = 0.5f;
    Vantorel::Managers::EventManager::TriggerEvent("LevelSetupEnd");
    EXPECT_FLOAT_EQ(m_Gun->m_ShootData.m_Range, 20.0f);
    EXPECT_FLOAT_EQ(m_Gun->m_ShootData.m_FireRate, 1.0f);
    EXPECT_FLOAT_EQ(m_Gun->m_ShootData.m_Year, 3.0f);
    EXPECT_EQ(m_Gun->m_ShootData.m_Spread, 2) << "spread is not an upgrade";
    EXPECT_FLOAT_EQ(m_Gun->m_BulletValues[0], 1.0f);
    // The range changes with the event, but the wall is moved only when the gun next updates.
    Frames(1);
    EXPECT_FLOAT_EQ(m_Gun->m_RangeWall->transform().local_position().z, 20.0f);
}

}  // namespace
}  // namespace shooting_tests

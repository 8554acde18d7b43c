// The reward count-up and the completion screen's three flows.

#include "ScreenFixture.h"
#include "data/Incremental/IncrementalManager.h"
#include "data/Remote/RemoteVariables.h"
#include "platform/feedback/BasicFeedbacks.h"
#include "platform/ui/UiParticleEmitter.h"
#include "ui/Completed/CompletedScreen.h"

namespace ui_testing {
namespace {

using Vantorel::Data::ProductionType;
using Vantorel::IncrementalIdle::IncrementalManager;
using Vantorel::IncrementalIdle::IncrementalProperty;
using Vantorel::Plugins::RewardAnimator::RewardAnimator;
using Vantorel::UI::ChanceMeter;
using Vantorel::UI::CompletedScreen;
using Vantorel::UI::CurrencyBar;
using State = GameManager::State;

class RewardAnimatorTest : public ScreenFixture {
protected:
    RewardAnimatorTest() {
        rt::Object* canvas = rt::Object::create("Canvas");
        canvas->add_component<rt::Canvas>();
        rt::Object* o = rt::Object::create("Reward", *canvas);
        // Kept inactive while the parts are added and wired, so the animator is enabled with its
        // text already set and can write the "$0" that the first test looks for.
        o->set_active(false);
        m_Text = rt::Object::create("Amount", *o)->add_component<rt::TextLabel>();
        rt::Object* burst = rt::Object::create("Burst", *o);
        burst->add_component<rt::UiRect>();
        m_Burst = burst->add_component<rt::UiParticleEmitter>();
        m_Spawn = MakePlayer("Spawn");
        m_Reach = MakePlayer("Reach");
        m_Animator = o->add_component<RewardAnimator>();
        m_Animator->m_CurrencyAmountText.reset(m_Text);
        m_Animator->m_MoneyParticle.reset(m_Burst);
        m_Animator->m_SpawnFeedbacks.reset(m_Spawn.player);
        m_Animator->m_ReachTargetFeedback.reset(m_Reach.player);
        // t gains 2 / 60 a frame, so it reaches 1 after 30 frames of counting and the end mark of
        // 1.1 after 33.
        m_Animator->m_CurrencyUpdateSpeed = 2.0f;
        o->set_active(true);
        Frames(1);
    }
    // Counts the calls of both callbacks, so a test can tell when they came and that they came
    // once.
    void Start() {
        m_Animator->StartAnim([this] { ++m_Starts; }, [this] { ++m_Completions; });
    }

    RewardAnimator* m_Animator = nullptr;
    rt::TextLabel* m_Text = nullptr;
    rt::UiParticleEmitter* m_Burst = nullptr;
    CountedPlayer m_Spawn, m_Reach;
    int m_Starts = 0;
    int m_Completions = 0;
};

TEST_F(RewardAnimatorTest, CountsUpAfterTheDelayAndEndsAtOnePointOne) {
    EXPECT_EQ(m_Text->text, "$0") << "when enabled";
    // The amount comes from the level's coins in the record, so it has to be set before the start.
    Record().m_InGameCurrencies.m_Coin.m_Value = 1000;
    Start();
    // No frame has run yet: the text is cleared, and the burst, the spawn feedback and onStart all
    // come at once without waiting for the delay.
    EXPECT_EQ(m_Text->text, "");
    EXPECT_TRUE(m_Burst->is_alive());
    EXPECT_EQ(m_Spawn.Plays(), 1);
    EXPECT_EQ(m_Starts, 1) << "onStart runs when the count-up starts";
    Frames(60);  // the 1 s delay
    EXPECT_EQ(m_Text->text, "$") << "format \"#\" writes no digit for 0";
    Frames(15);  // t = 0.5
    EXPECT_EQ(m_Text->text, "$500");
    // 32 frames of counting put t at about 1.07. The amount is held at its full value from 1 on,
    // while the completion waits for 1.1.
    Frames(17);
    EXPECT_EQ(m_Text->text, "$1000");
    EXPECT_EQ(m_Completions, 0);
    Frames(1);  // t reaches 1.1 at 1 + 0.55 s
    EXPECT_EQ(m_Completions, 1);
    EXPECT_EQ(m_Reach.Plays(), 1);
}

TEST_F(RewardAnimatorTest, NothingToCountShowsADollarSignAlone) {
    Record().m_InGameCurrencies.m_Coin.m_Value = 0;
    Start();
    // 60 frames of delay and 33 of counting make 93. Frame 92 is the last before the end, so a
    // reward of 0 takes as long as any other and does not complete early.
    for (int frame = 1; frame <= 92; ++frame) {
        Frames(1);
        if (frame >= 60) {
            ASSERT_EQ(m_Text->text, "$") << frame;
        }
    }
    EXPECT_EQ(m_Completions, 0);
    Frames(1);
    EXPECT_EQ(m_Completions, 1) << "ends after the delay plus 1.1 / speed";
}

TEST_F(RewardAnimatorTest, ShortFormatCountsInThousands) {
    m_Animator->m_PrettyValue = true;
    m_Animator->m_CurrencyUpdateDelay = 0.0f;
    Record().m_InGameCurrencies.m_Coin.m_Value = 1500;
    Start();
    // More than the 33 frames a count-up takes at this speed with no delay, so the final text is
    // showing.
    Frames(40);
    EXPECT_EQ(m_Text->text, "$1.5K");
}

// A completion screen with its chance meter, reward animator (counting at speed 10, no delay)
// and coin bar, on a game manager that never boots, with the "Money" rewards 50, 60, 70.
class CompletedScreenTest : public ScreenFixture {
protected:
    CompletedScreenTest() {
        m_Game = MakeIdleGameManager();
        // Set by hand, as this manager never boots. The tests then watch for the move from here to
        // NextLevel.
        m_Game->m_State = State::Completed;
        IncrementalProperty money;
        money.m_Id = "Money";
        // Looked up by level index, from 0. The last value has a fraction to show that it is cut
        // to 70 and not rounded to 71.
        money.m_Values = {{0, 50.0f}, {0, 60.0f}, {0, 70.9f}};
        Vantorel::Data::Remote::RemoteVariables::Instance()->m_IncrementalData.m_List = {money};
        rt::Object::create("Upgrades")->add_component<IncrementalManager>();
        // The saved total, which the coin bar shows, is apart from the level's coins in
        // m_InGameCurrencies, where the reward goes.
        Record().m_Currencies.m_Coin.m_Value = 1000;
        // Index 1 picks the second value, the 60 most tests expect.
        Record().m_CurrentLevelIndex = 1;
    }

    CompletedScreen* Make(ProductionType _type) {
        // Comes before the screen is made: which of the meter's notifications the screen listens
        // to depends on the kind.
        SetProductionType(_type);
        return MakeScreen<CompletedScreen>("Completed", [&](CompletedScreen& s, rt::Object& c) {
            rt::Object* meter = rt::Object::create("Meter", c);
            m_Meter = meter->add_component<ChanceMeter>();
            rt::Object* collect = rt::Object::create("Collect", *meter);
            m_Meter->m_BtnCollect.reset(collect->add_component<Vantorel::Core::UI::CoreButton>());
            // As on the shipped screen, the show list brings the collect (continue) button back.
            auto* rearm = m_Show.player->object().add_component<rt::SetActiveFeedback>();
            rearm->targets.emplace_back(collect);
            m_Animator = rt::Object::create("Reward", c)->add_component<RewardAnimator>();
            m_Animator->m_CurrencyUpdateDelay = 0.0f;
            // t gains 10 / 60 a frame and passes 1.1 at about the seventh, which is why the tests
            // look at the result after 7 frames.
            m_Animator->m_CurrencyUpdateSpeed = 10.0f;
            rt::Object* bar = rt::Object::create("CoinBar", c);
            m_Bar = bar->add_component<CurrencyBar>();
            // This bar shows the saved total plus what the screen adds to it, unlike m_LevelCoins
            // below, which follows the level's coins.
            m_Bar->m_DataType = CurrencyBar::PlayerDataType::Specific;
            m_Bar->m_IncreaseSpeed = 10.0f;
            m_BarText = bar->add_component<rt::TextLabel>();
            m_Bar->m_CurrencyText.reset(m_BarText);
            m_Next = rt::Object::create("Next", c);
            auto label = [&](const char* _name) {
                return rt::Object::create(_name, *meter)->add_component<rt::TextLabel>();
            };
            m_Meter->m_RewardText.reset(label("Base"));
            m_Meter->m_BonusRewardText.reset(label("Bonus"));
            m_Meter->m_RewardMultiplierText.reset(label("Badge"));
            rt::Object* level_coins = rt::Object::create("LevelCoins", c);
            m_LevelCoins = level_coins->add_component<CurrencyBar>();
            m_LevelCoins->m_DataType = CurrencyBar::PlayerDataType::TempData;
            m_LevelCoins->m_CurrencyText.reset(level_coins->add_component<rt::TextLabel>());
            s.m_ChanceMeter.reset(m_Meter);
            s.m_RewardAnimator.reset(m_Animator);
            s.m_CurrencyBar.reset(m_Bar);
            s.m_NextButton.reset(m_Next);
        });
    }
    // Shows the screen as the level loop does, with its content brought in.
    void ShowScreen(CompletedScreen* _screen) {
        // A frame first, so that the parts just made have started before the event reaches them.
        Frames(1);
        _screen->transform().child(0)->object().set_active(true);
        Raise("LevelCompleteStart");
    }
    std::int64_t InGameCoins() { return Record().m_InGameCurrencies.m_Coin.m_Value; }

    GameManager* m_Game = nullptr;
    ChanceMeter* m_Meter = nullptr;
    RewardAnimator* m_Animator = nullptr;
    CurrencyBar* m_Bar = nullptr;
    rt::TextLabel* m_BarText = nullptr;
    rt::Object* m_Next = nullptr;
    CurrencyBar* m_LevelCoins = nullptr;  // follows the level's coins, at speed 0.5
};

TEST_F(CompletedScreenTest, ShowPaysTheLevelRewardAndHidesTheNextButton) {
    CompletedScreen* screen = Make(ProductionType::Launch);
    Record().m_InGameCurrencies.m_Coin.m_Value = 12;  // what the level collected
    ShowScreen(screen);
    EXPECT_EQ(InGameCoins(), 60) << "the Money value at the level index replaces it";
    EXPECT_EQ(m_BarText->text, "1000");
    EXPECT_FALSE(m_Next->active_self());

    // The end event closes the showing, so the next start event counts as a new one and pays
    // again.
    Raise("LevelCompleteEnd");
    // Far beyond the three values of the table; the lookup must stay on the last one, not run past
    // it.
    Record().m_CurrentLevelIndex = 7;
    Raise("LevelCompleteStart");
    EXPECT_EQ(InGameCoins(), 70) << "past the table: its last step, whole coins";
}

TEST_F(CompletedScreenTest, SoftLaunchClaimCountsUpTheBonusAndMovesOn) {
    CompletedScreen* screen = Make(ProductionType::SoftLaunch);
    ShowScreen(screen);
    // The meter's 0.2 s are 12 frames: 11 fall short of it and two more pass it.
    Frames(11);
    EXPECT_FALSE(m_Meter->m_IsWorking) << "not before 0.2 s";
    Frames(2);
    ASSERT_TRUE(m_Meter->m_IsWorking);
    EXPECT_EQ(m_Meter->m_BaseReward, 60);

    m_Meter->OnBtnClickRewardCollect();
    Frames(30);
    EXPECT_EQ(m_Game->m_State, State::Completed) << "the screen does not listen to a collect here";

    // The collect has stopped the meter, so it is started again by hand with the same base reward.
    m_Meter->StartMeter(60);
    m_Meter->OnBtnClickRewardClaim();  // multiplier 2: nothing entered
    Frames(7);
    EXPECT_EQ(m_Game->m_State, State::Completed);
    // 1000 and the bonus of 2 * 60 = 120.
    EXPECT_EQ(m_BarText->text, "1120") << "the coin bar counted up by the bonus";
    // The screen stays a little after the count-up so the total can be read, and by 13 frames
    // after the claim it has asked for the next level.
    Frames(6);
    EXPECT_EQ(m_Game->m_State, State::NextLevel);
    EXPECT_EQ(Record().m_Currencies.m_Coin.m_Value, 1000) << "the bar only shows it";
}

TEST_F(CompletedScreenTest, LaunchContinueTakesThePlainRewardOnce) {
    CompletedScreen* screen = Make(ProductionType::Launch);
    ShowScreen(screen);
    Frames(20);
    EXPECT_FALSE(m_Meter->m_IsWorking) << "no meter in this build kind";
    screen->OnClickContinueBtn();
    // A second press during the count-up must neither pay again nor start another one.
    screen->OnClickContinueBtn();
    Frames(7);
    EXPECT_EQ(m_BarText->text, "1060");
    EXPECT_EQ(m_Game->m_State, State::Completed);
    Frames(6);
    EXPECT_EQ(m_Game->m_State, State::NextLevel);
    // Put back by hand: a second count-up still running would move the state to NextLevel again
    // within these 30 frames.
    m_Game->m_State = State::Completed;
    Frames(30);
    EXPECT_EQ(m_Game->m_State, State::Completed) << "one count-up, one NextLevel";
}

// The continue button doubles as the meter's collect button: in the 0.2 s before the meter
// starts it must not be there to take the plain reward, and whatever pays first, nothing
// pays again in the same showing.
TEST_F(CompletedScreenTest, SoftLaunchShowingPaysOneReward) {
    CompletedScreen* screen = Make(ProductionType::SoftLaunch);
    ShowScreen(screen);
    // The show list switches this object on, so the screen has to keep it hidden against that list
    // until the meter takes over.
    rt::Object& collect = m_Meter->m_BtnCollect->object();
    for (int frame = 0; frame < 12; ++frame) {
        ASSERT_FALSE(collect.active_self()) << "frame " << frame << ", before the meter";
        Frames(1);
    }
    screen->OnClickContinueBtn();  // a press that got through all the same
    // 15 frames in all, past the 12 at which the waiting meter would have started; the press must
    // call that start off.
    Frames(3);
    EXPECT_FALSE(m_Meter->m_IsWorking) << "the reward is taken: no meter after it";
    // Even a meter started by hand cannot pay now. Had the claim counted, the level's coins would
    // be 120 and the bar would show more than 1060.
    m_Meter->StartMeter(60);
    m_Meter->OnBtnClickRewardClaim();
    Frames(13);
    EXPECT_EQ(InGameCoins(), 60) << "the plain reward, no bonus on top";
    EXPECT_EQ(m_BarText->text, "1060");
    EXPECT_EQ(m_Game->m_State, State::NextLevel);
    m_Game->m_State = State::Completed;
    Frames(30);
    EXPECT_EQ(m_Game->m_State, State::Completed) << "one count-up, one NextLevel";

    // The next showing pays again, through the meter this time.
    Raise("LevelCompleteEnd");
    Frames(1);
    Raise("LevelCompleteStart");
    Frames(13);
    ASSERT_TRUE(m_Meter->m_IsWorking);
    m_Meter->OnBtnClickRewardClaim();
    // The same clash the other way round: the claim has paid 2 * 60 = 120, and the late press must
    // neither add the plain 60 nor put it in place of the bonus.
    screen->OnClickContinueBtn();
    Frames(13);
    EXPECT_EQ(InGameCoins(), 120) << "the bonus alone";
}

// Shown again for the next level, no frame may show the last level's reward (60): the level
// coins and the meter's texts are this level's (70) from the first frame.
TEST_F(CompletedScreenTest, SoftLaunchOpensOnThisLevelsNumbers) {
    CompletedScreen* screen = Make(ProductionType::SoftLaunch);
    ShowScreen(screen);
    // Long enough for the first showing to start its meter and fill the texts, so there are old
    // numbers that could leak into the next one.
    Frames(40);
    ASSERT_EQ(m_Meter->m_RewardText->text, "+60");
    ASSERT_EQ(m_LevelCoins->m_CurrencyText->text, "60");
    Raise("LevelCompleteEnd");
    Frames(1);
    Record().m_CurrentLevelIndex = 2;
    // Differs from both 60 and 70, so a bar still showing the collected coins would be noticed.
    Record().m_InGameCurrencies.m_Coin.m_Value = 35;  // collected in the level
    Raise("LevelCompleteStart");
    // The loop starts before any frame has run and goes past the meter's start at 12 frames, so
    // neither the wait nor the start may show another number. At speed 0.5 a bar counting up to 70
    // would be caught part way: it has to be set at once.
    for (int frame = 0; frame < 20; ++frame) {
        ASSERT_EQ(m_LevelCoins->m_CurrencyText->text, "70") << "frame " << frame;
        ASSERT_EQ(m_Meter->m_RewardText->text, "+70") << "frame " << frame;
        // With no zone entered the multiplier is 2, so this is "+140".
        ASSERT_EQ(m_Meter->m_BonusRewardText->text,
                  "+" + std::to_string(70 * m_Meter->m_SelectedMultiplyValue))
            << "frame " << frame;
        Frames(1);
    }
    EXPECT_TRUE(m_Meter->m_IsWorking);
}

TEST_F(CompletedScreenTest, PrototypeWaitsForTheNextButton) {
    CompletedScreen* screen = Make(ProductionType::Prototype);
    ShowScreen(screen);
    Frames(20);
    EXPECT_FALSE(m_Meter->m_IsWorking);
    screen->OnClickContinueBtn();  // no claim listener in this kind
    // In this kind the count-up is started by this call and ends by showing the next button; the
    // state does not change until that button is pressed.
    screen->StartRewardAndWait();
    Frames(12);
    EXPECT_TRUE(m_Next->active_self());
    EXPECT_EQ(m_BarText->text, "1060");
    EXPECT_EQ(m_Game->m_State, State::Completed);
    // Moves on at once, with no count-up and no frame in between.
    screen->OnClickNextBtn();
    EXPECT_EQ(m_Game->m_State, State::NextLevel);

    // Here the screen listens to the meter's collect.
    m_Game->m_State = State::Completed;
    m_Meter->StartMeter(25);
    // In SoftLaunch the same press left the state at Completed.
    m_Meter->OnBtnClickRewardCollect();
    Frames(13);
    EXPECT_EQ(m_Game->m_State, State::NextLevel);
}

TEST_F(CompletedScreenTest, StartRewardAndWaitActsOnlyInPrototype) {
    CompletedScreen* screen = Make(ProductionType::Launch);
    ShowScreen(screen);
    // Neither the button nor the bar may react, even after more frames than a count-up needs.
    screen->StartRewardAndWait();
    Frames(20);
    EXPECT_FALSE(m_Next->active_self());
    EXPECT_EQ(m_BarText->text, "1000");
}

TEST_F(CompletedScreenTest, DisabledScreenLetsGoOfTheMeter) {
    CompletedScreen* screen = Make(ProductionType::Launch);
    ShowScreen(screen);
    // Disabling takes the claim listener off, so a hidden screen cannot be moved on by the meter;
    // enabling puts it back. In Launch the collect notification has no listener before or after.
    screen->set_enabled(false);
    EXPECT_FALSE(m_Meter->onRewardClaimed.HasListeners());
    screen->set_enabled(true);
    EXPECT_TRUE(m_Meter->onRewardClaimed.HasListeners());
    EXPECT_FALSE(m_Meter->onRewardCollected.HasListeners());
}

}  // namespace
}  // namespace ui_testing

// The splash screen's show count and progress, the in-game screen's coin burst and debug
// buttons.

#include "ScreenFixture.h"
#include "data/Remote/RemoteVariables.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiParticleEmitter.h"
#include "ui/Screens/DebugControls.h"
#include "ui/Screens/GameScreen.h"
#include "ui/Screens/SplashScreen.h"

namespace ui_testing {
namespace {

using Vantorel::Data::Local::PlayerData;
using Vantorel::UI::DebugControls;
using Vantorel::UI::GameScreen;
using Vantorel::UI::SplashScreen;

// Exercises the splash and in-game screens by raising bus events, pressing their handlers directly
// and stepping frames, then reads back screen state, feedback counts, coins and the game manager's
// state. Screens and panels are wired while inactive and then activated, so their set-up already
// finds its references. Event and button results are checked straight after the call, whereas the
// slider needs a frame to pick up a new value. Where a game manager is needed it is a disabled one
// whose fields the tests write themselves.
struct SplashCase {
    bool everyLoad;
    int shows;  // after three level loads
    // Expected m_ShowCount on the screen itself, checked separately from the plays of the show
    // feedback.
    int count;
};

class SplashShows : public ScreenFixture, public ::testing::WithParamInterface<SplashCase> {};

TEST_P(SplashShows, FirstLoadOnlyUnlessEveryLoad) {
    const SplashCase& c = GetParam();
    SplashScreen* splash = MakeScreen<SplashScreen>(
        "Splash", [&](SplashScreen& s, rt::Object&) { s.m_ShowEveryLoad = c.everyLoad; });
    Frames(1);
    EXPECT_EQ(m_Hide.Plays(), 1) << "the first-frame hide goes through the override";
    for (int load = 1; load <= 3; ++load) {
        Raise("LevelClearStart");
        // With everyLoad false, load 1 shows the screen and loads 2 and 3 leave it hidden; with
        // true, all three show it.
        EXPECT_EQ(splash->m_State == SplashScreen::State::Shown, load == 1 || c.everyLoad) << load;
        Raise("LevelSetupEnd");
        // The extra 1 is the hide already played in the first frame, so the count reaches 4 after
        // the third load, even when the screen was shown just once.
        EXPECT_EQ(m_Hide.Plays(), 1 + load) << "every LevelSetupEnd plays the hide feedback";
    }
    EXPECT_EQ(m_Show.Plays(), c.shows);
    EXPECT_EQ(splash->m_ShowCount, c.count);
}

INSTANTIATE_TEST_SUITE_P(Table, SplashShows,
                         ::testing::Values(SplashCase{false, 1, 1}, SplashCase{true, 3, 3}));

TEST_F(ScreenFixture, SplashSliderFollowsTheLevelLoadEveryFrame) {
    GameManager* game = MakeIdleGameManager();
    rt::Slider* slider = nullptr;
    MakeScreen<SplashScreen>("Splash", [&](SplashScreen& s, rt::Object& content) {
        slider = rt::Object::create("Loading", content)->add_component<rt::Slider>();
        s.m_LoadingSlider.reset(slider);
    });
    game->m_LevelLoadProgression = 0.4f;
    Frames(1);
    EXPECT_FLOAT_EQ(slider->value(), 0.4f);
    // A second, different value proves that the slider is written again on later frames and not
    // just once at the start.
    game->m_LevelLoadProgression = 1.0f;
    Frames(1);
    EXPECT_FLOAT_EQ(slider->value(), 1.0f);
}

class GameScreenTest : public ScreenFixture {
protected:
    GameScreenTest() {
        m_Game = MakeIdleGameManager();
        m_Screen = MakeScreen<GameScreen>("Game", [&](GameScreen& s, rt::Object& content) {
            rt::Object* burst = rt::Object::create("MoneyBurst", content);
            burst->add_component<rt::UiRect>();
            m_Emitter = burst->add_component<rt::UiParticleEmitter>();
            s.m_MoneyParticle.reset(m_Emitter);
        });
        Frames(1);
        Raise("PlayStart");
        // The show feedback has no items here, so the content is brought in by hand.
        m_Screen->transform().child(0)->object().set_active(true);
        // The coin tests compare exact totals, so they need a known start whatever the player data
        // held before.
        Record().m_InGameCurrencies.m_Coin.m_Value = 0;
    }
    GameManager* m_Game = nullptr;
    GameScreen* m_Screen = nullptr;
    rt::UiParticleEmitter* m_Emitter = nullptr;
};

TEST_F(GameScreenTest, CoinsCollectedWithAnEffectBurstFromTheirPlace) {
    rt::Object* from = rt::Object::create("Coin");
    PlayerData::Instance()->IncreaseInGameCoin(5, "test", true, rt::Ref<rt::Object>(from));
    EXPECT_TRUE(m_Emitter->is_alive());
    EXPECT_EQ(m_Emitter->follow_target.get(), nullptr) << "cleared after the start";
    // Stopped so that the next is_alive check can be satisfied only by the second burst.
    m_Emitter->stop();

    // The start transform is deliberately the number 3 and not an object: the screen has to cope
    // with a parameter of the wrong kind and still burst.
    EventManager::TriggerEvent(
        "OnCollectMoney", EventParams{{"_isUIEffectActive", true}, {"_uiEffectStartTransform", 3}});
    EXPECT_TRUE(m_Emitter->is_alive()) << "no transform: from the emitter's own place";
}

TEST_F(GameScreenTest, IncreaseCoinDebugButtonAddsTenAtOnceWithoutABurst) {
    m_Screen->OnClickIncreaseCoin();
    EXPECT_EQ(Record().m_InGameCurrencies.m_Coin.m_Value, 10);
    EXPECT_FALSE(m_Emitter->is_alive());
    // Two presses take the 10 coins down to 0 and then to -10, so the total is not clamped at
    // zero.
    m_Screen->OnClickDecreaseCoin();
    m_Screen->OnClickDecreaseCoin();
    EXPECT_EQ(Record().m_InGameCurrencies.m_Coin.m_Value, -10) << "may go below zero";
}

TEST_F(GameScreenTest, LevelDebugButtonsLeaveTheSecondState) {
    struct Case {
        std::function<void()> press;
        GameManager::State state;
    };
    // A local copy lets each lambda capture the pointer by value; a member could be reached only
    // by capturing this.
    GameScreen* screen = m_Screen;
    const std::vector<Case> cases{
        {[screen] { screen->OnClickFinishLevel(); }, GameManager::State::Finishing},
        {[screen] { screen->OnClickCompleteLevel(); }, GameManager::State::Completed},
        {[screen] { screen->OnClickFailLevel(); }, GameManager::State::Failed}};
    for (const Case& c : cases) {
        // Reset for each row, since the previous press left the manager in another state.
        m_Game->m_State = GameManager::State::Playing;
        c.press();
        EXPECT_EQ(m_Game->m_State, c.state);
    }
}

TEST_F(ScreenFixture, DebugButtonsShowOnlyWithTheRemoteDebugSwitch) {
    for (bool debug : {false, true}) {
        Vantorel::Data::Remote::RemoteVariables::Instance()->m_Parameters.m_IsDebug = debug;
        rt::Object* panel = rt::Object::create("Debug");
        // Kept inactive until m_Controls is filled, so that the activation below runs with the
        // list in place.
        panel->set_active(false);
        rt::Object* button = rt::Object::create("CompleteLevel", *panel);
        // Starts as the opposite of the expected result. With debug false the button begins active
        // and must end inactive, so a panel that did nothing would fail both passes.
        button->set_active(!debug);
        panel->add_component<DebugControls>()->m_Controls = {rt::Ref<rt::Object>(button)};
        panel->set_active(true);
        EXPECT_EQ(button->active_self(), debug);
    }
}

}  // namespace
}  // namespace ui_testing

// The screens of the waiting states, the failure screen, the adverts screen and its pop-up.

#include "ScreenFixture.h"
#include "flow/AdsManager.h"
#include "flow/LevelLoopActions.h"
#include "flow/LevelLoopStateDB.h"
#include "support/LogCapture.h"
#include "ui/Screens/AdsScreen.h"
#include "ui/Screens/LevelLoopScreens.h"

namespace ui_testing {
namespace {

using namespace Vantorel::UI;
using Vantorel::LevelLoop::ActionWaitTapToPlay;
using Vantorel::LevelLoop::LevelLoopStateDB;

using LevelLoopScreensTest = ScreenFixture;

// Checks that the level-loop screens follow their state events, that their buttons pass decisions
// on to the tap-to-play action or the game manager, and that the adverts screen and pop-up change
// over frames or on enable. This helper fetches the action from the shared state database and
// yields null when the state holds no action or one of another type. Tests that swap the action
// must therefore put it back before using the result. The other tests build their own screens and
// read the outcome from fields, active flags or reported events.
ActionWaitTapToPlay* TapToPlayAction() {
    return dynamic_cast<ActionWaitTapToPlay*>(
        LevelLoopStateDB::Instance()->GetItem("WaitTapToPlay")->m_Action.get());
}

TEST_F(LevelLoopScreensTest, EachScreenFollowsItsStateEvents) {
    struct Case {
        std::string start, end;
        std::function<int()> state;  // 0 shown, 1 hidden
    };
    // Each MakeScreen call overwrites m_Show and m_Hide, so with four screens alive the counters
    // describe the last one alone. The checks read m_State instead.
    auto* tap = MakeScreen<TapToPlayScreen>("TapToPlay");
    auto* wait = MakeScreen<WaitPlayerActScreen>("WaitPlayerAct");
    auto* failed = MakeScreen<FailedScreen>("Failed");
    auto* joystick = MakeScreen<JoystickScreen>("Joystick");
    Frames(1);
    const std::vector<Case> cases{
        {"WaitTapToPlayStart", "WaitTapToPlayEnd", [&] { return int(tap->m_State); }},
        {"WaitPlayerActStart", "WaitPlayerActEnd", [&] { return int(wait->m_State); }},
        {"LevelFailStart", "LevelFailEnd", [&] { return int(failed->m_State); }},
        {"PlayStart", "PlayEnd", [&] { return int(joystick->m_State); }},
    };
    for (const Case& c : cases) {
        Raise(c.start);
        EXPECT_EQ(c.state(), 0) << c.start;
        Raise(c.end);
        EXPECT_EQ(c.state(), 1) << c.end;
    }
}

TEST_F(LevelLoopScreensTest, TapToPlayReportsTheTapAndEndsTheWait) {
    // The report carries the index plus one: index 4 appears as "@5".
    Record().m_CurrentLevelIndex = 4;
    auto* screen = MakeScreen<TapToPlayScreen>("TapToPlay");
    ASSERT_NE(TapToPlayAction(), nullptr);
    // The action belongs to the shared database, so the flag is cleared first; a true value
    // afterwards then comes from the press.
    TapToPlayAction()->m_IsTapToPlayPassed = false;
    screen->OnClickPlayBtn();
    EXPECT_TRUE(TapToPlayAction()->m_IsTapToPlayPassed);
    EXPECT_EQ(DesignEvents(), std::vector<std::string>{"btn_taptoplay_tapped@5"});
}

TEST_F(LevelLoopScreensTest, TapToPlayWithAnotherActionOnlyReports) {
    auto* screen = MakeScreen<TapToPlayScreen>("TapToPlay");
    auto* state = LevelLoopStateDB::Instance()->GetItem("WaitTapToPlay");
    // Holds the real action while the state is given first one of another type and then none.
    auto kept = state->m_Action;
    state->m_Action.reset(LevelLoopStateDB::Instance()->GetItem("Play")->m_Action.get());
    screen->OnClickPlayBtn();
    state->m_Action.reset();
    screen->OnClickPlayBtn();
    // Must come before the next check: TapToPlayAction() would return null while the slot is
    // empty, and the check dereferences it.
    state->m_Action = kept;
    EXPECT_FALSE(TapToPlayAction()->m_IsTapToPlayPassed);
    // One report for each press, with the wrong action and with none.
    EXPECT_EQ(DesignEvents().size(), 2u);
}

TEST_F(LevelLoopScreensTest, ButtonsHandTheDecisionToTheGameManager) {
    GameManager* game = MakeIdleGameManager();
    auto* wait = MakeScreen<WaitPlayerActScreen>("WaitPlayerAct");
    auto* failed = MakeScreen<FailedScreen>("Failed");
    wait->OnClickPlayBtn();
    EXPECT_TRUE(game->m_IsPlayerAct);
    game->m_State = GameManager::State::Failed;
    failed->OnClickRestartBtn();
    EXPECT_EQ(game->m_State, GameManager::State::RestartLevel);
}

TEST_F(LevelLoopScreensTest, JoystickMoveWritesADebugLineKeptOffStandardError) {
    auto* joystick = MakeScreen<JoystickScreen>("Joystick");
    {
        // The capture lives only inside this block, so the second move below runs without it.
        testing_support::LogCapture log;
        joystick->OnJoystickMove({0.5f, -0.25f});
        EXPECT_TRUE(log.Has(rt::LogLevel::Debug, "(0.5, -0.25)"));
    }
    // A headless run moves the stick hundreds of times; none of it may reach the terminal.
    testing::internal::CaptureStderr();
    joystick->OnJoystickMove({0.5f, -0.25f});
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

TEST_F(LevelLoopScreensTest, AdsScreenComesUpAtItsFirstFrameAndStays) {
    rt::Object* banner = nullptr;
    auto* ads = MakeScreen<AdsScreen>("Ads", [&](AdsScreen& s, rt::Object& content) {
        banner = rt::Object::create("Banner", content);
        // Starts inactive, so finding it active before any frame shows that the screen's set-up
        // switched it on.
        banner->set_active(false);
        s.m_BannerLine.reset(banner);
    });
    rt::Object& content = ads->transform().child(0)->object();
    EXPECT_FALSE(content.active_self());
    EXPECT_TRUE(banner->active_self()) << "adverts are on without an ads manager";
    Frames(1);
    EXPECT_EQ(m_Hide.Plays(), 1) << "the base first-frame step runs first";
    EXPECT_TRUE(content.active_self());
    // Events that move other screens in or out; none of them may take this one down. The two
    // frames afterwards would also expose a delayed hide.
    for (const char* e : {"LevelClearStart", "LevelSetupEnd", "PlayEnd", "LevelCompleteEnd"})
        Raise(e);
    Frames(2);
    EXPECT_TRUE(content.active_self());
}

TEST_F(LevelLoopScreensTest, BannerFollowsTheAdsSwitchOnEnable) {
    auto* manager = rt::Object::create("Ads")->add_component<Vantorel::Managers::AdsManager>();
    // Set before the screen is built. The banner is created active, so the screen has to switch it
    // off.
    manager->m_IsAdsActive = false;
    rt::Object* banner = nullptr;
    auto* ads = MakeScreen<AdsScreen>("AdsScreen", [&](AdsScreen& s, rt::Object& content) {
        banner = rt::Object::create("Banner", content);
        s.m_BannerLine.reset(banner);
    });
    EXPECT_FALSE(banner->active_self());
    manager->m_IsAdsActive = true;
    // Toggling the component runs its enable step again, which is where the changed switch is
    // picked up.
    ads->set_enabled(false);
    ads->set_enabled(true);
    EXPECT_TRUE(banner->active_self());
}

TEST_F(LevelLoopScreensTest, PopUpHidesAfterItsDelay) {
    rt::Object* holder = rt::Object::create("Popup");
    rt::Object* container = rt::Object::create("Container", *holder);
    auto* popup = holder->add_component<RewardedStatePopUp>();
    // The container is a child, so hiding it leaves the pop-up's own object active and able to
    // count its delay and show again.
    popup->m_Container.reset(container);

    popup->m_HideDelay = 0.0f;
    popup->Show();
    EXPECT_TRUE(container->active_self());
    Frames(1);
    EXPECT_FALSE(container->active_self()) << "delay 0 hides on the first frame after Show";

    popup->m_HideDelay = 0.5f;
    popup->Show();
    // At 1/60 s a frame, 0.5 s is 30 frames. After 29 (about 0.483 s) the container is still up,
    // and after 31 (about 0.517 s) it is gone. Frame 30 is left unchecked, as rounding in the
    // summed time could tip it either way.
    Frames(29);
    EXPECT_TRUE(container->active_self());
    Frames(2);
    EXPECT_FALSE(container->active_self());
}

}  // namespace
}  // namespace ui_testing

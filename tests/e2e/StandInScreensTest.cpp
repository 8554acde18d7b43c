// The window's stand-in screens turn a click into the button of the state on screen.

#include <gtest/gtest.h>

#include "StandInScreens.h"
#include "core/EventManager.h"
#include "flow/GameManager.h"
#include "support/GameFixture.h"

namespace {

using Vantorel::Managers::GameManager;
using State = GameManager::State;

class StandInScreensTest : public testing_support::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        Vantorel::Managers::EventManager::SetTraceSink(
            [this](const std::string& name, const Vantorel::Managers::EventParams*) {
                m_Screens.OnEvent(name);
            });
    }
    void TearDown() override {
        Vantorel::Managers::EventManager::SetTraceSink({});
        GameFixture::TearDown();
    }
    // A click at layout coordinates (origin top-left, as the screens are laid out).
    void Click(float x, float y) {
        rt::Input& input = Engine().input();
        input.begin_frame();
        input.finger_down(0, {x, kScreen.y - y});
        m_Screens.HandleInput(input, kScreen);
        input.finger_up(0, {x, kScreen.y - y});
    }
    bool Reach(State state) {
        return StepUntil(
            [&] { return GameManager::Instance() && GameManager::Instance()->m_State == state; });
    }

    static constexpr rt::Vec2 kScreen{540, 960};
    Vantorel::App::StandInScreens m_Screens;
};

TEST_F(StandInScreensTest, ClicksPlayALevelThroughTheLoop) {
    BootGame();
    ASSERT_TRUE(Reach(State::WaitingTapToPlay));
    Click(270, 480);  // anywhere taps to play
    ASSERT_TRUE(Reach(State::Playing));

    Click(270, 100);  // nothing there while playing
    Frames(2);
    EXPECT_EQ(GameManager::Instance()->m_State, State::Playing);

    Click(150, 860);  // the debug "complete" button, bottom left
    EXPECT_EQ(GameManager::Instance()->m_State, State::Completed);
    Click(270, 730);  // "next" is not up yet: the completed screen shows when its state starts
    ASSERT_TRUE(StepUntil([&] { return m_Screens.Showing() == "LevelComplete"; }));
    EXPECT_EQ(GameManager::Instance()->m_State, State::Completed);
    Click(270, 730);
    ASSERT_TRUE(Reach(State::WaitingPlayerAct));
    EXPECT_EQ(GameManager::m_CurrentLevelIndex(), 1);
}

}  // namespace

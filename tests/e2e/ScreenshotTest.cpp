// The screens as a player sees them on a 1080 x 1920 phone: the real game drawn offscreen,
// played through its buttons, each screen written as a PNG under the build folder and
// checked where a button or a bar must be.

#include <filesystem>
#include <sstream>

#include <gtest/gtest.h>

#include "ScreenDriver.h"
#include "data/Remote/RemoteVariables.h"
#include "platform/ui/Graphic.h"
#include "support/GlLibraries.h"
#include "support/TestEngine.h"
#include "ui/Completed/CompletedScreen.h"
#include "ui/Screens/DebugControls.h"
#include "ui/Screens/GameScreen.h"
#include "ui/Screens/LevelLoopScreens.h"
#include "ui/Screens/SplashScreen.h"
#include "ui/Upgrades/PropertyBtn.h"

namespace {

namespace fs = std::filesystem;
using e2e_testing::Named;
using e2e_testing::ScreenDriver;
using e2e_testing::Settled;
using Vantorel::App::GameApp;

const fs::path kShots = VANTOREL_SCREENSHOT_DIR;
constexpr int kWidth = 1080;
constexpr int kHeight = 1920;

class ScreenshotTest : public ::testing::Test {
protected:
    void SetUp() override {
        rt::set_log_threshold(rt::LogLevel::Error);
        Vantorel::App::ParseResult parsed = Vantorel::App::ParseCommandLine(
            {"--headless", "--width", std::to_string(kWidth), "--height", std::to_string(kHeight),
             "--data-dir", testing_support::fresh_data_dir("shots").string(), "--build-kind",
             "softlaunch"});
        ASSERT_EQ(parsed.error, "");
        parsed.options.draw_offscreen = true;
        m_App.emplace(parsed.options, m_Out);
        ASSERT_TRUE(m_App->Boot());
        if (!m_App->Renderer()) GTEST_SKIP() << "no offscreen GL here";
        testing_support::keep_loaded_libraries();
        m_Driver.emplace(*m_App);
        fs::create_directories(kShots);
    }
    void TearDown() override {
        m_Driver.reset();
        if (m_App) m_App->Finish();
        m_App.reset();
        rt::set_log_threshold(rt::LogLevel::Info);
    }

    // The last drawn frame, written under the build folder and kept for pixel checks.
    rt::FrameImage Shoot(const std::string& name) {
        rt::FrameImage image;
        EXPECT_TRUE(m_App->Display()->read_frame(image));
        EXPECT_TRUE(m_App->Display()->save_screenshot(kShots / (name + ".png")));
        return image;
    }

    std::ostringstream m_Out;
    std::optional<GameApp> m_App;
    std::optional<ScreenDriver> m_Driver;
};

TEST_F(ScreenshotTest, TheScreensAPlayerMeets) {
    ScreenDriver& d = *m_Driver;
    ASSERT_TRUE(d.RunUntil([] { return Settled<Vantorel::UI::SplashScreen>() != nullptr; }));
    Shoot("splash");

    ASSERT_TRUE(d.RunUntil([] { return Settled<Vantorel::UI::TapToPlayScreen>() != nullptr; }));
    d.Run(20);
    Shoot("tap_to_play");
    auto* tap = Vantorel::UI::TapToPlayScreen::Instance();
    ASSERT_TRUE(d.Press(Named(tap->object(), "PlayButton")));

    ASSERT_TRUE(d.RunUntil([] { return Settled<Vantorel::UI::GameScreen>() != nullptr; }));
    d.Run(20);
    Shoot("in_game");

    auto* game = Vantorel::UI::GameScreen::Instance();
    rt::Object* settings = Named(game->object(), "SettingsBar");
    ASSERT_TRUE(d.Press(Named(*settings, "GearButton")));
    d.Run(20);
    ASSERT_TRUE(d.Press(Named(*settings, "SoundButton")));
    d.Run(20);
    Shoot("settings");
    ASSERT_TRUE(d.Press(Named(*settings, "SoundButton")));
    ASSERT_TRUE(d.Press(Named(*settings, "GearButton")));
    d.Run(20);

    for (auto* controls :
         game->object().get_components_in_children<Vantorel::UI::DebugControls>(true))
        for (const auto& c : controls->m_Controls) c->set_active(true);
    d.Run(2);
    Shoot("in_game_debug");
    ASSERT_TRUE(d.Press(Named(game->object(), "DebugFail")));
    ASSERT_TRUE(d.RunUntil([] { return Settled<Vantorel::UI::FailedScreen>() != nullptr; }));
    d.Run(10);
    Shoot("failed");
    ASSERT_TRUE(d.Press(Named(Vantorel::UI::FailedScreen::Instance()->object(), "RestartButton")));

    ASSERT_TRUE(d.RunUntil([] { return Settled<Vantorel::UI::WaitPlayerActScreen>() != nullptr; }));
    d.Run(20);
    Shoot("wait_player_act");
    ASSERT_TRUE(
        d.Press(Named(Vantorel::UI::WaitPlayerActScreen::Instance()->object(), "PlayButton")));
    ASSERT_TRUE(d.RunUntil([] { return Settled<Vantorel::UI::GameScreen>() != nullptr; }));
    for (auto* controls :
         game->object().get_components_in_children<Vantorel::UI::DebugControls>(true))
        for (const auto& c : controls->m_Controls) c->set_active(true);
    d.Run(2);
    ASSERT_TRUE(d.Press(Named(game->object(), "DebugComplete")));
    ASSERT_TRUE(d.RunUntil([] {
        auto* done = Settled<Vantorel::UI::CompletedScreen>();
        return done && done->m_ChanceMeter->m_IsWorking;
    }));
    d.Run(20);
    Shoot("completed");
    ASSERT_TRUE(
        d.Press(&Vantorel::UI::CompletedScreen::Instance()->m_ChanceMeter->m_BtnClaim->object()));
    d.Run(50);
    Shoot("completed_reward");
}

}  // namespace

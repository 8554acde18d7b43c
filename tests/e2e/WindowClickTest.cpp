// The game in a real window on a virtual X display: the mouse button pressed and released
// over the tap-to-play button, as the window system delivers a click, starts the level.

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "CommandLine.h"
#include "GameApp.h"
#include "ScreenDriver.h"
#include "flow/GameManager.h"
#include "support/GlLibraries.h"
#include "support/TestEngine.h"
#include "ui/Screens/LevelLoopScreens.h"

// Last: the X headers define macros (None, True, Status) that game headers must not see.
#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

extern char** environ;

namespace {

using Vantorel::App::GameApp;
using GameState = Vantorel::Managers::GameManager::State;

// An X server of its own: Xvfb picks a free display number and writes it to a pipe once it
// takes connections, so nothing waits on the clock.
class VirtualDisplay {
public:
    VirtualDisplay() {
        int fds[2];
        if (pipe(fds) != 0) return;
        const std::string fd = std::to_string(fds[1]);
        const char* argv[] = {"Xvfb",         "-displayfd", fd.c_str(), "-screen",  "0",
                              "1280x1024x24", "-nolisten",  "tcp",      "-noreset", nullptr};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        if (posix_spawnp(&m_Pid, "Xvfb", &actions, nullptr, const_cast<char**>(argv), environ) != 0)
            m_Pid = -1;
        posix_spawn_file_actions_destroy(&actions);
        close(fds[1]);
        std::string number;
        char c = 0;
        while (m_Pid > 0 && read(fds[0], &c, 1) == 1 && c != '\n') number += c;
        close(fds[0]);
        if (!number.empty()) m_Name = ":" + number;
    }
    ~VirtualDisplay() {
        if (m_Pid <= 0) return;
        kill(m_Pid, SIGTERM);
        waitpid(m_Pid, nullptr, 0);
    }
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    const std::string& name() const { return m_Name; }

private:
    pid_t m_Pid = -1;
    std::string m_Name;
};

TEST(WindowClickTest, AClickOnTapToPlayStartsTheLevel) {
    using namespace Vantorel::UI;
    VirtualDisplay server;
    ASSERT_FALSE(server.name().empty()) << "Xvfb did not start (scripts/setup.sh installs it)";
    setenv("DISPLAY", server.name().c_str(), 1);
    unsetenv("SDL_VIDEODRIVER");

    Display* x = XOpenDisplay(server.name().c_str());
    ASSERT_NE(x, nullptr);
    int event = 0, error = 0, major = 0, minor = 0;
    ASSERT_TRUE(XTestQueryExtension(x, &event, &error, &major, &minor));

    std::ostringstream out;
    {
        Vantorel::App::ParseResult parsed = Vantorel::App::ParseCommandLine(
            {"--data-dir", testing_support::fresh_data_dir("window").string(), "--build-kind",
             "launch"});
        ASSERT_EQ(parsed.error, "");
        parsed.options.window_real_time = false;
        GameApp app(parsed.options, out);
        ASSERT_TRUE(app.Boot());
        testing_support::keep_loaded_libraries();
        SDL_Window* window = SDL_GL_GetCurrentWindow();
        ASSERT_NE(window, nullptr) << "no window opened on " << server.name();

        TapToPlayScreen* screen = nullptr;
        for (int i = 0; i < 3000 && !screen; ++i) {
            app.Frame();
            screen = e2e_testing::Settled<TapToPlayScreen>();
        }
        ASSERT_NE(screen, nullptr) << "tap to play never came up";
        rt::Object* play = e2e_testing::Named(screen->object(), "PlayButton");
        rt::Vec2 at;
        ASSERT_TRUE(play && rt::screen_center_of(*play, at));

        // Screen points count up from the bottom, window pixels down from the top; the
        // window's place on the display is the X server's.
        SDL_SysWMinfo info;
        SDL_VERSION(&info.version);
        ASSERT_TRUE(SDL_GetWindowWMInfo(window, &info));
        int drawable_w = 0, window_w = 0, window_h = 0;
        SDL_GL_GetDrawableSize(window, &drawable_w, nullptr);
        SDL_GetWindowSize(window, &window_w, &window_h);
        const float to_window = static_cast<float>(window_w) / static_cast<float>(drawable_w);
        int root_x = 0, root_y = 0;
        ::Window child = 0;
        XTranslateCoordinates(
            x, info.info.x11.window, DefaultRootWindow(x), static_cast<int>(at.x * to_window),
            static_cast<int>(window_h - at.y * to_window), &root_x, &root_y, &child);

        auto* game = Vantorel::Managers::GameManager::Instance();
        ASSERT_NE(game, nullptr);
        EXPECT_EQ(game->m_State, GameState::WaitingTapToPlay);
        XTestFakeMotionEvent(x, -1, root_x, root_y, CurrentTime);
        XTestFakeButtonEvent(x, 1, True, CurrentTime);
        XSync(x, False);
        for (int i = 0; i < 5; ++i) app.Frame();
        XTestFakeButtonEvent(x, 1, False, CurrentTime);
        XSync(x, False);
        bool playing = false;
        for (int i = 0; i < 600 && !playing; ++i) {
            app.Frame();
            playing = game->m_State == GameState::Playing;
        }
        EXPECT_TRUE(playing) << "the click at (" << root_x << ", " << root_y
                             << ") did not start the level";
        app.Finish();
    }
    XCloseDisplay(x);
}

}  // namespace

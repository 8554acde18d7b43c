// The screen base: its show/hide state table, the first-frame hide, set-up (content, scaler,
// UI camera and canvas) and the scaler's choice by display size.

#include "ScreenFixture.h"
#include "ui/Core/Screen.h"
#include "ui/Screens/LevelLoopScreens.h"

namespace ui_testing {
namespace {

using Vantorel::UI::TapToPlayScreen;
using State = TapToPlayScreen::State;

using ScreenTest = ScreenFixture;

// A show plays its feedback only on the change from Hidden to Shown, while a hide plays on each
// call whatever the state. The counts run through the whole test, so each expectation builds on
// the ones before it.
TEST_F(ScreenTest, ShowPlaysOnlyFromHiddenAndHidePlaysEveryTime) {
    TapToPlayScreen* screen = MakeScreen<TapToPlayScreen>("TapToPlay");
    EXPECT_EQ(m_Hide.Plays(), 0) << "set-up plays nothing";
    Frames(1);
    EXPECT_EQ(m_Hide.Plays(), 1) << "a hidden screen hides once before its first frame";
    EXPECT_FALSE(screen->transform().child(0)->object().active_self());

    // The first raise moves Hidden to Shown and plays; the second finds Shown and adds nothing, so
    // the count stays at 1.
    Raise("WaitTapToPlayStart");
    Raise("WaitTapToPlayStart");
    EXPECT_EQ(screen->m_State, State::Shown);
    EXPECT_EQ(m_Show.Plays(), 1);

    // Both raises play, although the second finds the screen already Hidden: 1 from the first
    // frame plus 2 here gives 3.
    Raise("WaitTapToPlayEnd");
    Raise("WaitTapToPlayEnd");
    EXPECT_EQ(screen->m_State, State::Hidden);
    EXPECT_EQ(m_Hide.Plays(), 3) << "hiding a hidden screen plays the hide feedback again";

    Raise("WaitTapToPlayStart");
    EXPECT_EQ(m_Show.Plays(), 2);
}

// The state is set to Shown inside the callback, so it is in place before the first frame. That
// suppresses the first-frame hide, and it also blocks Show until a Hide has brought the state back
// to Hidden.
TEST_F(ScreenTest, ScreenAuthoredShownWaitsForAHideBeforeItShowsAgain) {
    TapToPlayScreen* screen = MakeScreen<TapToPlayScreen>(
        "TapToPlay", [](TapToPlayScreen& s, rt::Object&) { s.m_State = State::Shown; });
    rt::Object& content = screen->transform().child(0)->object();
    EXPECT_FALSE(content.active_self()) << "the content is left inactive after set-up";
    Frames(3);
    EXPECT_EQ(m_Hide.Plays(), 0);
    // Refused because the state already reads Shown, even though the content is inactive: the
    // state decides, not what is visible.
    screen->Show();
    EXPECT_EQ(m_Show.Plays(), 0);
    screen->Hide();
    screen->Show();
    EXPECT_EQ(m_Hide.Plays(), 1);
    EXPECT_EQ(m_Show.Plays(), 1);
}

// Feedbacks are optional. The frame also takes the first-frame hide through the empty hide
// feedback, before the explicit Show and Hide do the same for both.
TEST_F(ScreenTest, UnsetFeedbacksStillChangeTheState) {
    TapToPlayScreen* screen =
        MakeScreen<TapToPlayScreen>("TapToPlay", [](TapToPlayScreen& s, rt::Object&) {
            s.m_ShowFeedback.reset();
            s.m_HideFeedback.reset();
        });
    Frames(1);
    screen->Show();
    EXPECT_EQ(screen->m_State, State::Shown);
    screen->Hide();
    EXPECT_EQ(screen->m_State, State::Hidden);
}

// An event raised while the screen is disabled is lost rather than queued: enabling the screen
// again does not replay it, and it takes a fresh raise to show it.
TEST_F(ScreenTest, DisabledScreenMissesItsEvents) {
    TapToPlayScreen* screen = MakeScreen<TapToPlayScreen>("TapToPlay");
    Frames(1);
    screen->set_enabled(false);
    Raise("WaitTapToPlayStart");
    EXPECT_EQ(screen->m_State, State::Hidden);
    screen->set_enabled(true);
    Raise("WaitTapToPlayStart");
    EXPECT_EQ(screen->m_State, State::Shown);
    EXPECT_EQ(m_Show.Plays(), 1) << "listeners are registered once per enable";
}

TEST_F(ScreenTest, SetUpPointsTheFirstActiveCanvasAtTheUICamera) {
    // The camera has to exist before MakeScreen, because the set-up looks for it then; the test
    // reads m_UICamera with no frame in between.
    rt::Object* cameraObject = rt::Object::create("UICamera");
    cameraObject->set_tag("UICamera");
    auto* camera = cameraObject->add_component<rt::Camera>();
    rt::Canvas* inner = nullptr;
    TapToPlayScreen* screen =
        MakeScreen<TapToPlayScreen>("TapToPlay", [&](TapToPlayScreen&, rt::Object& content) {
            // Nested below the content, which has a canvas of its own, so the search meets two
            // candidates at different depths. Only the outer one is given the camera; the inner
            // one keeps null.
            inner = rt::Object::create("Panel", content)->add_component<rt::Canvas>();
        });
    EXPECT_EQ(screen->m_UICamera.get(), camera);
    rt::Canvas* outer = screen->transform().child(0)->object().get_component<rt::Canvas>();
    EXPECT_EQ(screen->m_Canvas.get(), outer) << "the canvas nearest the root comes first";
    EXPECT_EQ(outer->rendering_camera(), camera);
    EXPECT_EQ(inner->rendering_camera(), nullptr);
    EXPECT_EQ(screen->m_CanvasScaler.get(),
              screen->transform().child(0)->object().get_component<rt::CanvasScaler>());
}

// A camera that is not marked as the UI camera is not taken as a substitute. With none found,
// m_Canvas stays null as well and the content's canvas is left as it was.
TEST_F(ScreenTest, WithoutAUICameraTheCanvasKeepsItsOwnCamera) {
    auto* own = rt::Object::create("OwnCamera")->add_component<rt::Camera>();
    TapToPlayScreen* screen =
        MakeScreen<TapToPlayScreen>("TapToPlay", [&](TapToPlayScreen&, rt::Object& content) {
            content.get_component<rt::Canvas>()->set_rendering_camera(own);
        });
    EXPECT_EQ(screen->m_UICamera.get(), nullptr);
    EXPECT_EQ(screen->m_Canvas.get(), nullptr);
    EXPECT_EQ(
        screen->transform().child(0)->object().get_component<rt::Canvas>()->rendering_camera(),
        own);
    Frames(1);
    screen->Show();
    EXPECT_EQ(m_Show.Plays(), 1) << "the screen works otherwise";
}

// One display and the scaler value expected for it: 0 matches the width and 1 matches the height.
// Size is in pixels, so the diagonal in inches is sqrt(width² + height²) / dpi.
struct DisplayCase {
    float width, height, dpi;
    float match;
};

// ScreenFixture is already a test fixture, so only the parameter interface is mixed in;
// TestWithParam would bring a second Test base.
class ScalerChoice : public ScreenFixture, public ::testing::WithParamInterface<DisplayCase> {};

TEST_P(ScalerChoice, PhonesMatchWidthAndTabletsHeight) {
    const DisplayCase& c = GetParam();
    // Size and dpi must be set before MakeScreen, as the choice is made during set-up.
    Input().set_screen_size({c.width, c.height});
    Input().set_screen_dpi(c.dpi);
    TapToPlayScreen* screen =
        MakeScreen<TapToPlayScreen>("TapToPlay", [](TapToPlayScreen&, rt::Object& content) {
            // Neither choice, so the set-up must write one.
            content.get_component<rt::CanvasScaler>()->match_width_or_height = 0.5f;
        });
    // An ASSERT, so that a missing scaler ends the case here instead of being dereferenced on the
    // next line.
    ASSERT_NE(screen->m_CanvasScaler.get(), nullptr);
    EXPECT_EQ(screen->m_CanvasScaler->match_width_or_height, c.match);
}

// The limit of 7.5 inches belongs to the tablets: 450 x 600 has a diagonal of 750 pixels, exactly
// 7.5 at 100 dpi, and matches the height, while 449 x 600 gives about 7.49 and matches the width.
// Shape comes before size: 1440 x 3200 at 200 dpi is about 17.5 inches, yet it matches the width
// because its ratio is 0.45. With a dpi of 0, 1080 x 1920 matches the height, but the narrower
// 1080 x 2340 still matches the width.
INSTANTIATE_TEST_SUITE_P(Displays, ScalerChoice,
                         ::testing::Values(DisplayCase{1080, 1920, 440, 0.0f},  // about 5.0"
                                           DisplayCase{1536, 2048, 264, 1.0f},  // about 9.7"
                                           DisplayCase{450, 600, 100, 1.0f},    // exactly 7.5"
                                           DisplayCase{449, 600, 100, 0.0f},    // just below
                                           DisplayCase{1080, 1920, 0, 1.0f},  // unknown dpi
                                           // Narrower than the reference, the width holds
                                           // whatever the size.
                                           DisplayCase{1080, 2340, 0, 0.0f},
                                           DisplayCase{1440, 3200, 200, 0.0f}));

}  // namespace
}  // namespace ui_testing

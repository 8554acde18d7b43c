/*
 * Checks which object a finger or the mouse reaches among overlapping graphics, and which events
 * it then hears. Listeners write entries such as "A.down" into one shared log, which keeps the
 * order of events across objects. DownAt makes a whole touch and reduces the log to the name of
 * the receiver, while the click and hover tests compare the full log. Input is followed by a
 * Step() before the log is read.
 */
#include "UiFixture.h"

namespace ui_tests {
namespace {

using Log = std::vector<std::string>;

class Pointers : public UiTest {
protected:
    // Takes any component, so the result of MakeBox can be passed directly; the listener goes on
    // that component's object.
    PointerLog* Listen(rt::Component& on) {
        auto* p = on.object().add_component<PointerLog>();
        p->log = &m_Log;
        return p;
    }
    // Which listening object a finger going down at `at` reaches.
    std::string DownAt(rt::Vec2 at) {
        // Drops entries from earlier touches, so a test that needs them must compare the log
        // before calling this. The finger is lifted again below, which lets calls follow one
        // another.
        m_Log.clear();
        Down(at, 3);
        Step();
        Up(at, 3);
        Step();
        // The first "down" entry decides: "Back.down" loses its last five characters and becomes
        // "Back". An empty result means no listener heard the press.
        for (const std::string& e : m_Log)
            if (e.ends_with(".down")) return e.substr(0, e.size() - 5);
        return "";
    }
    Log m_Log;
};

TEST_F(Pointers, TopMostGraphicTakesThePointerLastDrawnFirst) {
    rt::Object* canvas = MakeCanvas("Canvas");
    Listen(*MakeBox(*canvas, "Back", {0, 0}, {600, 600}));
    // Holder has no size and no graphic; it matters only for its place among the siblings, which
    // Deep inherits.
    rt::Image* child = MakeBox(MakeRect(*canvas, "Holder", {0, 0}, {0, 0})->object(), "Deep",
                               {500, 500}, {100, 100});
    Listen(*child);
    Listen(*MakeBox(*canvas, "Front", {300, 300}, {600, 600}));  // later sibling: drawn over
    Step();

    EXPECT_EQ(DownAt({100, 100}), "Back");
    EXPECT_EQ(DownAt({400, 400}), "Front");
    EXPECT_EQ(DownAt({550, 550}), "Front") << "Holder comes before Front in the hierarchy";
    EXPECT_EQ(DownAt({1000, 1000}), "");

    child->object().transform().set_as_last_sibling();  // no effect: its parent decides
    // Moves Holder, and Deep with it, behind Front in sibling order, so Deep is now drawn over it.
    child->object().parent()->transform().set_as_last_sibling();
    Step();
    EXPECT_EQ(DownAt({550, 550}), "Deep");
}

TEST_F(Pointers, CanvasSortOrderBeatsHierarchyAndOverlaysBeatCameraCanvases) {
    rt::Object* eye = rt::Object::create("UICamera");
    auto* camera = eye->add_component<rt::Camera>();
    camera->projection = rt::Camera::Projection::Orthographic;

    rt::Object* first = MakeCanvas("First", 5);
    rt::Object* second = MakeCanvas("Second", 0);
    // World has the highest sort order of the three, yet the overlay canvases must still win over
    // it.
    rt::Object* world = MakeCanvas("World", 100);
    auto* worldCanvas = world->get_component<rt::Canvas>();
    worldCanvas->render_mode = rt::Canvas::RenderMode::ScreenCamera;
    worldCanvas->set_rendering_camera(camera);
    worldCanvas->plane_distance = 10;
    Listen(*MakeBox(*first, "A", {0, 0}, {500, 500}));
    Listen(*MakeBox(*second, "B", {0, 0}, {500, 500}));
    Listen(*MakeBox(*world, "W", {0, 0}, {1080, 1920}));
    Step();

    EXPECT_EQ(DownAt({100, 100}), "A") << "sort order 5 over 0";
    second->get_component<rt::Canvas>()->sort_order = 10;
    EXPECT_EQ(DownAt({100, 100}), "B");
    second->get_component<rt::Canvas>()->sort_order = 5;
    EXPECT_EQ(DownAt({100, 100}), "B") << "a tie goes to the later one in the hierarchy";
    EXPECT_EQ(DownAt({800, 800}), "W") << "the camera-space canvas shows where no overlay is";
    second->set_active(false);
    EXPECT_EQ(DownAt({100, 100}), "A");
}

TEST_F(Pointers, WhatLetsAPointerThroughAndWhoHearsIt) {
    rt::Object* canvas = MakeCanvas("Canvas");
    // Fills the screen, so a touch that passes through something shows up as "Floor" and not as an
    // empty result.
    Listen(*MakeBox(*canvas, "Floor", {0, 0}, {1080, 1920}));
    rt::Image* glass = MakeBox(*canvas, "Glass", {0, 0}, {200, 200});
    glass->raycast_target = false;
    Listen(*glass);
    rt::Image* ghost = MakeBox(*canvas, "Ghost", {300, 0}, {200, 200});
    ghost->object().add_component<rt::FadeGroup>()->blocks_pointers = false;
    Listen(*ghost);
    rt::Image* button = MakeBox(*canvas, "Button", {600, 0}, {300, 300});
    Listen(*button);
    // The icon covers (650, 50) to (750, 150), so the touch at (700, 100) lands on it and has to
    // climb to the button to be heard.
    MakeBox(button->object(), "Icon", {50, 50}, {100, 100});  // no target of its own
    rt::Image* clipped = MakeBox(*canvas, "Window", {0, 1000}, {200, 200});
    clipped->object().add_component<rt::ClipRect>();
    // Spans x 100 to 500 on screen, but the window's clip ends at 200: x = 150 is inside both, x =
    // 400 only inside the box.
    Listen(*MakeBox(clipped->object(), "Overflow", {100, 0}, {400, 200}));
    Step();

    EXPECT_EQ(DownAt({100, 100}), "Floor") << "not a raycast target";
    EXPECT_EQ(DownAt({400, 100}), "Floor") << "a fade group that lets pointers through";
    EXPECT_EQ(DownAt({700, 100}), "Button") << "the icon's nearest target up the hierarchy";
    EXPECT_EQ(DownAt({150, 1100}), "Overflow");
    EXPECT_EQ(DownAt({400, 1100}), "Floor") << "outside its clip the overflow is not there";
}

TEST_F(Pointers, ClickNeedsTheReleaseOverThePressedTargetAndUpGoesToItAnyway) {
    rt::Object* canvas = MakeCanvas("Canvas");
    Listen(*MakeBox(*canvas, "A", {0, 0}, {200, 200}));
    Listen(*MakeBox(*canvas, "B", {500, 0}, {200, 200}));
    Step();

    Down({100, 100}, 1);
    Step();
    // Leaves A, which ends at x = 200, for B, which starts at 500. A still gets the "up" but no
    // click, and B hears neither "down" nor "up".
    Move({600, 100}, 1);
    Step();
    Up({600, 100}, 1);
    Step();
    EXPECT_EQ(m_Log, (Log{"A.enter", "A.down", "A.exit", "B.enter", "A.up", "B.exit"}));

    m_Log.clear();
    Down({100, 100}, 2);  // down and up within one frame
    Up({100, 100}, 2);
    Step();
    EXPECT_EQ(m_Log, (Log{"A.enter", "A.down", "A.up", "A.click", "A.exit"}));
}

TEST_F(Pointers, TheMouseHoversWithoutAPressAndStaysAfterARelease) {
    rt::Object* canvas = MakeCanvas("Canvas");
    Listen(*MakeBox(*canvas, "A", {0, 0}, {200, 200}));
    Step();
    Move({100, 100});  // finger 0 is the mouse
    // A resting mouse must not enter again: three frames still give a single "A.enter".
    Step(3);
    Move({900, 900});
    Step();
    EXPECT_EQ(m_Log, (Log{"A.enter", "A.exit"}));

    m_Log.clear();
    // No "A.exit" follows, unlike finger 2 in the test above, which stops existing once lifted.
    Tap({100, 100});
    Step();
    EXPECT_EQ(m_Log, (Log{"A.enter", "A.down", "A.up", "A.click"})) << "still over it";
}

TEST_F(Pointers, FingersThatWentDownOnTheUiAreMarked) {
    rt::Object* canvas = MakeCanvas("Canvas");
    // Nothing listens on the bar; being a graphic under the finger is enough for the mark.
    MakeBox(*canvas, "Bar", {0, 1700}, {1080, 220});
    Step();
    std::vector<bool> seen;
    // The listener holds a reference to the local vector, so it has to be removed before the test
    // returns.
    int id = Input().gestures().add_finger_down_listener(
        [&](const rt::Finger& f) { seen.push_back(f.over_ui); });
    Down({500, 1800}, 1);
    Down({500, 500}, 2);
    Step();
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));
    Move({500, 400}, 1);  // the mark stays with the finger
    Step();
    EXPECT_TRUE(Input().finger(1)->over_ui);
    Input().gestures().remove_listener(id);
}

}  // namespace
}  // namespace ui_tests

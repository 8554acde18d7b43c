/*
 * Drives a slider and an on-screen joystick through simulated touches and checks the value, the
 * geometry and the notifications each produces. Both tests build their rectangles on the fixture's
 * canvas, wire them to the control by hand, then alternate input with a frame step before reading
 * results. Listeners collect what was raised, so the closing comparisons also prove which actions
 * raised nothing.
 */
#include "UiFixture.h"

namespace ui_tests {
namespace {

class Controls : public UiTest {
protected:
    Controls() { m_Canvas = MakeCanvas("Canvas"); }
    // With zero size of its own, the rectangle takes its extent from its anchors alone, so a
    // slider can resize it just by moving them.
    rt::UiRect* Stretched(rt::Object& parent, const std::string& name) {
        rt::UiRect* r = MakeRect(parent, name, {0, 0}, {0, 0});
        r->anchor_max = {1, 1};
        return r;
    }
    rt::Object* m_Canvas = nullptr;
};

TEST_F(Controls, SliderValueDrivesTheFillAndHandleAndFollowsADrag) {
    rt::Image* track = MakeBox(*m_Canvas, "Loading", {100, 100}, {400, 40});
    auto* slider = track->object().add_component<rt::Slider>();
    rt::UiRect* fill = Stretched(track->object(), "Fill");
    fill->object().add_component<rt::Image>();
    rt::UiRect* handle = MakeRect(track->object(), "Handle", {0, 0}, {20, 40});
    slider->fill_rect.reset(fill);
    slider->handle_rect.reset(handle);
    slider->max_value = 100;
    slider->whole_numbers = true;
    std::vector<float> changes;
    slider->on_value_changed.add_listener([&](float v) { changes.push_back(v); });

    // Whole numbers round 25.4 to 25, which is 0.25 of the range and 100 of the track's 400 units.
    slider->set_value(25.4f);
    Step();
    EXPECT_EQ(slider->value(), 25);
    EXPECT_FLOAT_EQ(fill->anchor_max.x, 0.25f);
    auto corners = fill->world_corners();
    EXPECT_FLOAT_EQ(corners[2].x - corners[0].x, 100) << "a quarter of the track";
    EXPECT_FLOAT_EQ(handle->anchor_min.x, 0.25f);

    // The track spans x 100 to 500, so a press at 400 is 300 / 400 of the way: 75.
    Down({400, 120}, 1);
    Step();
    EXPECT_EQ(slider->value(), 75);
    Move({900, 120}, 1);
    Step();
    EXPECT_EQ(slider->value(), 100) << "clamped at the maximum";
    Up({900, 120}, 1);
    Step();
    slider->set_value_without_notify(50);
    EXPECT_EQ(changes, (std::vector<float>{25, 75, 100}));

    slider->set_interactable(false);
    // On an interactable slider this tap would give 5, being 20 / 400 along the track.
    Tap({120, 120}, 1);
    EXPECT_EQ(slider->value(), 50) << "not while it is not interactable";

    slider->direction = rt::Slider::Direction::RightToLeft;
    slider->set_value(20);
    EXPECT_FLOAT_EQ(fill->anchor_min.x, 0.8f);
    EXPECT_FLOAT_EQ(fill->anchor_max.x, 1.0f);
}

TEST_F(Controls, JoystickMovesItsHandleWithinTheBackgroundAndRaisesTheValue) {
    rt::Image* area = MakeBox(*m_Canvas, "Stick", {0, 0}, {600, 600}, {1, 1, 1, 0});
    auto* stick = area->object().add_component<rt::VirtualJoystick>();
    rt::UiRect* background = MakeRect(area->object(), "Background", {150, 150}, {300, 300});
    rt::UiRect* handle = MakeRect(background->object(), "Handle", {0, 0}, {100, 100});
    handle->anchor_min = handle->anchor_max = handle->pivot = {0.5f, 0.5f};
    stick->background.reset(background);
    stick->handle.reset(handle);
    stick->dead_zone = 0.2f;
    std::vector<rt::Vec2> moves;
    stick->on_move.add_listener([&](rt::Vec2 v) { moves.push_back(v); });
    Step();

    struct Drag {
        rt::Vec2 to;
        rt::Vec2 handle_at;  // the handle's centre on screen
    };
    Down({300, 300}, 1);
    Step();
    // The background's centre is (300, 300) and its half-width 150. A 10 unit drag is about 0.07,
    // under the 0.2 dead zone; 75 units gives 0.5.
    for (Drag d : {Drag{{310, 300}, {300, 300}}, Drag{{450, 300}, {450, 300}},
                   Drag{{700, 300}, {450, 300}}, Drag{{300, 375}, {300, 375}}}) {
        Move(d.to, 1);
        Step();
        auto c = handle->world_corners();
        EXPECT_EQ(rt::Vec2((c[0].x + c[2].x) * 0.5f, (c[0].y + c[2].y) * 0.5f), d.handle_at)
            << d.to.x << "," << d.to.y;
    }
    Up({300, 375}, 1);
    Step();
    // Four drags and a release give three entries: the first drag leaves the value at zero, and
    // the third repeats {1, 0}.
    EXPECT_EQ(moves, (std::vector<rt::Vec2>{{1, 0}, {0, 0.5f}, {0, 0}}))
        << "inside the dead zone is zero; past the edge stays at the edge";
    EXPECT_EQ(stick->value(), rt::Vec2(0, 0));
}

}  // namespace
}  // namespace ui_tests

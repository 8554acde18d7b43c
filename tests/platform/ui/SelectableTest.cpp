/*
 * Drives a button through pointer and code changes and checks its state, tint, click count and the
 * order of its transitions. The fixture puts a tracing button on an image at (100, 100) to (500,
 * 300). Finger events are only fed in; a frame must run before the button reacts to them, while
 * changes to its interactable flag show at once. Finger 0 acts as the mouse and can hover, finger
 * 1 as a touch.
 */
#include "UiFixture.h"

namespace ui_tests {
namespace {

using rt::SelectionState;

const rt::Color kNormal{1, 1, 1, 1};
const rt::Color kHighlighted{0.9f, 0.9f, 0.5f, 1};
const rt::Color kPressed{0.5f, 0.5f, 0.5f, 1};
const rt::Color kSelected{0.8f, 1, 0.8f, 1};
const rt::Color kDisabled{0.5f, 0.5f, 0.5f, 0.4f};

// Records each transition after letting the base run, as a derived button does.
class TracingButton : public rt::Button {
public:
    std::vector<std::string> states;
    std::vector<rt::Color> tintAfterBase;
    int ups = 0;
    static void Reflect(rt::Fields<TracingButton>& f) { f.include<rt::Button>(); }
    void do_state_transition(SelectionState state, bool instant) override {
        // The base goes first so that the tint recorded below already belongs to the new state.
        // That holds with a fade of zero; with a longer one the tint would still be on its way.
        rt::Button::do_state_transition(state, instant);
        states.push_back(rt::to_string(state));
        if (auto* g = target_graphic.get()) tintAfterBase.push_back(g->tint());
    }
    void on_pointer_up(const rt::PointerEvent& e) override {
        rt::Button::on_pointer_up(e);
        ++ups;
    }
};

class Buttons : public UiTest {
protected:
    Buttons() {
        rt::Object* canvas = MakeCanvas("Canvas");
        m_Image = MakeBox(*canvas, "Play", {100, 100}, {400, 200});
        m_Button = m_Image->object().add_component<TracingButton>();
        // The last two values are a multiplier of 1 and a fade of 0, so a tint equals its state's
        // colour as soon as the transition has run.
        m_Button->colors = {kNormal, kHighlighted, kPressed, kSelected, kDisabled, 1.0f, 0.0f};
        m_Button->on_click.add_listener([this] { ++m_Clicks; });
        // The first frame lets the button settle. Transitions recorded up to then are dropped, so
        // the tests compare just what they cause themselves.
        Step();
        m_Button->states.clear();
    }
    SelectionState State() const { return m_Button->current_state(); }

    rt::Image* m_Image = nullptr;
    TracingButton* m_Button = nullptr;
    int m_Clicks = 0;
};

TEST_F(Buttons, StatesFollowTheMouseAndTheSelection) {
    struct Stage {
        const char* what;
        std::function<void()> act;
        SelectionState state;
        int clicks;
    };
    // The first point lies on the button, the second well outside it.
    const rt::Vec2 in{200, 200}, out{800, 800};
    // The stages build on one another and must keep their order. Dragging out with the finger down
    // shows Selected, and coming back shows Pressed again because the press is still held. After
    // the release the selection wins over the hover; a press elsewhere then takes the selection
    // away.
    std::vector<Stage> stages = {
        {"hover", [&] { Move(in); }, SelectionState::Highlighted, 0},
        {"press", [&] { Down(in); }, SelectionState::Pressed, 0},
        {"drag out", [&] { Move(out); }, SelectionState::Selected, 0},
        {"drag back", [&] { Move(in); }, SelectionState::Pressed, 0},
        {"release over it", [&] { Up(in); }, SelectionState::Selected, 1},
        {"press elsewhere", [&] { Down(out); }, SelectionState::Normal, 1},
        {"release elsewhere", [&] { Up(out); }, SelectionState::Normal, 1},
    };
    for (const Stage& s : stages) {
        s.act();
        Step();
        EXPECT_EQ(State(), s.state) << s.what;
        EXPECT_EQ(m_Clicks, s.clicks) << s.what;
        EXPECT_EQ(m_Image->tint(), m_Button->colors.color_for(s.state)) << s.what;
    }
    // Seven stages give six entries: the last release leaves the button Normal, and staying in a
    // state records no transition.
    EXPECT_EQ(m_Button->states, (std::vector<std::string>{"Highlighted", "Pressed", "Selected",
                                                          "Pressed", "Selected", "Normal"}));
    EXPECT_EQ(m_Button->tintAfterBase.back(), kNormal) << "the base ran before the override";
}

TEST_F(Buttons, ReleaseOutsideIsAnUpWithoutAClick) {
    Down({200, 200}, 1);
    Step();
    // The finger leaves the button before the release, yet the button that took the press still
    // hears the up. That the release happened elsewhere is what withholds the click.
    Move({900, 900}, 1);
    Step();
    Up({900, 900}, 1);
    Step();
    EXPECT_EQ(m_Button->ups, 1);
    EXPECT_EQ(m_Clicks, 0);
    EXPECT_EQ(State(), SelectionState::Selected) << "a touch leaves no hover behind";
}

TEST_F(Buttons, DisabledButtonsShowItHearTheReleaseButNeverClick) {
    m_Button->set_interactable(false);
    EXPECT_EQ(State(), SelectionState::Disabled);
    EXPECT_EQ(m_Image->tint(), kDisabled);
    Tap({200, 200}, 1);
    EXPECT_EQ(m_Clicks, 0);
    EXPECT_EQ(m_Button->ups, 1);
    // Pressing from code obeys the same switch as a tap.
    m_Button->press();
    EXPECT_EQ(m_Clicks, 0);

    m_Button->set_interactable(true);
    m_Button->object().add_component<rt::FadeGroup>()->set_interactable(false);
    EXPECT_EQ(State(), SelectionState::Disabled) << "a fade group above switches it off too";
    // The tap in between adds no Pressed entry, so a disabled button changes no state under a
    // finger.
    EXPECT_EQ(m_Button->states, (std::vector<std::string>{"Disabled", "Normal", "Disabled"}));
}

TEST_F(Buttons, TheColourFadeRunsInRealTime) {
    m_Button->colors.fade_duration = 0.1f;
    m_Button->colors.color_multiplier = 2.0f;
    // With game time standing still, the fade can only move on if it counts real time.
    rt::Time::set_time_scale(0.0f);  // a paused game
    Move({200, 200});
    Step();
    EXPECT_EQ(m_Image->tint(), kNormal) << "the fade starts in the frame of the hover";
    Step();
    rt::Color part = m_Image->tint();
    EXPECT_GT(part.r, kNormal.r);  // on its way from white to 2 × highlighted
    EXPECT_LT(part.r, kHighlighted.r * 2);
    Step(6);  // past 0.1 s of real time
    rt::Color full = m_Image->tint();
    // 0.9 × 2 = 1.8 for red and 0.5 × 2 = 1 for blue: the multiplied tint is not cut off at 1.
    EXPECT_FLOAT_EQ(full.r, kHighlighted.r * 2);
    EXPECT_FLOAT_EQ(full.b, kHighlighted.b * 2);
    // The scale is set through a static call, not through this fixture's engine, so the test puts
    // it back itself.
    rt::Time::set_time_scale(1.0f);

    m_Image->color = {0.5f, 0.5f, 1, 1};
    m_Image->cross_fade_color({1, 0, 0, 0.5f}, 0.0f, true, false);
    EXPECT_EQ(m_Image->tint(), (rt::Color{1, 0, 0, full.a})) << "alpha kept without use_alpha";
    // The tint multiplies the image's own colour channel by channel: 0.5 × 1, 0.5 × 0, 1 × 0, and
    // its alpha of 1 × the tint's alpha.
    EXPECT_EQ(m_Image->tinted_color(), (rt::Color{0.5f, 0, 0, full.a}));
}

}  // namespace
}  // namespace ui_tests

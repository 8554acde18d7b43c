// The game's button: state tints over the whole button, the remembered Normal/Disabled state,
// and which releases play the click feedback.

#include "ScreenFixture.h"
#include "platform/ui/Image.h"
#include "ui/Core/CoreButton.h"

namespace ui_testing {
namespace {

using rt::SelectionState;
using Vantorel::Core::UI::CoreButton;

// Drives one button through simulated finger input and checks three results side by side: the tint
// on its graphics, the remembered state string, and the separate counts of feedback plays and
// clicks. The table of states calls the transition directly, while the later tests reach it
// through taps, drags and set_interactable. The string links the parts, since a button whose
// string still reads "Disabled" clicks without feedback. Input takes effect over stepped frames,
// so a frame follows each press, move or release before anything is checked.
constexpr rt::Color kNormal{1.0f, 0.0f, 0.0f, 1.0f};
constexpr rt::Color kHighlighted{0.0f, 1.0f, 0.0f, 1.0f};
constexpr rt::Color kPressed{0.0f, 0.0f, 1.0f, 1.0f};
constexpr rt::Color kSelected{1.0f, 1.0f, 0.0f, 1.0f};
// The one colour with an alpha below 1, so a tint that dropped the alpha channel would fail here.
constexpr rt::Color kDisabled{0.5f, 0.5f, 0.5f, 0.25f};

void ExpectColor(rt::Color actual, rt::Color expected, const std::string& what) {
    EXPECT_FLOAT_EQ(actual.r, expected.r) << what;
    EXPECT_FLOAT_EQ(actual.g, expected.g) << what;
    EXPECT_FLOAT_EQ(actual.b, expected.b) << what;
    EXPECT_FLOAT_EQ(actual.a, expected.a) << what;
}

// A 300 × 100 button at (100, 100) on an overlay canvas: its own image, a label, and an
// inactive badge; the click feedback and the click event are counted.
class CoreButtonTest : public ScreenFixture {
protected:
    CoreButtonTest() {
        rt::Object* canvas = MakeCanvas("Canvas");
        rt::UiRect* rect = MakeRect(*canvas, "Button", {100, 100}, {300, 100});
        rt::Object& o = rect->object();
        m_Image = o.add_component<rt::Image>();
        rt::Object* label = rt::Object::create("Label", o);
        m_Label = label->add_component<rt::TextLabel>();
        rt::Object* badge = rt::Object::create("Badge", o);
        m_Badge = badge->add_component<rt::Image>();
        // Switched off before the button exists, so a tint that visited active children alone
        // would miss it.
        badge->set_active(false);
        m_Click = MakePlayer("ClickFeedback");
        m_Button = o.add_component<CoreButton>();
        m_Button->colors.normal_color = kNormal;
        m_Button->colors.highlighted_color = kHighlighted;
        m_Button->colors.pressed_color = kPressed;
        m_Button->colors.selected_color = kSelected;
        m_Button->colors.disabled_color = kDisabled;
        // If this factor were still applied, the red of kNormal would come out as 0.5 instead of
        // 1.
        m_Button->colors.color_multiplier = 0.5f;  // the base's own tint, which ours replaces
        m_Button->m_ClickFeedback.reset(m_Click.player);
        m_Button->on_click.add_listener([this] { ++m_Clicks; });
        Frames(1);
    }

    // The centre of the button: it spans x 100 to 400 and y 100 to 200. kOff lies beyond it on
    // both axes but still on the 1080 × 1920 screen.
    static constexpr rt::Vec2 kOn{250, 150};
    static constexpr rt::Vec2 kOff{800, 1500};

    CoreButton* m_Button = nullptr;
    rt::Image* m_Image = nullptr;
    rt::TextLabel* m_Label = nullptr;
    rt::Image* m_Badge = nullptr;
    CountedPlayer m_Click;
    // Kept apart from the feedback plays because the two can differ in either direction.
    int m_Clicks = 0;
};

struct StateCase {
    SelectionState state;
    rt::Color color;
    std::string buttonState;  // from "Earlier"
};

class CoreButtonStates : public CoreButtonTest, public ::testing::WithParamInterface<StateCase> {};

TEST_P(CoreButtonStates, TintTheWholeButtonAndRememberNormalOrDisabled) {
    const StateCase& c = GetParam();
    // A value that no transition writes, so a string left alone can be told from one that was
    // rewritten.
    m_Button->m_ButtonState = "Earlier";
    // No frame is stepped before the checks, so the tint must be in place when this call returns.
    m_Button->do_state_transition(c.state, false);
    EXPECT_EQ(m_Button->m_ButtonState, c.buttonState);
    ExpectColor(m_Image->tint(), c.color, "the button's own image, at once");
    ExpectColor(m_Label->tint(), c.color, "a label below it");
    ExpectColor(m_Badge->tint(), c.color, "an inactive part too");
}

// Normal and Disabled rewrite the string, while the three states between them leave "Earlier"
// standing. The value 9 matches none of the five named states and is expected to act as Normal, in
// both colour and string.
INSTANTIATE_TEST_SUITE_P(
    Table, CoreButtonStates,
    ::testing::Values(StateCase{SelectionState::Normal, kNormal, "Normal"},
                      StateCase{SelectionState::Highlighted, kHighlighted, "Earlier"},
                      StateCase{SelectionState::Pressed, kPressed, "Earlier"},
                      StateCase{SelectionState::Selected, kSelected, "Earlier"},
                      StateCase{SelectionState::Disabled, kDisabled, "Disabled"},
                      StateCase{static_cast<SelectionState>(9), kNormal, "Normal"}));

TEST_F(CoreButtonTest, ReleaseOfAPressBegunHerePlaysTheFeedbackWhereverItEnds) {
    Tap(kOn);
    EXPECT_EQ(m_Click.Plays(), 1);
    EXPECT_EQ(m_Clicks, 1);

    Down(kOn);
    Frames(1);
    ExpectColor(m_Image->tint(), kPressed, "pressed");
    // The finger leaves while still down, and gets a frame of its own before the release.
    Move(kOff);
    Frames(1);
    Up(kOff);
    Frames(1);
    EXPECT_EQ(m_Click.Plays(), 2) << "released outside: the feedback plays";
    EXPECT_EQ(m_Clicks, 1) << "but no click";

    Tap(kOff);
    EXPECT_EQ(m_Click.Plays(), 2) << "a press that began elsewhere";
}

TEST_F(CoreButtonTest, AButtonThatWasDisabledStaysQuietUntilItIsNormalAgain) {
    m_Button->set_interactable(false);
    EXPECT_EQ(m_Button->m_ButtonState, "Disabled");
    ExpectColor(m_Label->tint(), kDisabled, "disabled");
    Tap(kOn);
    EXPECT_EQ(m_Click.Plays(), 0);
    EXPECT_EQ(m_Clicks, 0);

    // Back on with the mouse still over it: Highlighted, then Pressed and Selected by a tap.
    m_Button->set_interactable(true);
    EXPECT_EQ(m_Button->current_state(), SelectionState::Highlighted);
    Tap(kOn);
    // Highlighted, Pressed and Selected do not write the string, so it still holds the value from
    // set_interactable(false).
    EXPECT_EQ(m_Button->m_ButtonState, "Disabled");
    EXPECT_EQ(m_Click.Plays(), 0) << "no Normal since it was disabled";
    EXPECT_EQ(m_Clicks, 1) << "the click itself is the standard button's";

    Tap(kOff);  // deselects it and takes the mouse away
    EXPECT_EQ(m_Button->current_state(), SelectionState::Normal);
    EXPECT_EQ(m_Button->m_ButtonState, "Normal");
    Tap(kOn);
    EXPECT_EQ(m_Click.Plays(), 1);
    // One ahead of the plays: of the three taps on the button, the first gave neither, the second
    // a click alone, the third both.
    EXPECT_EQ(m_Clicks, 2);
}

}  // namespace
}  // namespace ui_testing

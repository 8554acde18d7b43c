// Tutorial hints follow the tutorial manager's events for their id.

#include "ScreenFixture.h"
#include "flow/TutorialManager.h"
#include "ui/Core/Tutorial.h"

namespace ui_testing {
namespace {

using Vantorel::Managers::TutorialManager;
using Vantorel::UI::TutorialObject;

// Creates the manager in the constructor, so it is there before a test makes its first hint. Hints
// are raw pointers owned by their objects.
class TutorialTest : public ScreenFixture {
protected:
    TutorialTest() {
        m_Manager = rt::Object::create("Tutorials")->add_component<TutorialManager>();
    }

    // A hint component on its own object with its visible part as a child (shown at first).
    TutorialObject* MakeHint(const std::string& _id) {
        rt::Object* o = rt::Object::create("Hint_" + _id);
        // Kept inactive until the id and the visible part are set, because the hint hides that
        // part when it is enabled and needs both fields by then.
        o->set_active(false);
        // A separate child, so that hiding it leaves the hint's own object active and still
        // listening.
        rt::Object* visible = rt::Object::create("Visible", *o);
        auto* hint = o->add_component<TutorialObject>();
        hint->m_Id = _id;
        hint->m_TutorialObject.reset(visible);
        o->set_active(true);
        return hint;
    }
    static bool Visible(const TutorialObject* _hint) {
        return _hint->m_TutorialObject->active_self();
    }

    TutorialManager* m_Manager = nullptr;
};

// Ids are matched exactly and need not be unique: one event reaches both "swipe" hints, and an id
// that no hint has changes nothing.
TEST_F(TutorialTest, HintsStartHiddenAndFollowTheirId) {
    TutorialObject* a = MakeHint("swipe");
    TutorialObject* b = MakeHint("swipe");
    TutorialObject* other = MakeHint("upgrade");
    EXPECT_FALSE(Visible(a) || Visible(b) || Visible(other));

    m_Manager->ShowTutorial("nobody");
    EXPECT_FALSE(Visible(a) || Visible(b) || Visible(other));
    m_Manager->ShowTutorial("Swipe");
    EXPECT_FALSE(Visible(a)) << "ids compare case-sensitively";

    m_Manager->ShowTutorial("swipe");
    EXPECT_TRUE(Visible(a) && Visible(b)) << "every hint with the id shows";
    EXPECT_FALSE(Visible(other));
    m_Manager->HideTutorial("swipe");
    EXPECT_FALSE(Visible(a) || Visible(b));
}

TEST_F(TutorialTest, AnIdThatIsNotAStringCountsAsNone) {
    TutorialObject* hint = MakeHint("swipe");
    // Raised directly, since these payloads are ones ShowTutorial is not used to send: an id of
    // the wrong type, parameters without an id, and no parameters at all.
    EventManager::TriggerEvent("OnTutorialShow", EventParams{{"id", 7}});
    EventManager::TriggerEvent("OnTutorialShow", EventParams{});
    EventManager::TriggerEvent("OnTutorialShow");
    EXPECT_FALSE(Visible(hint));
}

TEST_F(TutorialTest, ReEnabledHintStartsHiddenAndADisabledOneHearsNothing) {
    TutorialObject* hint = MakeHint("swipe");
    m_Manager->ShowTutorial("swipe");
    hint->set_enabled(false);
    // Missed by the disabled hint, so its visible part stays on until enabling hides it again. The
    // hint does not catch up on earlier events.
    m_Manager->HideTutorial("swipe");
    EXPECT_TRUE(Visible(hint)) << "a disabled hint hears no events";
    hint->set_enabled(true);
    EXPECT_FALSE(Visible(hint)) << "hidden again on enable";
    m_Manager->ShowTutorial("swipe");
    EXPECT_TRUE(Visible(hint));

    // The hint pointer dangles from here on, so nothing is read through it; the check is that the
    // event runs through without calling into the destroyed component.
    Engine().destroy_now(&hint->object());
    m_Manager->ShowTutorial("swipe");  // reaches no destroyed hint
}

}  // namespace
}  // namespace ui_testing

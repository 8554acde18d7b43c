/*
 * Checks that methods registered by name in Reflect can be reached from authored content and from
 * code. The fixture registers the component types under the names the scene file uses, which has
 * to happen before a scene naming them loads. The first test writes a scene whose button and
 * joystick refer to handlers by id and method name, presses the button with a simulated finger,
 * then goes on to listeners and a destroyed target. The second calls handlers by name directly.
 * The handlers record their calls in counters and a list, which are checked along with the
 * captured warnings.
 */
#include "RuntimeHarness.h"

namespace runtime_tests {
namespace {

// The kind of class a screen is: handlers that content binds by name.
class Handlers : public rt::Component {
public:
    int plays = 0;
    int score = 0;
    std::vector<rt::Vec2> moves;
    void OnClickPlayBtn() { ++plays; }
    void AddScore(int amount) { score += amount; }
    void OnJoystickMove(rt::Vec2 position) { moves.push_back(position); }
    static void Reflect(rt::Fields<Handlers>& f) {
        f.method("OnClickPlayBtn", &Handlers::OnClickPlayBtn);
        f.method("AddScore", &Handlers::AddScore);
        f.method("OnJoystickMove", &Handlers::OnJoystickMove);
    }
};

// A derived class inherits its base's methods through include.
class MoreHandlers : public Handlers {
public:
    static void Reflect(rt::Fields<MoreHandlers>& f) { f.include<Handlers>(); }
};

class Bindings : public RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        rt::types().add<Handlers>("Handlers");
        rt::types().add<MoreHandlers>("MoreHandlers");
        rt::types().add<rt::Canvas>("Canvas");
        rt::types().add<rt::UiRect>("UiRect");
        rt::types().add<rt::Image>("Image");
        rt::types().add<rt::Button>("Button");
        rt::types().add<rt::VirtualJoystick>("VirtualJoystick");
    }
};

// Of the four click bindings, the first targets object id 1 and the second component id 2, and
// both run. The third misspells its method and the fourth passes a string to an int parameter;
// each of those is refused with a warning while the others still work.
TEST_F(Bindings, ContentBindsAClickByNameAndABadNameIsLoggedNotFatal) {
    write("Scenes/Menu.scene.json", R"({"objects": [
        {"id": 1, "name": "Screen", "components": [{"type": "MoreHandlers", "id": 2}]},
        {"id": 3, "name": "Canvas", "components": [{"type": "Canvas", "id": 4}], "children": [
            {"id": 5, "name": "Play", "components": [
                {"type": "UiRect", "id": 6, "fields": {
                    "m_AnchorMin": [0, 0], "m_AnchorMax": [0, 0], "m_Pivot": [0, 0],
                    "m_SizeDelta": [300, 100], "m_AnchoredPosition": [100, 100]}},
                {"type": "Image", "id": 7},
                {"type": "Button", "id": 8, "fields": {"m_OnClick": [
                    {"target": {"ref": 1}, "method": "OnClickPlayBtn"},
                    {"target": {"ref": 2}, "method": "AddScore", "argument": 5},
                    {"target": {"ref": 2}, "method": "OnClickPlayBtm"},
                    {"target": {"ref": 2}, "method": "AddScore", "argument": "five"}]}}]},
            {"id": 9, "name": "Stick", "components": [
                {"type": "VirtualJoystick", "id": 10, "fields": {"m_OnMove":
                    {"target": {"ref": 2}, "method": "OnJoystickMove"}}}]}]}]})");
    LogCapture log;
    boot();
    // With anchors and pivot at 0,0, the Play rect spans 100 to 400 across and 100 to 200 up at
    // one unit per pixel, so the touch at 150,150 lands on it.
    engine().input().set_screen_size({1080, 1920});
    ASSERT_TRUE(engine().scenes().load("Menu"));
    EXPECT_EQ(log.CountContaining(rt::LogLevel::Warning, {"Menu", "OnClickPlayBtm"}), 1)
        << "named at load, with the file";

    auto* handlers = engine().find_first<Handlers>();
    auto* button = engine().find_first<rt::Button>();
    ASSERT_TRUE(handlers && button);
    // Drops the warning given at load, so the counts below cover the press alone.
    log.Clear();
    engine().input().finger_down(0, {150, 150});
    frames(1);
    // The release gets an input frame of its own, after a full frame has seen the finger down.
    engine().input().begin_frame();
    engine().input().finger_up(0, {150, 150});
    frames(1);
    EXPECT_EQ(handlers->plays, 1) << "an object id stands for its component with the method";
    EXPECT_EQ(handlers->score, 5);
    EXPECT_EQ(log.CountContaining(rt::LogLevel::Warning, {"no method 'OnClickPlayBtm'"}), 1);
    EXPECT_EQ(log.CountContaining(rt::LogLevel::Warning, {"'AddScore'", "takes an integer"}), 1);

    // Run-time listeners come after the authored bindings.
    std::vector<std::string> order;
    // Only the valid OnClickPlayBtn binding is kept, so each press from here adds one to plays and
    // nothing to score.
    button->on_click.bindings.resize(1);
    int id = button->on_click.add_listener([&] { order.push_back("listener"); });
    button->press();
    EXPECT_EQ(handlers->plays, 2);
    button->on_click.remove_listener(id);
    button->press();
    EXPECT_EQ(order, (std::vector<std::string>{"listener"}));

    auto* stick = engine().find_first<rt::VirtualJoystick>();
    stick->on_move.invoke({0.5f, -1});
    EXPECT_EQ(handlers->moves, (std::vector<rt::Vec2>{{0.5f, -1}}));

    // The frame lets the destroy take effect before the press. The binding then has no target and
    // must warn instead of calling; handlers is not read again after this.
    rt::destroy(&handlers->object());
    frames(1);
    log.Clear();
    button->press();
    EXPECT_EQ(log.CountContaining(rt::LogLevel::Warning, {"OnClickPlayBtn", "gone"}), 1);
}

TEST_F(Bindings, MethodsAreCalledByNameWithTheirArgument) {
    boot();
    rt::Object* o = rt::Object::create("Target");
    auto* h = o->add_component<MoreHandlers>();
    LogCapture log;
    EXPECT_TRUE(rt::call_method(*h, "AddScore", 3.0f)) << "a whole float converts";
    EXPECT_FALSE(rt::call_method(*h, "AddScore", 2.5f));
    EXPECT_FALSE(rt::call_method(*h, "Missing"));
    EXPECT_EQ(rt::call_method_on_object(*o, "OnJoystickMove", rt::Vec2{1, 2}), 1);
    EXPECT_EQ(h->score, 3);
    EXPECT_EQ(h->moves, (std::vector<rt::Vec2>{{1, 2}}));
    // One warning for 2.5, which has no exact integer value, and one for the missing name. The
    // refused calls left score at 3.
    EXPECT_EQ(log.Count(rt::LogLevel::Warning), 2);
}

}  // namespace
}  // namespace runtime_tests

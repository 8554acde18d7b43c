#include "UiFixture.h"

namespace ui_tests {
namespace {

// Notes the 2D contacts its object hears as "enter Zone2" / "exit Zone2".
class ContactLog : public rt::Component {
public:
    std::vector<std::string> seen;
    void on_trigger_enter_2d(rt::Collider2D& other) override {
        seen.push_back("enter " + other.object().name());
    }
    void on_trigger_exit_2d(rt::Collider2D& other) override {
        seen.push_back("exit " + other.object().name());
    }
};

class Contacts : public UiTest {
protected:
    Contacts() {
        rt::Object* canvas = MakeCanvas("Meter");
        for (int i = 0; i < 3; ++i) {
            rt::UiRect* zone = MakeRect(*canvas, "Zone" + std::to_string(i + 1),
                                               {100.0f + 200 * i, 500}, {200, 100});
            zone->object().add_component<rt::RectCollider2D>();  // size from its rectangle
            m_Zones.push_back(zone->object().add_component<ContactLog>());
        }
        rt::UiRect* selector = MakeRect(*canvas, "Selector", {0, 520}, {20, 200});
        auto* collider = selector->object().add_component<rt::RectCollider2D>();
        collider->is_trigger = true;
        collider->use_rect_size = false;
        collider->size = {10, 40};  // a thin needle at the bottom of its rectangle
        collider->offset = {10, 20};
        m_Selector = selector;
        m_Log = selector->object().add_component<ContactLog>();
    }
    // Moves the selector's left edge to x and runs a frame; contacts come from its physics
    // steps (a 60 Hz frame holds none or one of them).
    void SweepTo(float x) {
        m_Selector->set_anchored_position({x, 520});
        Step();
    }

    std::vector<ContactLog*> m_Zones;
    rt::UiRect* m_Selector = nullptr;
    ContactLog* m_Log = nullptr;
};

TEST_F(Contacts, ASweepEntersEachZoneOnceAndLeavesIt) {
    for (float x = 0; x <= 800; x += 25) SweepTo(x);
    EXPECT_EQ(m_Log->seen, (std::vector<std::string>{"enter Zone1", "enter Zone2", "exit Zone1",
                                                     "enter Zone3", "exit Zone2", "exit Zone3"}));
    EXPECT_EQ(m_Zones[1]->seen, (std::vector<std::string>{"enter Selector", "exit Selector"}));
}

TEST_F(Contacts, NoTriggerNoContactAndASwitchedOffColliderLeaves) {
    m_Selector->get_component<rt::RectCollider2D>()->is_trigger = false;
    SweepTo(150);
    Step(3);
    EXPECT_TRUE(m_Log->seen.empty()) << "two solid colliders hear nothing";

    m_Selector->get_component<rt::RectCollider2D>()->is_trigger = true;
    Step(2);  // two frames hold at least one physics step
    m_Zones[0]->get_component<rt::RectCollider2D>()->set_enabled(false);
    Step(2);
    m_Zones[0]->get_component<rt::RectCollider2D>()->set_enabled(true);
    Step(2);
    EXPECT_EQ(m_Log->seen, (std::vector<std::string>{"enter Zone1", "exit Zone1", "enter Zone1"}));
}

}  // namespace
}  // namespace ui_tests

/*
 * Checks which of three virtual cameras the engine reports as live while priorities, enabled
 * states and objects change. One table of steps runs from top to bottom on the same cameras, so a
 * step starts from what the earlier ones left behind and its expected name holds just at that
 * place in the order. After a step's action one frame runs, and then the live camera's object name
 * is compared with the expected one.
 */
#include <functional>
#include <string>

#include "RuntimeHarness.h"

namespace runtime_tests {
namespace {

using CameraTest = RuntimeTest;

rt::VirtualCamera* camera(const char* name, int priority) {
    auto* c = rt::Object::create(name)->add_component<rt::VirtualCamera>();
    c->set_priority(priority);
    return c;
}

struct CameraStep {
    const char* what;
    std::function<void()> act;
    const char* live;  // object name of the live camera, nullptr for none
};

TEST_F(CameraTest, HighestPriorityEnabledCameraIsLive) {
    boot();
    frames(1);
    EXPECT_EQ(engine().cameras().live(), nullptr);
    rt::VirtualCamera* a = camera("A", 10);
    rt::VirtualCamera* b = camera("B", 20);
    rt::VirtualCamera* c = camera("C", 20);

    // B and C share priority 20, so the tie rule decides. Setting B to 20 again is no change and C
    // stays live, but going to 21 and back to 20 makes B the latest changed, so it keeps the tie.
    const CameraStep steps[] = {
        {"tie goes to the newest", [] {}, "C"},
        {"same priority again changes nothing", [&] { b->set_priority(20); }, "C"},
        {"raised above", [&] { b->set_priority(21); }, "B"},
        {"lowered back to a tie, but changed last", [&] { b->set_priority(20); }, "B"},
        {"live one disabled", [&] { b->set_enabled(false); }, "C"},
        {"its object deactivated", [&] { c->object().set_active(false); }, "A"},
        {"re-enabled one is the newest of a tie",
         [&] {
             b->set_enabled(true);
             c->object().set_active(true);
         },
         "C"},
        {"a low camera raised", [&] { a->set_priority(30); }, "A"},
        {"live one destroyed", [&] { rt::destroy(&a->object()); }, "C"},
        {"all off",
         [&] {
             b->set_enabled(false);
             c->set_enabled(false);
         },
         nullptr},
    };
    for (const CameraStep& s : steps) {
        s.act();
        frames(1);
        rt::VirtualCamera* live = engine().cameras().live();
        EXPECT_EQ(live ? live->object().name().c_str() : "none",
                  std::string(s.live ? s.live : "none"))
            << s.what;
    }
}

}  // namespace
}  // namespace runtime_tests

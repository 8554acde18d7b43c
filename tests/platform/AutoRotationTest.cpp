// The auto-rotation component turns its object at its rate while enabled, in its own axes or
// the world's, and stands still once disabled.

#include <gtest/gtest.h>

#include <cmath>

#include "platform/Runtime.h"
#include "support/TestEngine.h"

namespace {

TEST(AutoRotation, TurnsAtItsRateWhileEnabled) {
    testing_support::TestEngine harness{"autorotation"};
    rt::Engine& engine = harness.engine();
    rt::Object* o = rt::Object::create("Screw");
    o->transform().set_euler_angles({90, 0, 0});  // its own z is the world's -y
    auto* spin = o->add_component<rt::AutoRotation>();
    spin->speed = {0, 0, 90};
    for (int i = 0; i < 30; ++i) engine.step(1.0f / 60.0f);
    // A quarter turn per second: half a second turns its own x from world x toward world z.
    const rt::Vec3 right = o->transform().right();
    EXPECT_NEAR(right.x, 0.7071f, 1e-3f);
    EXPECT_NEAR(std::fabs(right.z), 0.7071f, 1e-3f);
    EXPECT_NEAR(right.y, 0.0f, 1e-3f) << "about its own axis, which lies along world y";

    spin->set_enabled(false);
    engine.step(1.0f / 60.0f);
    EXPECT_NEAR(rt::distance(o->transform().right(), right), 0.0f, 1e-6f) << "disabled, it stands";

    spin->set_enabled(true);
    spin->world_space = true;
    spin->speed = {0, 180, 0};
    const rt::Vec3 up = o->transform().up();
    for (int i = 0; i < 60; ++i) engine.step(1.0f / 60.0f);
    const rt::Vec3 after = o->transform().up();
    EXPECT_NEAR(after.y, up.y, 1e-3f) << "about the world's y";
    EXPECT_NEAR(after.x, -up.x, 1e-3f) << "half a turn in a second";
    EXPECT_NEAR(after.z, -up.z, 1e-3f);
}

}  // namespace

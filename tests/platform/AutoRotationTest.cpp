// The steady turn of an object.

#include <gtest/gtest.h>

#include "platform/Runtime.h"
#include "support/TestEngine.h"

namespace {

void ExpectNear(rt::Vec3 a, rt::Vec3 b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST(AutoRotation, TurnsByItsRateInScaledTimeAboutOwnOrWorldAxesAndStopsWhenSwitchedOff) {
    testing_support::TestEngine engine;
    rt::Object* tilted = rt::Object::create("Tilted");
    tilted->transform().set_rotation(rt::Quat::euler({90, 0, 0}));  // its own z is world -y
    rt::Object* own = rt::Object::create("Own", *tilted);
    rt::Object* world = rt::Object::create("World", *tilted);
    auto* spin_own = own->add_component<rt::AutoRotation>();
    spin_own->degrees_per_second = {0, 0, 90};
    auto* spin_world = world->add_component<rt::AutoRotation>();
    spin_world->degrees_per_second = {0, 0, 90};
    spin_world->world_space = true;

    engine.frames(30, 1.0f / 60);  // half a second: 45 degrees
    ExpectNear(own->transform().local_euler_angles(), {0, 0, 45});
    // About world z: the child's forward (world -y under the tilt) swings in the xy plane.
    rt::Vec3 f = world->transform().rotation() * rt::Vec3{0, 0, 1};
    ExpectNear(f, rt::Quat::euler({0, 0, 45}) * rt::Vec3{0, -1, 0});

    rt::Time::set_time_scale(0.5f);
    engine.frames(60, 1.0f / 60);  // one second at half speed: 45 more
    ExpectNear(own->transform().local_euler_angles(), {0, 0, 90});

    rt::Time::set_time_scale(1.0f);
    spin_own->set_enabled(false);
    engine.frames(10, 1.0f / 60);
    ExpectNear(own->transform().local_euler_angles(), {0, 0, 90});
}

}  // namespace

// Loose parts of a track piece: a kinematic part carried by its parent, let go and made
// dynamic, falls from where it stood; fragments switched on and pushed in the same frame fly
// the push's way.

#include "PhysicsFixture.h"

namespace physics_tests {
namespace {

class LooseParts : public PhysicsTest {};

TEST_F(LooseParts, AKinematicPartLetGoFallsFromWhereItStood) {
    rt::Object* carrier = rt::Object::create("Carrier");
    carrier->transform().set_position({3, 2, 0});
    rt::Object* part = Box("Screw", {3, 2.5f, -0.5f}, {0.2f, 0.2f, 0.6f}, false, carrier);
    rt::Rigidbody* body = Body(part, true, true);
    Step(10);
    for (int i = 0; i < 10; ++i) {  // carried off by code, as a screw backing out
        part->transform().translate({0, 0, -0.1f});
        Step();
    }
    EXPECT_NEAR(part->transform().position().y, 2.5f, 1e-4f) << "kinematic: gravity ignored";
    const rt::Vec3 at = part->transform().position();
    body->set_kinematic(false);
    part->set_parent(nullptr, true);
    EXPECT_EQ(body->velocity(), rt::Vec3{}) << "it starts from rest";
    EXPECT_NEAR((part->transform().position() - at).length(), 0.0f, 1e-4f) << "where it stood";
    Step(25);
    const rt::Vec3 now = part->transform().position();
    EXPECT_LT(now.y, at.y - 1.0f) << "it falls";
    EXPECT_NEAR(now.x, at.x, 1e-3f);
    EXPECT_NEAR(now.z, at.z, 1e-3f) << "straight down: the push of its carried move is gone";
    carrier->transform().translate({0, 5, 0});
    Step();
    EXPECT_LT(part->transform().position().y, now.y) << "no longer carried";
}

TEST_F(LooseParts, FragmentsSwitchedOnAndPushedAtOnceFlyThePushsWay) {
    rt::Object* group = rt::Object::create("Fractures");
    group->set_active(false);
    std::vector<rt::Object*> fragments;
    for (float x : {-0.6f, 0.0f, 0.6f}) {
        rt::Object* f = Box("Fragment", {x, 1, 0}, {0.4f, 0.3f, 0.3f}, false, group);
        Body(f);
        fragments.push_back(f);
    }
    Step(3);
    group->set_active(true);
    const float pushes[] = {-300.0f, 100.0f, 399.0f};
    for (size_t i = 0; i < fragments.size(); ++i)
        fragments[i]->get_component<rt::Rigidbody>()->add_force({pushes[i], 100, 0});
    Step();
    for (size_t i = 0; i < fragments.size(); ++i) {
        SCOPED_TRACE(i);
        const rt::Vec3 v = fragments[i]->get_component<rt::Rigidbody>()->velocity();
        // One step of a continuous force on mass 1: dv = F * dt, with gravity's share on y.
        EXPECT_NEAR(v.x, pushes[i] * kStep, 0.05f);
        EXPECT_NEAR(v.y, 100 * kStep - 9.81f * kStep, 0.05f);
    }
}

}  // namespace
}  // namespace physics_tests

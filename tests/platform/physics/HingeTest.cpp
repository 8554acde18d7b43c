// Hinge joints: a hinged piece hangs and swings about its axis; destroying its hinges releases
// it, and "no hinge left" reads from the components.

#include "PhysicsFixture.h"

namespace physics_tests {
namespace {

class Hinges : public PhysicsTest {
protected:
    // A 2 x 1 x 0.2 plate hinged along its top edge (local y = 0.5) to the world, at x = -1
    // and x = +1, turning about x.
    Hinges() {
        Body(m_Plate);
        for (float x : {-0.9f, 0.9f}) {
            auto* hinge = m_Plate->add_component<rt::HingeJoint>();
            hinge->anchor = {x, 0.5f, 0};
            hinge->axis = {1, 0, 0};
            m_Hinges.push_back(hinge);
        }
    }
    rt::Object* m_Plate = Box("Plate", {0, 5, 0}, {2, 1, 0.2f});
    std::vector<rt::HingeJoint*> m_Hinges;
};

TEST_F(Hinges, AHingedPieceHangsAndSwingsAboutItsAxis) {
    m_Plate->get_component<rt::Rigidbody>()->add_force({0, 0, 3}, rt::ForceMode::Impulse);
    Step(50);
    EXPECT_TRUE(m_Hinges[0]->is_holding());
    const rt::Transform& t = m_Plate->transform();
    // The hinge line stays put while the plate swings about it.
    EXPECT_NEAR(t.transform_point({0, 0.5f, 0}).y, 5.5f, 0.02f);
    EXPECT_NEAR(t.transform_point({0, 0.5f, 0}).z, 0.0f, 0.02f);
    EXPECT_NEAR(t.right().x, 1.0f, 1e-3f) << "turns about x only";
    EXPECT_GT(std::fabs(t.up().z), 0.05f) << "it swung";
}

TEST_F(Hinges, LimitsKeepTheSwingWithinTheirAngles) {
    for (rt::HingeJoint* h : m_Hinges) {
        h->use_limits = true;
        h->min_angle = -10;
        h->max_angle = 10;
    }
    m_Plate->get_component<rt::Rigidbody>()->add_force({0, 0, 3}, rt::ForceMode::Impulse);
    float widest = 0;
    for (int i = 0; i < 100; ++i) {
        Step();
        const rt::Vec3 up = m_Plate->transform().up();
        widest = std::max(widest, std::fabs(std::atan2(up.z, up.y)) * rt::kRadToDeg);
    }
    EXPECT_GT(widest, 8.0f) << "it swung out to its limit";
    EXPECT_LT(widest, 12.0f) << "and no further";
}

TEST_F(Hinges, DestroyingTheHingesReleasesThePiece) {
    Step(150);
    rt::Rigidbody* plate = m_Plate->get_component<rt::Rigidbody>();
    ASSERT_TRUE(plate->is_sleeping()) << "at rest, hanging";
    Engine().destroy(m_Hinges[0]);
    EXPECT_NE(m_Plate->get_component<rt::HingeJoint>(), nullptr) << "until the frame ends";
    Step();
    EXPECT_FALSE(plate->is_sleeping()) << "woken as its hinge went";
    Step(30);
    EXPECT_NEAR(m_Plate->transform().position().y, 5.0f, 0.05f) << "one hinge still holds it";
    Engine().destroy(m_Hinges[1]);
    Step();
    EXPECT_EQ(m_Plate->get_component<rt::HingeJoint>(), nullptr) << "no hinge left";
    Step(30);
    EXPECT_LT(m_Plate->transform().position().y, 4.0f) << "released, it falls";
}

TEST_F(Hinges, AHingeBetweenTwoBodiesKeepsThemTogether) {
    for (rt::HingeJoint* h : m_Hinges) Engine().destroy_now(h);
    rt::Object* frame = Box("Frame", {0, 6, 0}, {2, 1, 0.2f});
    Body(frame, false, true);
    auto* hinge = m_Plate->add_component<rt::HingeJoint>();
    hinge->connected_body = frame->get_component<rt::Rigidbody>();
    hinge->anchor = {0, 0.5f, 0};
    Step(25);
    EXPECT_NEAR(m_Plate->transform().position().y, 5.0f, 0.05f);
    for (int i = 0; i < 40; ++i) {  // the frame is carried off by code
        frame->transform().translate({0.05f, 0, 0}, true);
        Step();
    }
    Step(100);
    EXPECT_NEAR(m_Plate->transform().transform_point({0, 0.5f, 0}).x, 2.0f, 0.05f);
    hinge->set_enabled(false);
    EXPECT_FALSE(hinge->is_holding());
    Step(30);
    EXPECT_LT(m_Plate->transform().position().y, 4.0f);
}

}  // namespace
}  // namespace physics_tests

// Colliders follow the scene graph: activating, deactivating, moving, parenting and scaling
// objects puts their colliders where the objects are, or takes them out.

#include "PhysicsFixture.h"

namespace physics_tests {
namespace {

class Following : public PhysicsTest {
protected:
    // The distance to the first collider straight ahead along +z from (x, 0, 0), or -1.
    float Ahead(float x = 0) {
        rt::CastHit hit;
        return World().raycast({x, 0, 0}, {0, 0, 1}, hit) ? hit.distance : -1.0f;
    }
    // Its front face is at z = 4.5, which is what Ahead reports while the piece is in place.
    rt::Object* m_Piece = Box("Piece", {0, 0, 5});
};

TEST_F(Following, DeactivatingAndReactivatingRemovesAndRestoresTheCollider) {
    EXPECT_NEAR(Ahead(), 4.5f, 1e-3f);
    m_Piece->set_active(false);
    // No step runs between the change and the query, so this fails if the collider is only taken
    // out on the next frame.
    EXPECT_EQ(Ahead(), -1.0f) << "gone at once";
    EXPECT_EQ(World().collider_count(), 0);
    m_Piece->set_active(true);
    EXPECT_NEAR(Ahead(), 4.5f, 1e-3f) << "back at once";
    m_Piece->get_component<rt::Collider>()->set_enabled(false);
    EXPECT_EQ(Ahead(), -1.0f);
    // Enabled again before the destroy, so that the last miss comes from the destruction and not
    // from the disabled collider.
    m_Piece->get_component<rt::Collider>()->set_enabled(true);
    Engine().destroy(m_Piece);
    Step();
    EXPECT_EQ(Ahead(), -1.0f) << "destroyed";
}

TEST_F(Following, MovingParentingAndScalingMoveTheCollider) {
    rt::Object* carrier = rt::Object::create("Carrier");
    carrier->transform().set_position({10, 0, 0});
    m_Piece->set_parent(carrier, false);  // keeps its local place: now at (10, 0, 5)
    Step();
    EXPECT_EQ(Ahead(0), -1.0f);
    EXPECT_NEAR(Ahead(10), 4.5f, 1e-3f);
    carrier->transform().set_position({10, 0, -2});
    Step();
    EXPECT_NEAR(Ahead(10), 2.5f, 1e-3f) << "moved with its parent";
    carrier->transform().set_local_scale({1, 1, 3});
    Step();
    EXPECT_NEAR(Ahead(10), 11.5f, 1e-3f)
        << "scaled: its centre at z = -2 + 3 * 5, 1.5 deep each way";
}

TEST_F(Following, AColliderAddedAtRunTimeTakesItsSizeAndCentre) {
    rt::Object* wall = rt::Object::create("Wall");
    wall->transform().set_position({3, 0, 0});
    auto* box = wall->add_component<rt::BoxCollider>();
    box->set_size({1, 1, 2});
    box->set_center({0, 0, 4});
    // Two deep and centred at z = 4, the box begins at 3. Moving the centre to 2 brings its face
    // to 1.
    EXPECT_NEAR(Ahead(3), 3.0f, 1e-3f);
    box->set_center({0, 0, 2});
    EXPECT_NEAR(Ahead(3), 1.0f, 1e-3f) << "a new centre is built in before the next query";
    auto* ball = wall->add_component<rt::SphereCollider>();
    ball->set_radius(0.25f);
    ball->set_center({0, 0, 0.1f});
    // The ball covers z -0.15 to 0.35 around the ray's start, so it is found ahead of the box,
    // which still begins at 1.
    EXPECT_NEAR(Ahead(3), 0.0f, 1e-3f) << "the ray starts inside the ball";
}

TEST_F(Following, CollidersBelowABodyMoveWithIt) {
    rt::Object* cart = rt::Object::create("Cart");
    cart->transform().set_position({0, 0, 5});
    m_Piece->set_parent(cart, false);
    m_Piece->transform().set_local_position({0, 0, 2});
    // The cart has a body but no collider of its own, so the ray can only meet the piece.
    rt::Rigidbody* body = Body(cart, false);
    body->set_velocity({0, 0, -50});
    // 50 units a second for 0.02 s is one unit, which takes the cart from z = 5 to 3.
    Step(2);  // two steps of one unit each
    EXPECT_NEAR(cart->transform().position().z, 3.0f, 1e-3f);
    EXPECT_NEAR(Ahead(), 4.5f, 1e-3f) << "its piece at 3 + 2";
    EXPECT_EQ(m_Piece->get_component<rt::Collider>()->attached_rigidbody(), body);
    // Without the false argument the piece keeps its world place at z = 5, so the distance below
    // is still 4.5.
    m_Piece->set_parent(nullptr);
    body->set_velocity({0, 0, 0});
    Step();
    EXPECT_EQ(m_Piece->get_component<rt::Collider>()->attached_rigidbody(), nullptr)
        << "taken off the cart, it stands on its own";
    EXPECT_NEAR(Ahead(), 4.5f, 1e-3f);
}

}  // namespace
}  // namespace physics_tests

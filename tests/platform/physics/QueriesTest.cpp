// Ray, sphere and box casts (nearest and all hits, masks, triggers, the caster's own collider,
// starting inside) and overlap queries.

#include "PhysicsFixture.h"

namespace physics_tests {
namespace {

// Unit boxes in a row along +z in front of the origin, a trigger among them, and a body.
class Row : public PhysicsTest {
protected:
    // Member initialisers run before this body, so the boxes below already exist here. Near gets a
    // layer of its own so that a mask can drop it alone.
    Row() {
        m_Near->set_layer(rt::layer_from_name("Interactable"));
        Body(m_Crate, false);
    }

    // Unit boxes reach 0.5 either side of their centre: Near spans z 4.5 to 5.5, Trigger 7 to 8
    // and Mid 9.5 to 10.5. The distances in the tests below are worked out from these faces, so
    // moving a box changes them.
    rt::Object* m_Near = Box("Near", {0, 0.5f, 5});
    rt::Object* m_Trigger = Box("Trigger", {0, 0.5f, 7.5f}, rt::Vec3::one(), true);
    rt::Object* m_Mid = Box("Mid", {0, 0.5f, 10});
    rt::Object* m_Far = Box("Far", {0, 0.5f, 15});
    rt::Object* m_Crate = Box("Crate", {0, 0.5f, 20});
};

// One kind of cast, by its size (0: a ray, > 0: a sphere, < 0: a box of that half size).
struct Kind {
    // Becomes the suffix of the test's name, so it must be unique and made of letters and digits.
    const char* name;
    float size;
};

class Casts : public Row, public ::testing::WithParamInterface<Kind> {
protected:
    // How far the swept shape reaches ahead of its centre: 0 for the ray, 0.25 for the sphere and
    // the box.
    float Size() const { return std::fabs(GetParam().size); }

    // The sign of the size picks the query. A box's size is negative, so -s turns -0.25 back into
    // a half extent of 0.25.
    bool Nearest(rt::Vec3 from, rt::CastHit& hit, float max = rt::kInfiniteDistance,
                 const rt::QueryFilter& filter = {}) {
        const float s = GetParam().size;
        const rt::Vec3 dir{0, 0, 1};
        if (s == 0) return World().raycast(from, dir, hit, max, filter);
        if (s > 0) return World().sphere_cast(from, s, dir, hit, max, filter);
        return World().box_cast(from, {-s, -s, -s}, dir, hit, rt::Quat::identity(), max, filter);
    }
    // Returns the names in the order the query gave the hits, and leaves the hits themselves in
    // m_Hits, where the next call replaces them.
    std::vector<std::string> All(rt::Vec3 from, float max = rt::kInfiniteDistance,
                                 const rt::QueryFilter& filter = {}) {
        const float s = GetParam().size;
        const rt::Vec3 dir{0, 0, 1};
        if (s == 0)
            World().raycast_all(from, dir, m_Hits, max, filter);
        else if (s > 0)
            World().sphere_cast_all(from, s, dir, m_Hits, max, filter);
        else
            World().box_cast_all(from, {-s, -s, -s}, dir, m_Hits, rt::Quat::identity(), max,
                                 filter);
        std::vector<std::string> names;
        for (const rt::CastHit& h : m_Hits) names.push_back(h.object().name());
        return names;
    }

    std::vector<rt::CastHit> m_Hits;
};

// Level with the centres of the row, so a cast along +z meets the boxes head on.
const rt::Vec3 kOrigin{0, 0.5f, 0};

TEST_P(Casts, NearestHitGivesPointNormalDistanceAndCollider) {
    rt::CastHit hit;
    ASSERT_TRUE(Nearest(kOrigin, hit));
    EXPECT_EQ(&hit.object(), m_Near);
    EXPECT_EQ(&hit.transform(), &m_Near->transform());
    EXPECT_EQ(hit.collider, m_Near->get_component<rt::BoxCollider>());
    EXPECT_EQ(hit.rigidbody, nullptr);
    // Distance is what the shape's centre travels, so it falls short of the face by the shape's
    // reach: 4.5 for the ray, 4.25 for the other two. The contact point lies on the face itself
    // whatever the size.
    EXPECT_NEAR(hit.distance, 4.5f - Size(), 1e-3f);
    EXPECT_NEAR(hit.point.z, 4.5f, 1e-3f);
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f);
    EXPECT_FALSE(Nearest(kOrigin, hit, 4.0f - Size())) << "short of the first box";
}

TEST_P(Casts, AllHitsComeNearestFirstWithinTheDistance) {
    EXPECT_EQ(All(kOrigin), (std::vector<std::string>{"Near", "Trigger", "Mid", "Far", "Crate"}));
    // Trigger's face at 7 is in range, while Mid's at 9.5 is not, even for a shape that reaches
    // 0.25 further than 8.
    EXPECT_EQ(All(kOrigin, 8.0f), (std::vector<std::string>{"Near", "Trigger"}));
    for (size_t i = 1; i < m_Hits.size(); ++i)
        EXPECT_LE(m_Hits[i - 1].distance, m_Hits[i].distance);
    // m_Hits still holds the two hits of the short cast, so the full row has to be cast again
    // before its last hit is Crate.
    All(kOrigin);
    EXPECT_EQ(m_Hits.back().rigidbody, m_Crate->get_component<rt::Rigidbody>());
}

TEST_P(Casts, MasksTriggersAndTheCastersOwnColliderAreLeftOut) {
    // All bits set but Near's layer, so objects on the other layers still pass the mask.
    const std::uint32_t without_near = ~(1u << rt::layer_from_name("Interactable"));
    rt::QueryFilter no_triggers;
    no_triggers.hit_triggers = false;
    rt::QueryFilter masked;
    masked.layer_mask = without_near;
    rt::QueryFilter own;
    own.ignore = m_Near->get_component<rt::Collider>();
    // A limit of 12 takes in Mid, whose face is at 9.5, and stops before Far's at 14.5.
    EXPECT_EQ(All(kOrigin, 12.0f, no_triggers), (std::vector<std::string>{"Near", "Mid"}));
    EXPECT_EQ(All(kOrigin, 12.0f, masked), (std::vector<std::string>{"Trigger", "Mid"}));
    rt::CastHit hit;
    ASSERT_TRUE(Nearest(kOrigin, hit, rt::kInfiniteDistance, own));
    EXPECT_EQ(&hit.object(), m_Trigger);
}

TEST_P(Casts, ACastThatStartsInsideAShapeReportsItAtDistanceZero) {
    // Near spans z 4.5 to 5.5, so 5.2 is within it.
    const rt::Vec3 inside{0, 0.5f, 5.2f};
    rt::CastHit hit;
    ASSERT_TRUE(Nearest(inside, hit));
    EXPECT_EQ(&hit.object(), m_Near);
    EXPECT_EQ(hit.distance, 0.0f);
    EXPECT_EQ(hit.point, inside);
    // There is no surface to take a normal from, so the expected one points back against the cast
    // direction.
    EXPECT_EQ(hit.normal, (rt::Vec3{0, 0, -1}));
    // From 5.2 a cast of 3 ends at 8.2, past Trigger's face at 7 and short of Mid's at 9.5, even
    // with the 0.25 reach added.
    EXPECT_EQ(All(inside, 3.0f), (std::vector<std::string>{"Near", "Trigger"}));
}

INSTANTIATE_TEST_SUITE_P(Physics, Casts,
                         ::testing::Values(Kind{"Ray", 0.0f}, Kind{"Sphere", 0.25f},
                                           Kind{"Box", -0.25f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Row, TheSweptShapeDecidesWhatIsGrazed) {
    // Beside the row: its boxes' sides stand 0.5 from their centres, the casts pass at 0.62.
    const rt::Vec3 beside{0.62f, 0.5f, 0};
    const rt::Vec3 dir{0, 0, 1};
    rt::CastHit hit;
    EXPECT_FALSE(World().raycast(beside, dir, hit));
    EXPECT_FALSE(World().sphere_cast(beside, 0.1f, dir, hit));
    // The gap to the boxes is 0.62 - 0.5 = 0.12, so a radius of 0.1 misses and one of 0.2 touches.
    EXPECT_TRUE(World().sphere_cast(beside, 0.2f, dir, hit));
    EXPECT_FALSE(World().box_cast(beside, {0.1f, 0.1f, 0.1f}, dir, hit));
    // Turned 45 degrees about z, the same box reaches 0.141 to the side.
    EXPECT_TRUE(
        World().box_cast(beside, {0.1f, 0.1f, 0.1f}, dir, hit, rt::Quat::euler({0, 0, 45})));
    EXPECT_EQ(&hit.object(), m_Near);
}

TEST_F(Row, OverlapQueriesFindTouchingColliders) {
    std::vector<rt::Collider*> found;
    // Captures found by reference, so it lists the results of the latest query.
    auto names = [&] {
        std::vector<std::string> out;
        for (rt::Collider* c : found) out.push_back(c->object().name());
        return out;
    };
    // Covers z 5.35 to 7.05 on the row's axis, just past Near's back face at 5.5 and Trigger's
    // front at 7.
    World().overlap_sphere({0, 0.5f, 6.2f}, 0.85f, found);
    EXPECT_EQ(names(), (std::vector<std::string>{"Near", "Trigger"}));
    rt::QueryFilter no_triggers;
    no_triggers.hit_triggers = false;
    World().overlap_sphere({0, 0.5f, 6.2f}, 0.85f, found, no_triggers);
    EXPECT_EQ(names(), (std::vector<std::string>{"Near"}));
    // Covers z 7.99 to 9.51, overlapping Trigger and Mid by 0.01 each. The smaller box below
    // covers 8.05 to 9.45 and fits in the gap between them.
    World().overlap_box({0, 0.5f, 8.75f}, {0.3f, 0.3f, 0.76f}, found);
    EXPECT_EQ(names(), (std::vector<std::string>{"Trigger", "Mid"}));
    World().overlap_box({0, 0.5f, 8.75f}, {0.3f, 0.3f, 0.7f}, found);
    EXPECT_EQ(names(), (std::vector<std::string>{}));
}

TEST_F(PhysicsTest, ShapesTakeTheirObjectsScale) {
    // A capsule 4 long along z; its object is twice as tall, so its radius doubles to 1.
    rt::Object* capsule = rt::Object::create("Capsule");
    capsule->transform().set_position({0, 0, 10});
    capsule->transform().set_local_scale({1, 2, 1});
    auto* c = capsule->add_component<rt::CapsuleCollider>();
    c->set_direction(2);
    c->set_height(4);
    // A sphere of radius 0.5 on an object scaled (1, 3, 1): the largest axis counts.
    rt::Object* ball = Ball("Ball", {10, 0, 0});
    ball->transform().set_local_scale({1, 3, 1});
    rt::CastHit hit;
    ASSERT_TRUE(World().raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_NEAR(hit.distance, 8.0f, 1e-3f) << "its cap";
    // With a radius of 1 the straight part of the capsule runs from z 9 to 11, so a ray at 10.5
    // meets its side at x = 1, 4 away from 5.
    ASSERT_TRUE(World().raycast({5, 0, 10.5f}, {-1, 0, 0}, hit));
    EXPECT_NEAR(hit.distance, 4.0f, 1e-2f) << "its side (rounded shapes are cast to 5 mm)";
    // The scaled radius is 0.5 * 3 = 1.5, which puts the top 3.5 below the ray's start at y = 5.
    // The scale was set after the collider was added, and no step runs before the query.
    ASSERT_TRUE(World().raycast({10, 5, 0}, {0, -1, 0}, hit));
    EXPECT_NEAR(hit.distance, 3.5f, 1e-3f);
}

TEST_F(PhysicsTest, BadQueriesFindNothing) {
    Box("Wall", {0, 0, 5});
    rt::CastHit hit;
    // Starts with one entry, so that finding it empty later proves the failed query cleared it.
    std::vector<rt::CastHit> hits{rt::CastHit{}};
    EXPECT_FALSE(World().raycast({0, 0, 0}, {0, 0, 0}, hit)) << "no direction";
    EXPECT_EQ(World().sphere_cast_all({0, 0, 0}, 0.0f, {0, 0, 1}, hits), 0) << "no radius";
    EXPECT_TRUE(hits.empty()) << "the output is cleared";
    EXPECT_FALSE(World().raycast({0, 0, 0}, {0, 0, 1}, hit, -1.0f)) << "a negative distance";
    EXPECT_TRUE(World().raycast({0, 0, 0}, {0, 0, 3}, hit)) << "any length of direction";
    // Distance is in world units, not multiples of the direction's length: 4.5, not 1.5.
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
}

}  // namespace
}  // namespace physics_tests

// The road built along a path: a surface of its width, rails outside it, dashed stripes and
// props beside it, all placed from the path's own samples.

#include <cmath>
#include <string>
#include <vector>

#include "PathHarness.h"

namespace runtime_tests {
namespace {

using rt::Vec3;

class RoadTest : public RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        boot();
        // 30 units straight, then the quarter turn, moved along so the two join.
        std::vector<Vec3> points{{0, 0, 0}, {0, 0, 15}};
        for (Vec3 p : quarter_circle()) points.push_back(p + Vec3{0, 0, 30});
        path_ = make_path("Track", points);
        prop_ = rt::Object::create("Prop");
        prop_->add_component<rt::MeshRenderer>();
    }

    rt::Road* road_with(float width) {
        auto* road = path_->object().add_component<rt::Road>();  // builds once on waking
        road->width = width;
        road->rail_height = 0.5f;
        road->rail_width = 0.3f;
        road->stripes.push_back({});  // dashes 3 long, 3 apart, on the centre
        rt::RoadProp prop;
        prop.source = prop_;
        prop.spacing = 10.0f;
        prop.side = 8.0f;
        road->props.push_back(prop);
        road->build();
        return road;
    }

    static const rt::Mesh& mesh_of(const rt::Object* o) {
        return *o->get_component<rt::MeshRenderer>()->custom_mesh();
    }

    // The largest and smallest sideways gap to the path among the mesh's points at a height.
    std::pair<float, float> gaps_at_height(const rt::Mesh& mesh, float y) const {
        float lo = 1e9f, hi = 0.0f;
        for (const rt::MeshVertex& v : mesh.vertices) {
            if (std::abs(v.position.y - y) > 1e-4f) continue;
            float gap = path_->nearest(v.position).gap;
            lo = std::min(lo, gap);
            hi = std::max(hi, gap);
        }
        return {lo, hi};
    }

    rt::SplinePath* path_ = nullptr;
    rt::Object* prop_ = nullptr;
};

TEST_F(RoadTest, SurfaceRailsStripesAndPropsFollowThePath) {
    rt::Road* road = road_with(10.0f);
    ASSERT_NE(road->surface(), nullptr);
    ASSERT_NE(road->rails(), nullptr);

    // The top of the slab reaches exactly half the width out, on the straight and the bend.
    const rt::Mesh& surface = mesh_of(road->surface());
    auto [lo, hi] = gaps_at_height(surface, 0.0f);
    EXPECT_NEAR(lo, 5.0f, 0.02f);
    EXPECT_NEAR(hi, 5.0f, 0.02f);

    // Rail tops stand outside the surface, between 5 and 5.3 out (and 0.5 up).
    auto [rail_lo, rail_hi] = gaps_at_height(mesh_of(road->rails()), 0.5f);
    EXPECT_NEAR(rail_lo, std::hypot(5.0f, 0.5f), 0.02f);
    EXPECT_NEAR(rail_hi, std::hypot(5.3f, 0.5f), 0.02f);

    // One dash every 6 units from the start, each on the centre line.
    float length = path_->length();
    ASSERT_EQ(road->stripe_objects().size(), 1u);
    const rt::Mesh& dashes = mesh_of(road->stripe_objects()[0].get());
    int expected_dashes = static_cast<int>(std::ceil(length / 6.0f));
    int quads = 0;
    for (int d = 0; d < expected_dashes; ++d)
        quads += static_cast<int>(std::ceil(std::min(3.0f, length - 6.0f * d) / road->step));
    EXPECT_EQ(static_cast<int>(dashes.triangle_count()), quads * 2);
    auto [dash_lo, dash_hi] = gaps_at_height(dashes, 0.02f);
    EXPECT_NEAR(dash_lo, 0.15f, 0.02f);
    EXPECT_NEAR(dash_hi, 0.15f, 0.02f);

    // Props every 10 units on both sides, 8 out, facing along the road.
    int stations = static_cast<int>(std::floor(length / 10.0f)) + 1;
    ASSERT_EQ(static_cast<int>(road->prop_objects().size()), stations * 2);
    for (const auto& ref : road->prop_objects()) {
        const rt::Object* p = ref.get();
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->transform().parent()->parent(), &road->transform());
        rt::PathHit hit = path_->nearest(p->transform().position());
        EXPECT_NEAR(hit.gap, 8.0f, 0.02f);
        EXPECT_NEAR(rt::angle_between(p->transform().rotation(), path_->rotation_at(hit.fraction)),
                    0.0f, 0.5f);
    }
}

TEST_F(RoadTest, RebuildingReplacesThePiecesAndTheSeedFixesTheProps) {
    rt::Road* road = road_with(10.0f);
    road->props[0].jitter = 2.0f;
    road->build();
    std::vector<Vec3> first;
    for (const auto& p : road->prop_objects()) first.push_back(p->transform().position());
    road->build();
    ASSERT_EQ(road->prop_objects().size(), first.size());
    for (std::size_t i = 0; i < first.size(); ++i)
        EXPECT_EQ(road->prop_objects()[i]->transform().position(), first[i]) << i;
    // Jitter only pushes outwards: never nearer the road than the authored side.
    for (Vec3 p : first) EXPECT_GE(path_->nearest(p).gap, 8.0f - 0.02f);

    // The old pieces are gone: one surface, one rail mesh, one stripe set, one set of props.
    ASSERT_EQ(road->transform().child_count(), 1);
    EXPECT_EQ(road->transform().child(0)->child_count(), 3 + static_cast<int>(first.size()));

    // A copy of the built road builds its own pieces in place of the copied ones.
    rt::Object* copy = engine().instantiate(road->object());
    ASSERT_NE(copy, nullptr);
    ASSERT_EQ(copy->transform().child_count(), 1);
    EXPECT_EQ(copy->transform().child(0)->child_count(), 3 + static_cast<int>(first.size()));
    EXPECT_NE(copy->get_component<rt::Road>()->surface(), nullptr);
}

// A designer's slip (a hundred thousand stripes, dashes a thousandth long, props a thousandth
// apart) builds a bounded road with a warning for each, instead of running out of memory.
TEST_F(RoadTest, AuthoredSizesPastTheLimitsAreHeld) {
    auto* road = path_->object().add_component<rt::Road>();
    road->stripes.assign(100000, rt::RoadStripe{});
    road->stripes[0].length = 0.001f;
    road->stripes[0].gap = 0.001f;
    rt::RoadProp prop;
    prop.source = prop_;
    prop.spacing = 0.001f;
    road->props.push_back(prop);
    LogCapture log;
    road->build();
    EXPECT_EQ(road->stripe_objects().size(), rt::Road::kMaxStripes);
    EXPECT_LE(road->prop_objects().size(), 2u * (rt::Road::kMaxPropsPerList + 1));
    const rt::Mesh& dashes = mesh_of(road->stripe_objects()[0].get());
    EXPECT_LE(dashes.triangle_count(), 2u * 2u * (rt::Road::kMaxDashes + 1));
    for (const char* what : {"m_Stripes has 100000", "dashes", "props"})
        EXPECT_EQ(log.CountContaining(rt::LogLevel::Warning, {"[Road]", what}), 1) << what;
}

TEST_F(RoadTest, RoadWithoutAPathBuildsNothingAndSaysSo) {
    LogCapture log;
    auto* road = rt::Object::create("Lonely")->add_component<rt::Road>();
    EXPECT_EQ(road->surface(), nullptr);
    EXPECT_TRUE(log.HasContaining(rt::LogLevel::Error, "no usable path"));
}

}  // namespace
}  // namespace runtime_tests

/*
 * Checks spline paths against geometry worked out separately: chords between samples,
 * finite-difference tangents and a brute-force walk for the nearest point. Tests build their paths
 * from control points with make_path, then ask the same path by fraction, by distance or by world
 * position and require the answers to agree. Queries answer in world space unless PathSpace::Local
 * is passed, so a path may be moved through its transform between queries and must then answer for
 * its new place. The last test feeds in unusable points and reads the log as well as the results.
 */
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "PathHarness.h"

namespace runtime_tests {
namespace {

using rt::PathSpace;
using rt::Vec3;

// The base fixture is set up before boot() runs, so a test body starts with the runtime up and can
// make paths at once.
class SplinePathTest : public RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        boot();
    }
};

// Through every control point, distance and fraction convert both ways, and samples taken at
// even distances are evenly spaced in the world: the table measures true arc length.
TEST_F(SplinePathTest, ArcLengthIsTrueDistanceOnOpenAndClosedPaths) {
    // The first and last points differ, so closing the path adds a seventh stretch from (9, -1, 2)
    // back to the origin; left open it has six.
    const std::vector<Vec3> wiggle = {{0, 0, 0},   {6, 0, 10}, {-4, 1, 22}, {0, 3, 30},
                                      {15, 2, 31}, {18, 0, 8}, {9, -1, 2}};
    for (bool closed : {false, true}) {
        SCOPED_TRACE(closed ? "closed" : "open");
        rt::SplinePath* path = make_path(closed ? "Loop" : "Line", wiggle, closed);
        ASSERT_TRUE(path->valid());
        for (int i = 0; i < path->point_count(); ++i)
            expect_near(path->position_at(path->point_fraction(i), PathSpace::Local), wiggle[i],
                        1e-4f, "control point " + std::to_string(i));
        for (int i = 0; i <= 100; ++i) {
            float f = static_cast<float>(i) / 100.0f;
            float back = path->fraction_of(path->distance_of(f));
            // On a closed path the end is also the start, so fraction 1 need not come back as 1;
            // that one round trip is left out of the comparison.
            EXPECT_NEAR(closed && i == 100 ? 1.0f : back, f, 1e-6f);
        }

        const float step = 0.02f;
        std::vector<rt::PathSample> samples = path->sample_even(step);
        ASSERT_GE(samples.size(), 3u);
        // N samples leave N - 1 gaps. The step is an upper limit, not the exact spacing: a length
        // of 1 with a step of 0.3 needs at least four gaps, of 0.25 each, to end exactly on the
        // last point.
        const float spacing = path->length() / static_cast<float>(samples.size() - 1);
        EXPECT_LE(spacing, step);
        float walked = 0.0f;
        for (size_t i = 1; i < samples.size(); ++i) {
            float chord = rt::distance(samples[i].position, samples[i - 1].position);
            EXPECT_NEAR(chord, spacing, 5e-5f) << "sample " << i;
            walked += chord;
        }
        // A chord is never longer than the arc it spans, so the sum can fall slightly short of the
        // length; the tolerance is therefore relative, a thousandth of the length.
        EXPECT_NEAR(walked, path->length(), 1e-3f * path->length());
        EXPECT_FLOAT_EQ(samples.front().distance, 0.0f);
        EXPECT_FLOAT_EQ(samples.back().distance, path->length());
        expect_near(samples.back().position, closed ? wiggle.front() : wiggle.back(), 1e-4f,
                    "last sample");
        // Each sample must carry an orthonormal frame. Right is up x forward, in that order: with
        // up +Y and forward +Z it gives +X, and swapping the operands would flip it. The rotation
        // has to turn the standard axes into the same frame.
        for (const rt::PathSample& s : samples) {
            EXPECT_NEAR(s.forward.length(), 1.0f, 1e-5f);
            EXPECT_NEAR(s.up.length(), 1.0f, 1e-5f);
            EXPECT_NEAR(rt::dot(s.up, s.forward), 0.0f, 1e-5f);
            expect_near(s.right, rt::cross(s.up, s.forward), 1e-5f, "right");
            expect_near(s.rotation * Vec3::forward(), s.forward, 1e-4f, "rotation forward");
            expect_near(s.rotation * Vec3::up(), s.up, 1e-4f, "rotation up");
        }
        if (closed) {
            expect_near(path->position_at(1.25f), path->position_at(0.25f), 1e-4f, "wraps");
            // Distances wrap as fractions do: one and a half times round the loop is halfway
            // round.
            EXPECT_NEAR(path->fraction_of(path->length() * 1.5f), 0.5f, 1e-5f);
        } else {
            expect_near(path->position_at(1.25f), wiggle.back(), 1e-4f, "clamps");
            EXPECT_FLOAT_EQ(path->fraction_of(-3.0f), 0.0f);
        }
    }
}

// Forward is the tangent; up leans on the points' normals and roll, and a path lying flat
// keeps +Y whichever way it turns, including heading back along -Z.
TEST_F(SplinePathTest, OrientationFollowsTangentNormalsAndRoll) {
    // A central difference of positions gives the tangent without using the path's own forward, so
    // the two can be compared. It needs path on both sides of f, which is why the loop below
    // leaves out fractions 0 and 1.
    auto tangent = [](rt::SplinePath* p, float f) {
        const float e = 2e-4f;
        return (p->position_at(f + e) - p->position_at(f - e)).normalized();
    };
    rt::SplinePath* flat = make_path(
        "Flat", {{0, 0, 0}, {10, 0, 20}, {0, 0, 40}, {30, 0, 45}, {25, 0, 10}, {40, 0, -5}});
    for (int i = 1; i < 50; ++i) {
        float f = static_cast<float>(i) / 50.0f;
        rt::PathSample s = flat->sample(f);
        expect_near(s.up, Vec3::up(), 1e-5f, "flat up at " + std::to_string(f));
        expect_near(s.forward, tangent(flat, f), 2e-3f, "forward at " + std::to_string(f));
    }
    EXPECT_LT(flat->forward_at(0.7f).z, -0.5f) << "the test path does head back along -Z";

    // The hill lies in the plane x = 0, so up may tilt only in y and z; any x in it would be roll
    // that no point asked for.
    rt::SplinePath* hill = make_path("Hill", {{0, 0, 0}, {0, 5, 20}, {0, 12, 40}, {0, 12, 60}});
    for (float f : {0.1f, 0.4f, 0.8f}) {
        rt::PathSample s = hill->sample(f);
        EXPECT_GT(s.up.y, 0.8f) << "up leans back on the climb, never below the horizon";
        EXPECT_NEAR(s.up.x, 0.0f, 1e-5f);
        EXPECT_NEAR(rt::dot(s.up, s.forward), 0.0f, 1e-5f);
    }

    rt::SplinePath* banked = make_path("Banked", {{0, 0, 0}, {0, 0, 10}, {0, 0, 20}});
    // This is a copy: edits to the points reach the path only through set_points below.
    std::vector<rt::PathPoint> points = banked->points();
    points[0].roll = 0.0f;
    points[1].roll = 90.0f;
    points[2].normal = {1, 1, 0};
    banked->set_points(points);
    expect_near(banked->up_at(0.0f), Vec3::up(), 1e-5f, "no roll");
    // The three points are evenly spaced on a straight line, so fraction 0.5 falls on the middle
    // point and its full 90 degree roll applies.
    expect_near(banked->up_at(0.5f), rt::Quat::euler({0, 0, 90}) * Vec3::up(), 1e-4f,
                "roll turns up as an Euler Z would");
    expect_near(banked->up_at(1.0f), Vec3{1, 1, 0}.normalized(), 1e-4f, "authored normal");

    // The object's turn and place carry every query; local queries ignore them.
    flat->transform().set_position({5, 1, 2});
    flat->transform().set_rotation(rt::Quat::euler({0, 90, 0}));
    rt::PathSample local = flat->sample(0.3f, PathSpace::Local);
    rt::PathSample world = flat->sample(0.3f);
    // A position takes the whole transform, directions only its rotation. The turn is about Y, so
    // the flat path's up stays as it was.
    expect_near(world.position, flat->transform().transform_point(local.position), 1e-4f);
    expect_near(world.forward, rt::Quat::euler({0, 90, 0}) * local.forward, 1e-5f);
    expect_near(world.up, Vec3::up(), 1e-5f);
}

// The nearest point is the global one, checked against a dense walk along the path, on a
// hairpin whose legs pass 3 units apart, with the path object moved, turned and scaled.
TEST_F(SplinePathTest, NearestPointIsGlobalOnAHairpinUnderAnyPlacement) {
    struct Placement {
        const char* name;
        Vec3 position;
        Vec3 euler;
        Vec3 scale;
    };
    // The last row is the hard one, since uneven scale changes which point is nearest. Local
    // offsets (2, 0, 0) and (0, 0, 1) are 2 and 1 long; with z scaled by 3 they become 2 and 3, so
    // the order flips and a search by local distance would choose wrongly.
    const Placement placements[] = {
        {"as authored", {0, 0, 0}, {0, 0, 0}, {1, 1, 1}},
        {"moved and turned", {50, 2, -10}, {0, 90, 0}, {1, 1, 1}},
        {"tilted and doubled", {-5, 0, 3}, {30, 0, 10}, {2, 2, 2}},
        {"stretched along the legs", {0, 0, 0}, {0, 45, 0}, {1, 1, 3}},
    };
    rt::SplinePath* path = make_path("Hairpin", hairpin());
    for (const Placement& placement : placements) {
        SCOPED_TRACE(placement.name);
        rt::Transform& t = path->transform();
        t.set_position(placement.position);
        t.set_rotation(rt::Quat::euler(placement.euler));
        t.set_local_scale(placement.scale);

        std::vector<Vec3> walk;
        const int kWalk = 40000;
        // The product is formed before the division, so the arithmetic stays in float; i / kWalk
        // on its own would be an integer 0 until the very end.
        for (int i = 0; i <= kWalk; ++i)
            walk.push_back(path->sample_at_distance(path->length() * i / kWalk).position);
        for (float x : {-1.0f, 0.5f, 1.4f, 1.6f, 2.0f, 4.0f})
            for (float z : {-2.0f, 5.0f, 15.0f, 29.0f, 33.0f, 40.0f})
                for (float y : {0.0f, 1.0f}) {
                    // Queries are given in local space and carried along with the path, so each
                    // keeps its place relative to the hairpin under every placement.
                    Vec3 query = t.transform_point({x, y, z});
                    rt::PathHit hit = path->nearest(query);
                    float walked = std::numeric_limits<float>::infinity();
                    for (Vec3 p : walk) walked = std::min(walked, rt::distance(p, query));
                    std::string at = "query (" + std::to_string(x) + ", " + std::to_string(y) +
                                     ", " + std::to_string(z) + ")";
                    EXPECT_NEAR(hit.gap, walked, 2e-3f) << at;
                    // The walk looks only at sampled points, so its minimum cannot be below the
                    // true gap. The hit may therefore be a little nearer than the walk but must
                    // not be farther, hence the tighter one-sided limit.
                    EXPECT_LE(hit.gap, walked + 1e-4f) << at;
                    EXPECT_NEAR(hit.gap, rt::distance(hit.position, query), 1e-4f) << at;
                    expect_near(path->position_at(hit.fraction), hit.position, 2e-3f, at);
                    expect_near(t.transform_point(hit.local_position), hit.position, 1e-3f, at);
                }
        // Nearer the return leg than the outward one, though along the path it is far.
        rt::PathHit trap = path->nearest(t.transform_point({2.0f, 0.0f, 15.0f}));
        EXPECT_GT(trap.fraction, 0.5f);
        EXPECT_GT(trap.local_position.x, 2.5f) << "on the return leg";
    }
}

// A lone point is no path but still a place; repeated and unusable points keep the curve
// whole, with a forward everywhere.
TEST_F(SplinePathTest, DegeneratePointsAreReportedAndSurvived) {
    // Capture starts before the path is made, so messages from building it are counted too.
    LogCapture log;
    rt::SplinePath* lone = make_path("Lone", {{1, 2, 3}});
    EXPECT_FALSE(lone->valid());
    EXPECT_FLOAT_EQ(lone->length(), 0.0f);
    expect_near(lone->position_at(0.5f), {1, 2, 3}, 0.0f);
    EXPECT_EQ(lone->sample_even(1.0f).size(), 1u);
    EXPECT_FLOAT_EQ(lone->nearest({0, 0, 0}).fraction, 0.0f);
    lone->length();
    EXPECT_EQ(log.CountContaining(rt::LogLevel::Warning, {"'Lone'", "needs two"}), 1)
        << "reported once, not at every query";

    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Points 0 and 1 coincide and give a stretch with no direction of its own; point 3 has no
    // usable position. Left out, it leaves 0 to 10 to 20 along z, hence the length of 20.
    rt::SplinePath* stutter =
        make_path("Stutter", {{0, 0, 0}, {0, 0, 0}, {0, 0, 10}, {nan, 0, 0}, {0, 0, 20}});
    EXPECT_NEAR(stutter->length(), 20.0f, 1e-3f);
    EXPECT_TRUE(log.HasContaining(rt::LogLevel::Error, "control point 3"));
    for (int i = 0; i <= 20; ++i) {
        rt::PathSample s = stutter->sample(static_cast<float>(i) / 20.0f);
        EXPECT_TRUE(std::isfinite(s.position.z));
        expect_near(s.forward, Vec3::forward(), 1e-3f, "forward at sample " + std::to_string(i));
    }
    // A step of 0 would call for endlessly many samples, so the result is empty and a warning is
    // logged.
    EXPECT_TRUE(stutter->sample_even(0.0f).empty());
    EXPECT_TRUE(log.HasContaining(rt::LogLevel::Warning, "step above 0"));
}

}  // namespace
}  // namespace runtime_tests

/*
 * Moves followers along spline paths one frame at a time and checks where they stand, which way
 * they face and how often they announce an end. Paths come from the harness helpers or from a
 * scene file, and a fixture helper puts a follower on them. Its listeners add to two counters in
 * the fixture, so tests that loop over cases clear the counters they check. Those loops also
 * destroy the follower and its paths after each case, which lets the next one reuse the same
 * object names. Expected positions are worked out from speed times frame time.
 */
#include <string>
#include <vector>

#include "PathHarness.h"

namespace runtime_tests {
namespace {

using rt::PathDirection;
using rt::PathEnd;
using rt::Vec3;
using testing_support::TestEngine;

class PathFollowerTest : public RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        boot();
    }
    rt::PathFollower* follower_on(rt::SplinePath* path, float fraction = 0.0f) {
        // Each call creates a new object, so the follower starts with no other components on it.
        auto* f = rt::Object::create("Runner")->add_component<rt::PathFollower>();
        f->set_path(path, fraction);
        // Attached after set_path(), so whatever the placing itself might announce is not counted.
        f->on_end_reached.add_listener([this] { ++ends_; });
        f->on_start_reached.add_listener([this] { ++starts_; });
        return f;
    }
    int ends_ = 0;
    int starts_ = 0;
};

// Speed is world distance along the curve per second: every frame covers the same arc on a
// bend whose points are unevenly spaced, and the end is announced once.
TEST_F(PathFollowerTest, KeepsWorldSpeedOnAQuarterCircle) {
    rt::SplinePath* path = make_path("Bend", quarter_circle());
    // A quarter of a circle of radius 20 is about 31.42 long. The tolerance is there because the
    // spline only approximates the arc between its points.
    EXPECT_NEAR(path->length(), 20.0f * rt::kPi / 2.0f, 0.02f);
    rt::PathFollower* runner = follower_on(path);
    runner->speed = 10.0f;
    // About 0.167 units a frame. On a radius of 20, a chord that short differs from its arc by
    // less than a millionth of a unit, so chords can stand in for walked distance below.
    const float per_frame = 10.0f * TestEngine::kFrame;

    Vec3 last = runner->transform().position();
    float walked = 0.0f;
    // 180 frames cover 30 units, which stops about 1.4 short of the end; that is why no arrival is
    // expected yet.
    for (int frame = 1; frame <= 180; ++frame) {
        frames(1);
        Vec3 now = runner->transform().position();
        float chord = rt::distance(now, last);
        EXPECT_NEAR(chord, per_frame, 1e-3f) << "frame " << frame;
        // Measured from the circle's centre, so a follower that cut the corner between points
        // would come out closer than 20.
        EXPECT_NEAR(rt::distance(now, {20, 0, 0}), 20.0f, 0.1f) << "on the bend";
        walked += chord;
        last = now;
        if (frame == 60) {
            EXPECT_NEAR(walked, 10.0f, 0.01f) << "one second";
        }
    }
    EXPECT_NEAR(walked, 30.0f, 0.02f);
    EXPECT_NEAR(runner->distance(), 30.0f, 0.01f);
    EXPECT_EQ(ends_, 0);

    // The rest takes about 9 frames; the others are spent standing at the end.
    frames(60);
    EXPECT_EQ(ends_, 1);
    EXPECT_TRUE(runner->at_end());
    EXPECT_FLOAT_EQ(runner->fraction(), 1.0f);
    expect_near(runner->transform().position(), {20, 0, 20}, 1e-4f);
    frames(30);
    EXPECT_EQ(ends_, 1) << "standing at the end says nothing more";
}

// Stop or loop at the end, in either direction; going backward the object still faces the
// path's forward.
TEST_F(PathFollowerTest, EndsStopOrLoopAndAreAnnouncedPerArrival) {
    struct Case {
        const char* name;
        PathDirection direction;
        PathEnd end;
        float from;
        float fraction_after;  // after 7 s at 10 units per second on a 30-unit path
        int ends;
        int starts;
    };
    // 70 units on a 30-unit path are two laps and 10 units. Looping forward therefore ends at
    // 10/30 with two arrivals, and looping backward from the end stops at 20/30 with two at the
    // start. With Stop, the first arrival is the only one.
    const Case cases[] = {
        {"forward, stop", PathDirection::Forward, PathEnd::Stop, 0.0f, 1.0f, 1, 0},
        {"forward, loop", PathDirection::Forward, PathEnd::Loop, 0.0f, 1.0f / 3.0f, 2, 0},
        {"backward, stop", PathDirection::Backward, PathEnd::Stop, 1.0f, 0.0f, 0, 1},
        {"backward, loop", PathDirection::Backward, PathEnd::Loop, 1.0f, 2.0f / 3.0f, 0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The counters belong to the fixture and would otherwise carry over from the case before.
        ends_ = starts_ = 0;
        rt::SplinePath* path = make_path("Straight", {{0, 0, 0}, {0, 0, 15}, {0, 0, 30}});
        rt::PathFollower* runner = follower_on(path, c.from);
        runner->speed = 10.0f;
        runner->direction = c.direction;
        runner->end_action = c.end;
        frames(60);
        // After one second no end has been met, so the plain sum still holds: 10 going forward
        // from 0, 20 going backward from 30.
        EXPECT_NEAR(runner->distance(), c.from * 30.0f + 10.0f * runner->direction_sign(), 1e-3f);
        expect_near(runner->transform().forward(), Vec3::forward(), 1e-5f, "faces the path");
        // Together with the 60 frames above this makes the 7 s that the table is worked out for.
        frames(360);
        EXPECT_NEAR(runner->fraction(), c.fraction_after, 1e-3f);
        EXPECT_EQ(ends_, c.ends);
        EXPECT_EQ(starts_, c.starts);
        // The follower goes before the path it runs on.
        engine().destroy_now(&runner->object());
        engine().destroy_now(&path->object());
    }
}

// Speed 0 holds the place but keeps the object on a path that moves; a disabled follower
// does nothing at all until it is enabled again.
TEST_F(PathFollowerTest, SpeedZeroAndDisabledStopIt) {
    struct Case {
        const char* name;
        float speed;
        bool enabled;
        float moved_x;  // of the follower, after the path object moves 5 along X
    };
    const Case cases[] = {{"speed 0", 0.0f, true, 5.0f}, {"disabled", 10.0f, false, 0.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        rt::SplinePath* path = make_path("Bend", quarter_circle());
        rt::PathFollower* runner = follower_on(path, 0.5f);
        // Places the runner on the path before its position is recorded. The fraction checks below
        // expect this frame to leave it at 0.5.
        frames(1);
        runner->speed = c.speed;
        runner->set_enabled(c.enabled);
        Vec3 before = runner->transform().position();
        frames(30);
        EXPECT_FLOAT_EQ(runner->fraction(), 0.5f);
        path->transform().set_position({5, 0, 0});
        frames(1);
        // At speed 0 the follower is still placed anew from the path in each frame, so it is
        // carried along by 5; a disabled one keeps its old position.
        EXPECT_NEAR(runner->transform().position().x - before.x, c.moved_x, 1e-4f);
        EXPECT_FLOAT_EQ(runner->fraction(), 0.5f);

        runner->set_enabled(true);
        runner->speed = 10.0f;
        frames(60);
        // Half of about 31.4 plus 10 is roughly 25.7, still short of the end, so the sum is not
        // cut off. The time spent held or disabled must not be caught up.
        EXPECT_NEAR(runner->distance(), path->length() * 0.5f + 10.0f, 1e-3f) << "resumes";
        engine().destroy_now(&runner->object());
        engine().destroy_now(&path->object());
    }
}

// The object stands at the path point, raised by the offset radius along up and moved by
// the side offset along right, turned to the path's forward and up.
TEST_F(PathFollowerTest, PlacesWithOffsetsAndTurnsWithThePath) {
    rt::SplinePath* path = make_path("Climb", {{0, 0, 0}, {8, 2, 20}, {0, 6, 40}, {-12, 6, 55}});
    // Turning the path object makes its local and world directions differ, so offsets applied in
    // the wrong space would show.
    path->transform().set_rotation(rt::Quat::euler({0, 30, 0}));
    rt::PathFollower* runner = follower_on(path, 0.0f);
    runner->offset_radius = 2.0f;
    runner->side_offset = 1.5f;
    runner->speed = 9.0f;
    for (int step = 0; step < 5; ++step) {
        // Five steps of 37 frames at speed 9 cover 27.75 units, less than half of the path, so all
        // the samples are taken on the move.
        frames(37);
        // The expected place is sampled from the path at the follower's own fraction. This checks
        // the placing and turning alone, independent of how far it has run.
        rt::PathSample s = path->sample(runner->fraction());
        const rt::Transform& t = runner->transform();
        expect_near(t.position(), s.position + s.up * 2.0f + s.right * 1.5f, 1e-4f, "place");
        expect_near(t.forward(), s.forward, 1e-4f, "forward");
        expect_near(t.up(), s.up, 1e-4f, "up");
        // The comparisons above would also pass if path and follower were both upside down; this
        // keeps up within 60 degrees of the vertical.
        EXPECT_GT(t.up().y, 0.5f);
    }
    runner->follow_rotation = false;
    runner->transform().set_rotation(rt::Quat::identity());
    frames(5);
    // Compared exactly, since a rotation that is left alone must not change by even a rounding
    // error.
    EXPECT_EQ(runner->transform().rotation(), rt::Quat::identity()) << "left unturned";
}

// Answers with a fixed index into the connection's list of points, whatever it is asked about.
class PickIndex : public rt::ConnectionChooser {
public:
    int index = 0;
    int choose(const rt::PathFollower&, const rt::PathConnection&,
               const rt::ConnectedPoint&) override {
        return index;
    }
};

// At a connection the chooser (the default first, a chooser component, or a callable) picks
// where to go on; the rest of the frame's distance is run there, into the new path.
TEST_F(PathFollowerTest, ConnectionsFollowTheChooser) {
    struct Case {
        const char* name;
        // Needs -2 for "none" because -1 is a real answer: stay on this path.
        int component_pick;  // -2: no chooser component
        int callable_pick;   // -2: no callable
        const char* path;
        bool backward;
    };
    // The third row sets both choosers: the component would lead to C, so ending on D shows that
    // the callable takes precedence.
    const Case cases[] = {
        {"the first by default", -2, -2, "B", false},
        {"a chooser component", 1, -2, "C", false},
        {"a callable, onto a last point", 1, 2, "D", true},
        {"staying", -2, -1, "A", false},
        {"a pick out of range", -2, 7, "A", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ends_ = 0;
        LogCapture log;
        rt::SplinePath* a = make_path("A", {{0, 0, 0}, {0, 0, 10}, {0, 0, 20}});
        rt::SplinePath* b = make_path("B", {{0, 0, 20}, {10, 0, 30}, {20, 0, 30}});
        rt::SplinePath* cc = make_path("C", {{0, 0, 20}, {-10, 0, 30}, {-20, 0, 30}});
        // Its last point is the one that touches the end of A, so a follower that joins here can
        // only go on backward.
        rt::SplinePath* d = make_path("D", {{30, 0, 60}, {10, 0, 40}, {0, 0, 20}});
        rt::PathConnection join;
        join.point = 2;
        // The order fixes what a pick means: 0 is B, 1 is C, 2 is D. A pick of 7 matches nothing.
        join.points = {{b, 0}, {cc, 0}, {d, 2}};
        a->set_connections({join});

        // 0.9 of 20 units puts the runner at 18, two short of the connection.
        rt::PathFollower* runner = follower_on(a, 0.9f);
        runner->speed = 10.0f;
        if (c.component_pick != -2) {
            auto* pick = runner->object().add_component<PickIndex>();
            pick->index = c.component_pick;
            runner->chooser = pick;
        }
        int asked = 0;
        if (c.callable_pick != -2)
            runner->choose_connection = [&](const rt::PathFollower& who,
                                            const rt::PathConnection& at,
                                            const rt::ConnectedPoint& current) {
                ++asked;
                EXPECT_EQ(&who, runner);
                EXPECT_EQ(at.point, 2);
                EXPECT_EQ(current.path.get(), a);
                EXPECT_EQ(current.point, 2);
                return c.callable_pick;
            };
        frames(30);  // 5 units: 2 to the end of A, 3 beyond
        rt::SplinePath* now = runner->path();
        ASSERT_NE(now, nullptr);
        EXPECT_EQ(now->object().name(), c.path);
        EXPECT_EQ(runner->direction, c.backward ? PathDirection::Backward : PathDirection::Forward);
        // Staying leaves the runner at the end of A, at 20. Otherwise it is 3 units into the new
        // path, counted from the end when it entered at the last point.
        float expected = now == a ? 20.0f : c.backward ? now->length() - 3.0f : 3.0f;
        EXPECT_NEAR(runner->distance(), expected, 1e-3f);
        expect_near(runner->transform().position(), now->sample_at_distance(expected).position,
                    1e-3f);
        // Going on to another path is not announced as reaching an end; staying is.
        EXPECT_EQ(ends_, now == a ? 1 : 0);
        // For the cases that stay, the runner now stands at the connection for 30 more frames and
        // must not ask again.
        frames(30);
        if (c.callable_pick != -2) {
            EXPECT_EQ(asked, 1) << "asked once per arrival";
        }
        // Only the pick of 7 is reported. Staying with -1 is a normal answer and passes without
        // this warning.
        EXPECT_EQ(log.HasContaining(rt::LogLevel::Warning, "picked connected point 7"),
                  c.callable_pick == 7);
        for (rt::Component* gone : std::vector<rt::Component*>{runner, a, b, cc, d})
            engine().destroy_now(&gone->object());
    }
}

class EndCounter : public rt::Component {
public:
    int count = 0;
    void Count() { ++count; }
    // Publishes the method under the name that the scene file uses in m_OnEndReached.
    static void Reflect(rt::Fields<EndCounter>& f) { f.method("Count", &EndCounter::Count); }
};

// Points, connections and followers written in a scene file build the curve under the
// object's place and turn; a point of the wrong kind and a one-point path are reported.
TEST_F(PathFollowerTest, ScenePathsAndFollowersLoadAndRun) {
    rt::types().add<EndCounter>("EndCounter");
    // Track is turned 90 degrees about Y, so its local +Z runs along world +X and its last point,
    // 40 units out from x = 10, lands at x = 50, where Spur begins. A point may be a bare position
    // or an object with a size. Broken and Lone hold the two faulty paths, and Stuck follows the
    // one with a single point.
    write("Scenes/Track.scene.json", R"({"objects": [
      {"id": 1, "name": "Track", "position": [10, 0, 0], "rotation": [0, 90, 0], "components": [
        {"type": "SplinePath", "id": 2, "fields": {
          "m_Points": [[0, 0, 0], {"m_Position": [0, 0, 20], "m_Size": 2.0}, [0, 0, 40]],
          "m_Connections": [{"m_Point": 2, "m_Points": [{"m_Path": {"ref": 21}, "m_Point": 0}]}]}}]},
      {"id": 20, "name": "Spur", "position": [50, 0, 0], "components": [
        {"type": "SplinePath", "id": 21, "fields": {"m_Points": [[0, 0, 0], [0, 0, 10]]}}]},
      {"id": 3, "name": "Runner", "components": [
        {"type": "PathFollower", "id": 4, "fields": {"m_Path": {"ref": 2}, "m_Speed": 10,
          "m_Fraction": 0.25, "m_OffsetRadius": 0.5,
          "m_OnEndReached": [{"target": {"ref": 5}, "method": "Count"}]}},
        {"type": "EndCounter", "id": 5}]},
      {"id": 6, "name": "Broken", "components": [
        {"type": "SplinePath", "id": 7, "fields": {"m_Points": [[0, 0, 0], "north", [0, 0, 5]]}}]},
      {"id": 8, "name": "Lone", "position": [0, 0, -7], "components": [
        {"type": "SplinePath", "id": 9, "fields": {"m_Points": [[1, 0, 0]]}}]},
      {"id": 10, "name": "Stuck", "components": [
        {"type": "PathFollower", "id": 11, "fields": {"m_Path": {"ref": 9}, "m_Speed": 5}}]}
    ]})");
    // Starts before the scene loads, since the reports about bad points are expected during
    // loading.
    LogCapture log;
    boot();
    ASSERT_NE(engine().scenes().load("Track"), nullptr);
    EXPECT_TRUE(log.CountContaining(rt::LogLevel::Warning, {"Scenes/Track", "m_Points"}) > 0)
        << "the wrong-kind point names its file and field";

    rt::Object* track = engine().find("Track");
    auto* path = track->get_component<rt::SplinePath>();
    ASSERT_EQ(path->point_count(), 3);
    EXPECT_NEAR(path->length(), 40.0f, 1e-3f);
    EXPECT_NEAR(path->sample(0.5f).size, 2.0f, 1e-5f);
    ASSERT_NE(path->connection_at(2), nullptr);

    frames(1);
    rt::Object* runner = engine().find("Runner");
    auto* follower = runner->get_component<rt::PathFollower>();
    EXPECT_EQ(follower->path(), path);
    // A quarter of 40 units from x = 10 is x = 20, plus one frame's travel; the height is the
    // offset radius of 0.5.
    expect_near(runner->transform().position(), {20.0f + 10.0f * TestEngine::kFrame, 0.5f, 0.0f},
                1e-4f, "a quarter of the way, raised, along the turned path");
    expect_near(runner->transform().forward(), Vec3::right(), 1e-5f);

    // 240 frames make 40 units. With the first frame's travel that slightly overshoots the spur,
    // so the runner stops exactly at its last point.
    frames(4 * 60);  // 30 units to the track's end, then 10 along the spur
    EXPECT_EQ(follower->path()->object().name(), "Spur");
    expect_near(runner->transform().position(), {50.0f, 0.5f, 10.0f}, 1e-3f);
    // The one count comes from the end of Spur; passing over the connection at the end of Track
    // adds none.
    EXPECT_EQ(runner->get_component<EndCounter>()->count, 1);

    rt::Object* stuck = engine().find("Stuck");
    // With no curve to run along, the follower rests on the single point: Lone's place (0, 0, -7)
    // plus the local (1, 0, 0).
    expect_near(stuck->transform().position(), {1, 0, -7}, 1e-5f);
    // Reported once, although the follower has been on that path for 241 frames.
    EXPECT_EQ(log.CountContaining(rt::LogLevel::Warning, {"'Lone'", "needs two"}), 1);
}

}  // namespace
}  // namespace runtime_tests

#pragma once
// A spline path: a smooth curve through control points authored in the object's own space, so
// moving, turning or scaling the object carries the path with it. Queries take a fraction of
// the path (0 at its start, 1 at its end) or a distance along it; distances are world
// distances. A closed path runs on from its last point to its first, and fractions wrap.
//
//     { "type": "SplinePath", "id": 5, "fields": {
//         "m_Closed": false,
//         "m_Points": [[0, 0, 0], [0, 0, 40],
//                      {"m_Position": [20, 0, 60], "m_Roll": 10, "m_Size": 1.2}],
//         "m_Connections": [{"m_Point": 2, "m_Points": [{"m_Path": {"ref": 9}, "m_Point": 0}]}]
//     } }
//
// The curve, its length table and its search structure are built on first use and again
// after the points change or the object's scale does.

#include <string>
#include <vector>

#include "platform/base/Math.h"
#include "platform/path/PathCurve.h"
#include "platform/scene/Component.h"

namespace rt {

class SplinePath;

// A control point of some path.
struct ConnectedPoint {
    Ref<SplinePath> path;
    int point = 0;

    static void Reflect(Fields<ConnectedPoint>& f) {
        f.field("m_Path", &ConnectedPoint::path);
        f.field("m_Point", &ConnectedPoint::point);
    }
};

// A control point of this path joined to others: a follower that runs onto it may go on from
// any of them (the follower's chooser decides which).
struct PathConnection {
    int point = 0;                       // this path's control point
    std::vector<ConnectedPoint> points;  // in order; the first is the default

    static void Reflect(Fields<PathConnection>& f) {
        f.field("m_Point", &PathConnection::point);
        f.field("m_Points", &PathConnection::points);
    }
};

enum class PathSpace { World, Local };

// One place on the path. Forward is the tangent towards the path's end, up leans to the
// points' normals (never below the horizon on a path that lies flat), right = up × forward.
struct PathSample {
    Vec3 position;
    Vec3 forward = Vec3::forward();
    Vec3 up = Vec3::up();
    Vec3 right = Vec3::right();
    Quat rotation;  // its +Z is forward and its +Y up
    float size = 1.0f;
    float distance = 0.0f;
    float fraction = 0.0f;
};

struct PathHit {
    float fraction = 0.0f;
    float distance = 0.0f;  // along the path
    Vec3 position;          // world
    Vec3 local_position;    // the path object's space
    float gap = 0.0f;       // world distance from the query point
};

class SplinePath : public Component {
public:
    static void Reflect(Fields<SplinePath>& f);

    const std::vector<PathPoint>& points() const { return points_; }
    int point_count() const { return static_cast<int>(points_.size()); }
    void set_points(std::vector<PathPoint> points);
    // Logged and ignored when the index is out of range.
    void set_point(int index, const PathPoint& point);
    bool closed() const { return closed_; }
    void set_closed(bool closed);
    // Marks the curve for rebuilding; the setters above do it themselves.
    void rebuild() { dirty_ = true; }

    const std::vector<PathConnection>& connections() const { return connections_; }
    void set_connections(std::vector<PathConnection> connections) {
        connections_ = std::move(connections);
    }
    // The connection at a control point, or none.
    const PathConnection* connection_at(int point) const;

    // Two points or more, apart from each other.
    bool valid() const { return curve().valid(); }
    float length() const { return curve().length(); }
    float point_distance(int index) const { return curve().point_distance(index); }
    float point_fraction(int index) const;
    // Fraction ↔ distance. Out-of-range values clamp on an open path and wrap on a closed one.
    float distance_of(float fraction) const;
    float fraction_of(float distance) const;

    PathSample sample(float fraction, PathSpace space = PathSpace::World) const;
    PathSample sample_at_distance(float distance, PathSpace space = PathSpace::World) const;
    Vec3 position_at(float fraction, PathSpace space = PathSpace::World) const;
    Vec3 forward_at(float fraction, PathSpace space = PathSpace::World) const {
        return sample(fraction, space).forward;
    }
    Vec3 up_at(float fraction, PathSpace space = PathSpace::World) const {
        return sample(fraction, space).up;
    }
    Quat rotation_at(float fraction, PathSpace space = PathSpace::World) const {
        return sample(fraction, space).rotation;
    }

    // The point of the whole path nearest to a world point.
    PathHit nearest(Vec3 world_point) const;

    // Samples at even distances no longer than `max_step` from start to end (both included;
    // a closed path ends where it began), for meshes swept along the path.
    std::vector<PathSample> sample_even(float max_step, PathSpace space = PathSpace::World) const;
    void sample_even(float max_step, PathSpace space, std::vector<PathSample>& out) const;

    // The curve as last built, in the object's space (distances under the object's scale).
    const PathCurve& curve() const;

private:
    PathSample to_sample(const CurveFrame& frame, float distance, PathSpace space) const;
    std::string describe() const;

    std::vector<PathPoint> points_;
    bool closed_ = false;
    std::vector<PathConnection> connections_;

    mutable PathCurve curve_;
    mutable bool dirty_ = true;
    mutable bool reported_ = false;
};

}  // namespace rt

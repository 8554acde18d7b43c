#pragma once
// The curve under a spline path, free of any scene object: control points in, a smooth curve
// through them out, measured by arc length.
//
// The curve is a centripetal Catmull-Rom spline: it passes through every control point, its
// tangents come from the neighbours (an open curve's ends borrow a mirrored neighbour), and the
// centripetal knot spacing keeps it from looping or overshooting between points that are close
// together. Each segment is stored as a cubic polynomial.
//
// Distances are arc lengths measured under a per-axis scale (the path object's scale), so they
// are world distances while positions stay in the curve's own space. A table of lengths at 16
// even parameter steps per segment, integrated with five-point Gauss-Legendre, is built once;
// a distance is turned back into a curve parameter by a search in that table and one Newton
// step on the exact length.

#include <cstdint>
#include <vector>

#include "platform/base/Math.h"
#include "platform/reflect/Fields.h"

namespace rt {

// One authored control point, in the path object's space.
struct PathPoint {
    Vec3 position;
    Vec3 normal = Vec3::up();  // the up the path leans towards here
    float roll = 0.0f;         // degrees about the path's forward, after the normal
    float size = 1.0f;         // a width scale for what is built along the path

    static void Reflect(Fields<PathPoint>& f) {
        f.field("m_Position", &PathPoint::position);
        f.field("m_Normal", &PathPoint::normal);
        f.field("m_Roll", &PathPoint::roll);
        f.field("m_Size", &PathPoint::size);
    }
};

// Content writes a point as a record of the fields above or, for position alone, as [x, y, z].
template <>
struct Codec<PathPoint> {
    static void read(PathPoint& v, const Json& j, ReadContext& c, std::string_view f);
    static void write(const PathPoint& v, Json& out, WriteContext* c);
    static void copy(PathPoint& d, const PathPoint& s, CloneContext&) { d = s; }
};

// A place on the curve, in the curve's own space.
struct CurveFrame {
    Vec3 position;
    Vec3 forward = Vec3::forward();  // unit tangent
    Vec3 up = Vec3::up();            // unit, square to forward
    float size = 1.0f;
};

struct CurveNearest {
    float distance = 0.0f;  // along the curve
    Vec3 position;          // curve's own space
    float gap = 0.0f;       // from the query, measured under the scale
};

class PathCurve {
public:
    static constexpr int kSteps = 16;  // table entries per segment

    // Builds the segments and the length table. `scale` is the per-axis scale that lengths
    // and gaps are measured under (its absolute values are used).
    void build(const std::vector<PathPoint>& points, bool closed, Vec3 scale = Vec3::one());

    // At least one segment of some length.
    bool valid() const { return length_ > 0.0; }
    float length() const { return static_cast<float>(length_); }
    bool closed() const { return closed_; }
    int point_count() const { return point_count_; }
    int segment_count() const { return static_cast<int>(segments_.size()); }
    Vec3 scale() const { return scale_; }
    // Distance of a control point along the curve (a closed curve's first point is at 0).
    float point_distance(int index) const;
    // The furthest the curve strays from the straight line between two table entries,
    // measured under the scale; bounds the error of anything read off the table's polyline.
    float table_deviation() const { return deviation_; }

    // A distance outside [0, length] is clamped on an open curve and wrapped on a closed one.
    float normalize_distance(double distance) const;
    CurveFrame frame_at(float distance) const;
    Vec3 position_at(float distance) const;

    // The point of the whole curve nearest to a point of the curve's space. Every stretch of
    // the table's polyline that could hold the nearest point is refined on the curve itself,
    // so a curve that comes back near itself does not trap the search on the wrong pass.
    CurveNearest nearest(Vec3 point) const;

private:
    struct Segment {
        Vec3 a, b, c, d;  // p(u) = ((a u + b) u + c) u + d, u in [0, 1]
        double start = 0.0;
        double length = 0.0;
        Vec3 normal0, normal1;
        float roll0 = 0.0f, roll1 = 0.0f;
        float size0 = 1.0f, size1 = 1.0f;
        Vec3 centre;  // a sphere around the segment's table points
        float radius = 0.0f;
    };
    struct Place {
        int segment = 0;
        float u = 0.0f;
    };

    Vec3 point_on(const Segment& s, float u) const { return ((s.a * u + s.b) * u + s.c) * u + s.d; }
    Vec3 velocity(const Segment& s, float u) const {
        return (s.a * (3.0f * u) + s.b * 2.0f) * u + s.c;
    }
    float speed(const Segment& s, float u) const {
        return rt::scale(velocity(s, u), scale_).length();
    }
    double arc(const Segment& s, float u0, float u1) const;
    double short_arc(const Segment& s, float u0, float u1) const;  // within one table step
    Place place_of(float distance) const;
    Vec3 tangent(const Segment& s, int index, float u) const;
    float refine(const Segment& s, float u0, float u1, Vec3 point) const;

    std::vector<Segment> segments_;
    std::vector<double> starts_;  // each segment's start, packed for the search
    std::vector<double> table_;   // kSteps + 1 distances per segment, from the curve's start
    std::vector<Vec3> table_points_;
    std::vector<float> point_distances_;
    double length_ = 0.0;
    float deviation_ = 0.0f;
    float min_scale_ = 1.0f;
    Vec3 scale_ = Vec3::one();
    Vec3 single_point_;
    int point_count_ = 0;
    bool closed_ = false;
};

}  // namespace rt

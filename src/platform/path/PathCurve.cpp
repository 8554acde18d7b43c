/*
 * Turns control points into cubic segments with an arc-length table, then answers questions about
 * the curve by distance or by nearest point. build fills the segments, their starts and the table;
 * the queries read these without changing them, and fall back to a single point while there is no
 * segment. A distance goes through normalize_distance and place_of to a segment and its parameter
 * u, where frame_at and position_at evaluate the cubic. nearest works the other way, from a point
 * through the table's chords to a u and a distance. Positions are unscaled; lengths and gaps are
 * measured under scale_.
 */
#include "platform/path/PathCurve.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "platform/reflect/Json.h"

namespace rt {

void Codec<PathPoint>::read(PathPoint& v, const Json& j, ReadContext& c, std::string_view f) {
    // The array form sets the position alone, so normal, roll and size keep what v already held.
    if (j.is_array())
        Codec<Vec3>::read(v.position, j, c, f);
    else if (j.is_object())
        fields_of<PathPoint>().read(&v, j, c);
    else
        codec_detail::mismatch(c, f, "a point ([x, y, z] or a record)");
}

void Codec<PathPoint>::write(const PathPoint& v, Json& out, WriteContext* c) {
    fields_of<PathPoint>().write(&v, out, c);
}

namespace {

// Five-point Gauss-Legendre on [-1, 1]: exact for polynomials up to degree 9, and the speed of
// a cubic is smooth enough over a sixteenth of a segment for it to be exact in practice.
constexpr std::array<double, 5> kNodes = {0.0, -0.5384693101056831, 0.5384693101056831,
                                          -0.9061798459386640, 0.9061798459386640};
// The weights sum to 2, the width of [-1, 1], so arc multiplies by half the interval: a constant
// speed of 3 over u 0 to 0.5 gives 3 * 2 * 0.25 = 1.5.
constexpr std::array<double, 5> kWeights = {0.5688888888888889, 0.4786286704993665,
                                            0.4786286704993665, 0.2369268850561891,
                                            0.2369268850561891};

Vec3 abs_of(Vec3 v) {
    return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)};
}

Vec3 unit_or(Vec3 v, Vec3 fallback) {
    float l = v.length();
    return l > 1e-6f ? v / l : fallback;
}

bool finite(Vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Distance from p to the line segment a-b, measured under the scale.
float gap_to_chord(Vec3 a, Vec3 b, Vec3 p, Vec3 s, float* t_out = nullptr) {
    Vec3 ab = rt::scale(b - a, s);
    Vec3 ap = rt::scale(p - a, s);
    float len2 = dot(ab, ab);
    // The clamp keeps the foot on the chord: with a at x 0, b at x 4 and p at x 6, 24 / 16 = 1.5
    // becomes 1 and the gap is taken from b. A zero-length chord uses a and avoids dividing by
    // zero.
    float t = len2 > 0.0f ? std::clamp(dot(ap, ab) / len2, 0.0f, 1.0f) : 0.0f;
    if (t_out) *t_out = t;
    return (ap - ab * t).length();
}

}  // namespace

void PathCurve::build(const std::vector<PathPoint>& points, bool closed, Vec3 scale_by) {
    // A rebuild must drop the old tables before the early return below, because the queries take
    // an empty segments_ as the sign to answer with single_point_.
    segments_.clear();
    starts_.clear();
    table_.clear();
    table_points_.clear();
    point_distances_.clear();
    length_ = 0.0;
    deviation_ = 0.0f;
    // Lengths do not depend on an axis being mirrored, and nearest needs a min_scale_ that is not
    // negative for its lower bound to hold.
    scale_ = abs_of(scale_by);
    min_scale_ = std::min({scale_.x, scale_.y, scale_.z});
    point_count_ = static_cast<int>(points.size());
    closed_ = closed && point_count_ >= 2;
    single_point_ = points.empty() ? Vec3{} : points.front().position;
    point_distances_.assign(points.size(), 0.0f);
    if (point_count_ < 2) return;

    const long n = point_count_;
    // An open curve's missing neighbours are mirrored, so its ends run straight on.
    auto at = [&](long i) -> Vec3 {
        // The double modulus brings negative indices into range: with 4 points, -1 gives 3 and 5
        // gives 1.
        if (closed_) return points[static_cast<size_t>(((i % n) + n) % n)].position;
        if (i < 0) return points[0].position * 2.0f - points[1].position;
        if (i >= n)
            return points[static_cast<size_t>(n - 1)].position * 2.0f -
                   points[static_cast<size_t>(n - 2)].position;
        return points[static_cast<size_t>(i)].position;
    };
    // A closed curve has one more segment, from the last point back to the first: 4 points make 4
    // segments closed, 3 open.
    const long count = closed_ ? n : n - 1;
    segments_.resize(static_cast<size_t>(count));
    // Each segment owns a block of kSteps + 1 entries, so a joint is stored twice and both ends of
    // a step can be read from one block. Segment 2 starts at entry 34.
    table_.reserve(static_cast<size_t>(count * (kSteps + 1)));
    table_points_.reserve(table_.capacity());
    const float h = 1.0f / kSteps;
    double along = 0.0;
    for (long i = 0; i < count; ++i) {
        Vec3 p0 = at(i - 1), p1 = at(i), p2 = at(i + 1), p3 = at(i + 2);
        // Centripetal knots: the square root of each chord's length.
        auto knot = [](Vec3 a, Vec3 b) { return std::max(std::sqrt(distance(a, b)), 1e-4f); };
        // The floor inside knot keeps these divisors above zero when points coincide. The chords
        // are unscaled, so the scale changes how the curve is measured but not its shape.
        float t01 = knot(p0, p1), t12 = knot(p1, p2), t23 = knot(p2, p3);
        // The factor t12 turns the knot-based tangents into derivatives by u. With equal knots m1
        // comes down to (p2 - p0) / 2, the plain Catmull-Rom tangent.
        Vec3 m1 = (p2 - p1) + ((p1 - p0) / t01 - (p2 - p0) / (t01 + t12)) * t12;
        Vec3 m2 = (p2 - p1) + ((p3 - p2) / t23 - (p3 - p1) / (t12 + t23)) * t12;
        // Between two equal points the neighbours' tangents would draw a small loop; with zero
        // tangents the segment stays put and its length is 0.
        if (distance(p1, p2) < 1e-6f) m1 = m2 = Vec3{};
        Segment& s = segments_[static_cast<size_t>(i)];
        // The Hermite form rewritten as powers of u: at u = 0 it gives p1, and at u = 1 the four
        // terms add up to p2.
        s.a = p1 * 2.0f - p2 * 2.0f + m1 + m2;
        s.b = p1 * -3.0f + p2 * 3.0f - m1 * 2.0f - m2;
        s.c = m1;
        s.d = p1;
        const PathPoint& from = points[static_cast<size_t>(i)];
        const PathPoint& to = points[static_cast<size_t>((i + 1) % n)];
        s.normal0 = unit_or(from.normal, Vec3::up());
        s.normal1 = unit_or(to.normal, Vec3::up());
        s.roll0 = std::isfinite(from.roll) ? from.roll : 0.0f;
        s.roll1 = std::isfinite(to.roll) ? to.roll : 0.0f;
        s.size0 = from.size;
        s.size1 = to.size;
        s.start = along;

        Vec3 low = p1, high = p1;
        for (int k = 0; k <= kSteps; ++k) {
            float u = static_cast<float>(k) * h;
            Vec3 p = point_on(s, u);
            if (k > 0) {
                // The total carries on across segments, so table entries count from the start of
                // the curve. arc reads scale_, which must be set before this loop.
                along += arc(s, u - h, u);
                // Read before p is pushed, so this is the previous table point. At k = 0 it would
                // belong to the segment before, or not exist, hence the test on k.
                const Vec3 prev = table_points_.back();
                for (float f : {0.25f, 0.5f, 0.75f})
                    deviation_ = std::max(
                        deviation_, gap_to_chord(prev, p, point_on(s, u - h + f * h), scale_));
            }
            table_.push_back(along);
            table_points_.push_back(p);
            low = {std::min(low.x, p.x), std::min(low.y, p.y), std::min(low.z, p.z)};
            high = {std::max(high.x, p.x), std::max(high.y, p.y), std::max(high.z, p.z)};
        }
        s.length = along - s.start;
        // The centre is known once all the table points are, so the radius takes a second pass.
        // The sphere encloses the table's chords; the curve itself may bulge out by about
        // deviation_.
        s.centre = (low + high) * 0.5f;
        s.radius = 0.0f;
        for (int k = 0; k <= kSteps; ++k)
            s.radius = std::max(
                s.radius,
                distance(s.centre, table_points_[static_cast<size_t>(i * (kSteps + 1) + k)]));
    }
    // The polyline bound is a little loose on purpose: the table's midpoints are a sample.
    deviation_ *= 1.25f;
    length_ = along;
    for (const Segment& s : segments_) starts_.push_back(s.start);
    // An open curve's last point starts no segment and takes the full length; on a closed curve
    // each point has a segment of its own.
    for (long i = 0; i < n; ++i)
        point_distances_[static_cast<size_t>(i)] =
            i < count ? static_cast<float>(segments_[static_cast<size_t>(i)].start)
                      : static_cast<float>(length_);
}

double PathCurve::arc(const Segment& s, float u0, float u1) const {
    double half = 0.5 * (static_cast<double>(u1) - u0);
    double mid = 0.5 * (static_cast<double>(u1) + u0);
    double sum = 0.0;
    for (size_t i = 0; i < kNodes.size(); ++i)
        sum += kWeights[i] * speed(s, static_cast<float>(mid + half * kNodes[i]));
    return sum * half;
}

// Costs three speed evaluations against arc's five, for the queries, which measure from the start
// of a table step to a parameter inside it.
double PathCurve::short_arc(const Segment& s, float u0, float u1) const {
    // Three-point Gauss-Legendre: inside one table step the speed is as good as a quintic.
    constexpr double kNode = 0.7745966692414834;
    double half = 0.5 * (static_cast<double>(u1) - u0);
    double mid = 0.5 * (static_cast<double>(u1) + u0);
    double sum = (8.0 / 9.0) * speed(s, static_cast<float>(mid)) +
                 (5.0 / 9.0) * (speed(s, static_cast<float>(mid - half * kNode)) +
                                speed(s, static_cast<float>(mid + half * kNode)));
    return sum * half;
}

float PathCurve::point_distance(int index) const {
    // A bad index gives 0, the same answer as the first point, so a caller that must tell them
    // apart has to check the index itself.
    if (index < 0 || index >= point_count_) return 0.0f;
    return point_distances_[static_cast<size_t>(index)];
}

float PathCurve::normalize_distance(double d) const {
    // Written as a negation so that a NaN length is caught along with zero.
    if (!(length_ > 0.0) || !std::isfinite(d)) return 0.0f;
    if (closed_) {
        d = std::fmod(d, length_);
        // fmod keeps the sign of d: with length 10, -3 stays -3 and becomes 7. A tiny negative d
        // can round up to the length itself, which the next test sends back to 0.
        if (d < 0.0) d += length_;
        if (d >= length_) d = 0.0;
        return static_cast<float>(d);
    }
    return static_cast<float>(std::clamp(d, 0.0, length_));
}

PathCurve::Place PathCurve::place_of(float distance) const {
    double d = normalize_distance(distance);
    // Finds the last segment that starts at or before d: with starts 0, 4 and 9, a d of 5 stops at
    // the 9 and steps back to index 1.
    auto it = std::upper_bound(starts_.begin(), starts_.end(), d);
    int index = std::max(0, static_cast<int>(it - starts_.begin()) - 1);
    // A zero-length segment (two equal points) is never where a distance lands.
    while (index > 0 && segments_[static_cast<size_t>(index)].length <= 0.0) --index;
    const Segment& s = segments_[static_cast<size_t>(index)];
    if (s.length <= 0.0) return {index, 0.0f};
    if (d >= s.start + s.length) return {index, 1.0f};

    const size_t base = static_cast<size_t>(index) * (kSteps + 1);
    double local = (d - s.start) / s.length;
    // A first guess as if distance grew evenly with u: halfway along gives step 8 of 16. The two
    // walks then move to the step whose entries bracket d.
    int k = std::clamp(static_cast<int>(local * kSteps), 0, kSteps - 1);
    while (k < kSteps - 1 && table_[base + static_cast<size_t>(k) + 1] < d) ++k;
    while (k > 0 && table_[base + static_cast<size_t>(k)] > d) --k;
    const double s0 = table_[base + static_cast<size_t>(k)];
    const double s1 = table_[base + static_cast<size_t>(k) + 1];
    const float h = 1.0f / kSteps;
    const float lo = static_cast<float>(k) * h;
    float u = lo;
    if (s1 > s0) u = lo + static_cast<float>((d - s0) / (s1 - s0)) * h;
    // One Newton step on the exact length takes the linear guess to well below a millionth of
    // the step.
    float v = speed(s, u);
    // The length up to u minus d is the overshoot, and dividing by speed turns it into a change of
    // u: 0.02 too far at speed 4 moves u back by 0.005. Near zero speed the linear guess stands.
    if (v > 1e-9f) u -= static_cast<float>((s0 + short_arc(s, lo, u) - d) / v);
    return {index, std::clamp(u, lo, lo + h)};
}

Vec3 PathCurve::tangent(const Segment& s, int index, float u) const {
    Vec3 v = velocity(s, u);
    if (v.length() > 1e-6f) return v.normalized();
    // The speed vanishes only where control points repeat; look a little either side.
    Vec3 around = point_on(s, std::min(u + 0.01f, 1.0f)) - point_on(s, std::max(u - 0.01f, 0.0f));
    if (around.length() > 1e-6f) return around.normalized();
    // On a segment without length, the direction comes from the closest segment that has one,
    // trying the next before the previous at each step. It is read at the end facing this segment:
    // u 0 ahead, u 1 behind.
    for (int step = 1; step < segment_count(); ++step) {
        for (int side : {1, -1}) {
            int j = index + side * step;
            if (closed_) j = ((j % segment_count()) + segment_count()) % segment_count();
            if (j < 0 || j >= segment_count()) continue;
            const Segment& other = segments_[static_cast<size_t>(j)];
            if (other.length > 0.0)
                return unit_or(velocity(other, side > 0 ? 0.0f : 1.0f), Vec3::forward());
        }
    }
    return Vec3::forward();
}

CurveFrame PathCurve::frame_at(float distance) const {
    CurveFrame frame;
    if (segments_.empty()) {
        frame.position = single_point_;
        return frame;
    }
    Place place = place_of(distance);
    const Segment& s = segments_[static_cast<size_t>(place.segment)];
    const float u = place.u;
    frame.position = point_on(s, u);
    frame.forward = tangent(s, place.segment, u);
    frame.size = lerp(s.size0, s.size1, u);
    // Opposite normals cancel halfway between the points, and the start normal is used there
    // instead of a zero vector.
    Vec3 normal = unit_or(lerp(s.normal0, s.normal1, u), s.normal0);
    Vec3 right = cross(normal, frame.forward);
    // Both vectors are unit length, so this length is the sine of the angle between them; the
    // cross product is too short to give a reliable direction below it.
    if (right.length() < 1e-4f) {
        // Running straight along its normal, the curve has no up of its own; its +Z (or +X
        // when it runs along Z) stands in.
        Vec3 stand_in = std::fabs(frame.forward.z) < 0.9f ? Vec3::forward() : Vec3::right();
        right = cross(stand_in, frame.forward);
    }
    right = right.normalized();
    // Rebuilt from forward and right, so up is square to forward even where the normal leans along
    // the path.
    frame.up = cross(frame.forward, right);
    float roll = lerp(s.roll0, s.roll1, u);
    if (roll != 0.0f) frame.up = (Quat::axis_angle(frame.forward, roll) * frame.up).normalized();
    return frame;
}

Vec3 PathCurve::position_at(float distance) const {
    if (segments_.empty()) return single_point_;
    Place place = place_of(distance);
    return point_on(segments_[static_cast<size_t>(place.segment)], place.u);
}

float PathCurve::refine(const Segment& s, float u0, float u1, Vec3 q) const {
    // Newton on the slope of the squared gap, started from the nearest point of the chord and
    // kept inside the step; the ends are compared too, for minima at a boundary.
    float t = 0.0f;
    gap_to_chord(point_on(s, u0), point_on(s, u1), q, scale_, &t);
    float u = u0 + (u1 - u0) * t;
    for (int i = 0; i < 8; ++i) {
        Vec3 w = rt::scale(point_on(s, u) - q, scale_);
        Vec3 v = rt::scale(velocity(s, u), scale_);
        Vec3 acc = rt::scale(s.a * (6.0f * u) + s.b * 2.0f, scale_);
        float slope = dot(w, v);
        // The derivative of slope by u. Where it is not positive, a Newton step could head for a
        // maximum, so the loop stops and the comparison with the ends decides.
        float curvature = dot(v, v) + dot(w, acc);
        if (curvature <= 1e-12f) break;
        float next = std::clamp(u - slope / curvature, u0, u1);
        bool done = std::fabs(next - u) < 1e-7f;
        u = next;
        if (done) break;
    }
    auto gap2 = [&](float at) {
        Vec3 w = rt::scale(point_on(s, at) - q, scale_);
        return dot(w, w);
    };
    float best = u;
    for (float end : {u0, u1})
        if (gap2(end) < gap2(best)) best = end;
    return best;
}

CurveNearest PathCurve::nearest(Vec3 q) const {
    CurveNearest out;
    if (segments_.empty() || !finite(q)) {
        out.position = single_point_;
        out.gap = rt::scale(single_point_ - q, scale_).length();
        return out;
    }
    struct Candidate {
        float gap;
        int segment;
        int step;
    };
    constexpr int kKept = 8;
    std::array<Candidate, kKept> kept{};
    int kept_count = 0;
    float best = std::numeric_limits<float>::infinity();
    // Two chords' gaps can each be off by the deviation, hence twice. With a deviation of 0.1, a
    // chord at 1.15 stays in beside a best of 1.0, since on the curve the first may be nearer.
    const float slack = 2.0f * deviation_ + 1e-5f;

    // A lower bound on the polyline's gap inside a segment's sphere.
    auto bound = [&](const Segment& s) {
        // Scaling shrinks a distance by no more than the smallest axis factor: 10 from the centre,
        // radius 4 and scales 2, 1, 3 give at least 6. Inside the sphere the bound is 0.
        return std::max(0.0f, min_scale_ * (distance(q, s.centre) - s.radius));
    };
    auto scan = [&](int index) {
        const Segment& s = segments_[static_cast<size_t>(index)];
        if (bound(s) > best + slack) return;
        const size_t base = static_cast<size_t>(index) * (kSteps + 1);
        for (int k = 0; k < kSteps; ++k) {
            float g = gap_to_chord(table_points_[base + static_cast<size_t>(k)],
                                   table_points_[base + static_cast<size_t>(k) + 1], q, scale_);
            if (g > best + slack) continue;
            best = std::min(best, g);
            // Keep the closest few; a full list drops its worst.
            Candidate c{g, index, k};
            if (kept_count < kKept) {
                kept[static_cast<size_t>(kept_count++)] = c;
            } else {
                auto worst = std::max_element(kept.begin(), kept.end(),
                                              [](auto& a, auto& b) { return a.gap < b.gap; });
                if (c.gap < worst->gap) *worst = c;
            }
        }
    };
    // The segment most likely to hold the answer first, so the bound prunes the rest early.
    int first = 0;
    float first_bound = std::numeric_limits<float>::infinity();
    for (int i = 0; i < segment_count(); ++i) {
        float b = bound(segments_[static_cast<size_t>(i)]);
        if (b < first_bound) {
            first_bound = b;
            first = i;
        }
    }
    // best is still infinite here, so this scan is not pruned. The loop after it skips first,
    // which would otherwise enter its steps in kept twice.
    scan(first);
    for (int i = 0; i < segment_count(); ++i)
        if (i != first) scan(i);

    const float h = 1.0f / kSteps;
    float best_gap = std::numeric_limits<float>::infinity();
    for (int i = 0; i < kept_count; ++i) {
        const Candidate& c = kept[static_cast<size_t>(i)];
        // best may have dropped after this candidate was kept, so it is tested again against the
        // final value.
        if (c.gap > best + slack) continue;
        const Segment& s = segments_[static_cast<size_t>(c.segment)];
        const float lo = static_cast<float>(c.step) * h;
        float u = refine(s, lo, lo + h, q);
        Vec3 p = point_on(s, u);
        float g = rt::scale(p - q, scale_).length();
        if (g < best_gap) {
            best_gap = g;
            out.position = p;
            out.gap = g;
            // The table entry at the step's start plus the stretch up to u gives the distance;
            // step 3 of segment 1 reads entry 17 + 3 = 20. On a closed curve, normalizing turns
            // the full length into 0.
            double along = table_[static_cast<size_t>(c.segment) * (kSteps + 1) +
                                  static_cast<size_t>(c.step)] +
                           short_arc(s, lo, u);
            out.distance = normalize_distance(along);
        }
    }
    return out;
}

}  // namespace rt

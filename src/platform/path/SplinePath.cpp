/*
 * Answers questions about places on a spline by handing them to a PathCurve that curve() builds
 * when needed and keeps. The point setters only replace the authored data and mark the curve
 * dirty; the next query repairs unusable values in a copy, builds from it and logs what it found.
 * A fraction is first turned into a distance, the curve gives a frame there in the object's space,
 * and to_sample turns that frame into a local or world sample. Because the curve is cached, even
 * const queries may write to the object.
 */
#include "platform/path/SplinePath.h"

#include <algorithm>
#include <cmath>

#include "platform/base/Log.h"
#include "platform/scene/Object.h"

namespace rt {

namespace {

constexpr int kMostSamples = 1'000'000;

// Lengths up to 1e-6 are too short to give a direction, so the fallback is returned unchanged. A
// NaN length fails the comparison and takes the fallback too.
Vec3 unit_or(Vec3 v, Vec3 fallback) {
    float l = v.length();
    return l > 1e-6f ? v / l : fallback;
}

bool finite(Vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

}  // namespace

void SplinePath::Reflect(Fields<SplinePath>& f) {
    f.field("m_Points", &SplinePath::points_);
    f.field("m_Closed", &SplinePath::closed_);
    f.field("m_Connections", &SplinePath::connections_);
}

void SplinePath::set_points(std::vector<PathPoint> points) {
    points_ = std::move(points);
    dirty_ = true;
    // New points earn a fresh round of log messages at the next build.
    reported_ = false;
}

void SplinePath::set_point(int index, const PathPoint& point) {
    if (index < 0 || index >= point_count()) {
        log_warning("[Path] " + describe() + " has no control point " + std::to_string(index));
        return;
    }
    points_[static_cast<size_t>(index)] = point;
    dirty_ = true;
    reported_ = false;
}

void SplinePath::set_closed(bool closed) {
    closed_ = closed;
    // The report flag is left alone here, so opening or closing the path does not log the same
    // points again.
    dirty_ = true;
}

const PathConnection* SplinePath::connection_at(int point) const {
    // With two entries for one point the first wins. The pointer returned goes into connections_,
    // so it lasts only until that list is replaced.
    for (const PathConnection& c : connections_)
        if (c.point == point) return &c;
    return nullptr;
}

std::string SplinePath::describe() const {
    return "path '" + object().name() + "'";
}

const PathCurve& SplinePath::curve() const {
    Vec3 s = transform().lossy_scale();
    // Distances depend on scale, so the scale is part of what makes the cached curve current.
    // Signs are dropped: going from (2, 1, 1) to (-2, 1, 1) mirrors the path but changes no
    // length, and the curve is kept.
    Vec3 measured{std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)};
    if (!dirty_ && curve_.scale() == measured) return curve_;
    std::vector<PathPoint> usable = points_;
    bool report = !reported_;
    // Set before building, so a rebuild caused only by a scale change stays silent.
    reported_ = true;
    // A point that cannot be used stands where the one before it does, so the indices that
    // connections name stay put.
    for (size_t i = 0; i < usable.size(); ++i) {
        PathPoint& p = usable[i];
        if (!finite(p.position)) {
            if (report)
                log_error("[Path] " + describe() + ": control point " + std::to_string(i) +
                          " is not a finite position; it takes the place of the one before");
            // The point before has already been repaired, so a run of bad points gathers on the
            // last good one. Bad points at the very start go to the origin.
            p.position = i > 0 ? usable[i - 1].position : Vec3{};
        }
        if (!finite(p.normal) || p.normal.length() < 1e-6f) p.normal = Vec3::up();
        if (!std::isfinite(p.size)) p.size = 1.0f;
    }
    // Only the copy was repaired; points_ keeps what was authored.
    curve_.build(usable, closed_, measured);
    dirty_ = false;
    if (report && !curve_.valid())
        log_warning("[Path] " + describe() + " has " + std::to_string(points_.size()) +
                    " control point(s) apart from each other; it needs two");
    if (report)
        for (const PathConnection& c : connections_)
            if (c.point < 0 || c.point >= point_count())
                log_warning("[Path] " + describe() + ": a connection names control point " +
                            std::to_string(c.point) + ", which it does not have");
    return curve_;
}

float SplinePath::point_fraction(int index) const {
    const PathCurve& c = curve();
    // The curve must be valid before dividing by its length.
    return c.valid() ? c.point_distance(index) / c.length() : 0.0f;
}

float SplinePath::distance_of(float fraction) const {
    const PathCurve& c = curve();
    if (!c.valid() || !std::isfinite(fraction)) return 0.0f;
    // On a closed path of length 40, fraction 1.25 asks for distance 50, which wraps to 10. On an
    // open one it clamps to 1 and gives 40.
    if (c.closed()) return c.normalize_distance(static_cast<double>(fraction) * c.length());
    return clamp01(fraction) * c.length();
}

float SplinePath::fraction_of(float distance) const {
    const PathCurve& c = curve();
    if (!c.valid()) return 0.0f;
    return c.normalize_distance(distance) / c.length();
}

PathSample SplinePath::to_sample(const CurveFrame& frame, float distance, PathSpace space) const {
    PathSample out;
    out.size = frame.size;
    out.distance = distance;
    // Read directly, without a rebuild. Callers must have gone through curve() already, which they
    // do to obtain the frame.
    const PathCurve& c = curve_;
    // The fraction comes from the normalized distance, while out.distance keeps the value the
    // caller passed.
    out.fraction = c.valid() ? c.normalize_distance(distance) / c.length() : 0.0f;
    if (space == PathSpace::Local) {
        out.position = frame.position;
        out.forward = frame.forward;
        out.up = frame.up;
        out.right = cross(frame.up, frame.forward);
    } else {
        const Transform& t = transform();
        Quat r = t.rotation();
        Vec3 s = t.lossy_scale();
        out.position = t.position() + r * scale(s, frame.position);
        // Without scaling, a rotation alone keeps the three axes square and of unit length.
        if (s == Vec3::one()) {
            out.forward = r * frame.forward;
            out.up = r * frame.up;
            out.right = r * cross(frame.up, frame.forward);
        } else {
            // Tangents stretch with the scale and normals shrink with it; the frame is then
            // squared up again around the forward.
            auto inv = [](float v) { return std::fabs(v) > 1e-9f ? 1.0f / v : 0.0f; };
            // With scale (2, 1, 1), a forward of (0.7, 0, 0.7) stretches to (1.4, 0, 0.7). A
            // normal of (0.7, 0, -0.7) becomes (0.35, 0, -0.7), still at right angles to it;
            // scaling it like the forward would tilt it.
            out.forward = unit_or(r * scale(s, frame.forward), r * frame.forward);
            Vec3 lean = unit_or(r * scale({inv(s.x), inv(s.y), inv(s.z)}, frame.up), r * frame.up);
            out.right = unit_or(cross(lean, out.forward), r * cross(frame.up, frame.forward));
            out.up = cross(out.forward, out.right);
        }
    }
    out.rotation = Quat::look_rotation(out.forward, out.up);
    return out;
}

PathSample SplinePath::sample_at_distance(float distance, PathSpace space) const {
    return to_sample(curve().frame_at(distance), distance, space);
}

PathSample SplinePath::sample(float fraction, PathSpace space) const {
    float d = distance_of(fraction);
    return to_sample(curve().frame_at(d), d, space);
}

Vec3 SplinePath::position_at(float fraction, PathSpace space) const {
    Vec3 local = curve().position_at(distance_of(fraction));
    if (space == PathSpace::Local) return local;
    return transform().transform_point(local);
}

PathHit SplinePath::nearest(Vec3 world_point) const {
    const PathCurve& c = curve();
    const Transform& t = transform();
    CurveNearest n = c.nearest(t.inverse_transform_point(world_point));
    PathHit hit;
    hit.distance = n.distance;
    hit.fraction = c.valid() ? n.distance / c.length() : 0.0f;
    hit.local_position = n.position;
    hit.position = t.transform_point(n.position);
    // Measured between world positions, since a gap in local space would ignore the object's
    // scale.
    hit.gap = distance(hit.position, world_point);
    return hit;
}

void SplinePath::sample_even(float max_step, PathSpace space, std::vector<PathSample>& out) const {
    out.clear();
    const PathCurve& c = curve();
    // Written as a negation so that NaN is refused too. The output has been cleared by now, so the
    // caller gets an empty list.
    if (!(max_step > 0.0f) || !std::isfinite(max_step)) {
        log_warning("[Path] " + describe() + ": samples need a step above 0");
        return;
    }
    if (!c.valid()) {
        // A path without length still yields one sample at its start, if it has any point.
        if (c.point_count() > 0) out.push_back(to_sample(c.frame_at(0.0f), 0.0f, space));
        return;
    }
    double wanted = std::ceil(static_cast<double>(c.length()) / max_step);
    if (wanted > kMostSamples)
        log_warning("[Path] " + describe() + ": a step of " + std::to_string(max_step) +
                    " asks for too many samples; " + std::to_string(kMostSamples) + " are taken");
    // Clamped while still a double, because a value too large for int cannot be converted. Length
    // 10 with a step of 3 gives 4 intervals of 2.5, hence 5 samples.
    int count = static_cast<int>(std::clamp(wanted, 1.0, static_cast<double>(kMostSamples)));
    out.reserve(static_cast<size_t>(count) + 1);
    double step = static_cast<double>(c.length()) / count;
    for (int i = 0; i <= count; ++i) {
        // The last sample takes the exact length, free of rounding in the product.
        float d = i == count ? c.length() : static_cast<float>(step * i);
        out.push_back(to_sample(c.frame_at(d), d, space));
    }
    // On a closed path the full length wraps to the start, so the fraction is set to 1 to mark the
    // end.
    if (c.closed()) out.back().fraction = 1.0f;
}

std::vector<PathSample> SplinePath::sample_even(float max_step, PathSpace space) const {
    std::vector<PathSample> out;
    sample_even(max_step, space, out);
    return out;
}

}  // namespace rt

/*
 * Moves an object along a SplinePath. Each frame on_frame turns speed and elapsed time into an
 * amount, travel advances fraction_ by it, and place writes the sampled position, and the rotation
 * if wanted, to the transform. On the way travel may stop at connected control points, where ask
 * picks a target and take_connection swaps the path, the fraction and sometimes the direction.
 * at_end_ holds the end the follower rests at (1 the end, -1 the start, 0 neither), so that one
 * arrival raises one event. set_fraction and set_distance jump without raising events.
 */
#include "platform/path/PathFollower.h"

#include <algorithm>
#include <cmath>

#include "platform/base/Log.h"
#include "platform/engine/Time.h"
#include "platform/scene/Object.h"

namespace rt {

namespace {

// Room for a long frame over many short paths; a loop of points that send the follower round
// and round without moving it ends here instead of hanging the frame.
constexpr int kMostHops = 64;
// How close counts as standing on a control point, so the point just left is not met again.
constexpr double kOnPoint = 1e-6;

}  // namespace

int ConnectionChooser::choose(const PathFollower&, const PathConnection& connection,
                              const ConnectedPoint&) {
    // A negative answer means staying on the current path, which is how take_connection reads it.
    return connection.points.empty() ? -1 : 0;
}

void PathFollower::Reflect(Fields<PathFollower>& f) {
    f.field("m_Path", &PathFollower::path_);
    f.field("m_Speed", &PathFollower::speed);
    f.field("m_Fraction", &PathFollower::fraction_);
    f.field("m_OffsetRadius", &PathFollower::offset_radius);
    f.field("m_SideOffset", &PathFollower::side_offset);
    f.field("m_Direction", &PathFollower::direction);
    f.field("m_EndAction", &PathFollower::end_action);
    f.field("m_FollowRotation", &PathFollower::follow_rotation);
    f.field("m_UseConnections", &PathFollower::use_connections);
    f.field("m_Chooser", &PathFollower::chooser);
    f.field("m_OnEndReached", &PathFollower::on_end_reached);
    f.field("m_OnStartReached", &PathFollower::on_start_reached);
}

std::string PathFollower::describe() const {
    return "follower on '" + object().name() + "'";
}

void PathFollower::set_path(SplinePath* path, float fraction) {
    // The path goes in first because set_fraction wraps or clamps according to it. If the fraction
    // is not finite, the new path is kept with the old fraction and nothing is placed.
    path_ = path;
    set_fraction(fraction);
}

void PathFollower::set_fraction(float fraction) {
    if (!std::isfinite(fraction)) {
        log_warning("[Path] " + describe() + ": a fraction must be a finite number");
        return;
    }
    SplinePath* p = path_.get();
    // A closed path wraps, so 1.25 becomes 0.25 and -0.25 becomes 0.75; an open or absent path
    // clamps to 0 or 1.
    if (p && p->closed())
        fraction_ = fraction - std::floor(static_cast<double>(fraction));
    else
        fraction_ = std::clamp(static_cast<double>(fraction), 0.0, 1.0);
    // After a jump the next arrival counts as new, even when the jump itself landed on an end.
    at_end_ = 0;
    place();
}

float PathFollower::distance() const {
    SplinePath* p = path_.get();
    return p ? static_cast<float>(fraction_ * p->length()) : 0.0f;
}

void PathFollower::set_distance(float distance) {
    SplinePath* p = path_.get();
    if (!p || !p->valid() || !std::isfinite(distance)) return;
    if (p->closed()) {
        set_fraction(p->fraction_of(distance));
    } else {
        // Not through fraction_of, whose float would round an end it lands on exactly.
        set_fraction(std::clamp(distance / p->length(), 0.0f, 1.0f));
    }
}

void PathFollower::on_started() {
    if (!path_) {
        log_warning("[Path] " + describe() + " has no path; it stays where it is");
        return;
    }
    // The negated range test also catches NaN, which then becomes 0, while 2.5 becomes 1.
    if (!(fraction_ >= 0.0 && fraction_ <= 1.0)) {
        log_warning("[Path] " + describe() + ": fraction " + std::to_string(fraction_) +
                    " is outside 0 to 1 and is clamped");
        fraction_ = std::isfinite(fraction_) ? std::clamp(fraction_, 0.0, 1.0) : 0.0;
    }
    place();
}

void PathFollower::on_frame() {
    // At zero speed travel skips its loop but still places the object, so it keeps to the path's
    // current sample.
    travel(speed * Time::delta_time());
}

void PathFollower::place() {
    SplinePath* p = path_.get();
    if (!p || p->point_count() == 0) return;
    PathSample s = p->sample_at_distance(static_cast<float>(fraction_ * p->length()));
    // The offsets run along the sample's own up and right, so they turn with the path.
    transform().set_position(s.position + s.up * offset_radius + s.right * side_offset);
    if (follow_rotation) transform().set_rotation(s.rotation);
}

int PathFollower::ask(const PathConnection& connection, const ConnectedPoint& current) const {
    // The function wins over the chooser object; with neither, the first connected point is taken.
    if (choose_connection) return choose_connection(*this, connection, current);
    if (ConnectionChooser* c = chooser.get()) return c->choose(*this, connection, current);
    return connection.points.empty() ? -1 : 0;
}

bool PathFollower::take_connection(const PathConnection& connection, SplinePath& from,
                                   int travel_sign) {
    ConnectedPoint current;
    current.path = &from;
    current.point = connection.point;
    const int choice = ask(connection, current);
    if (choice < 0) return false;
    const int count = static_cast<int>(connection.points.size());
    if (choice >= count) {
        log_warning("[Path] " + describe() + ": the chooser picked connected point " +
                    std::to_string(choice) + " of " + std::to_string(count) +
                    "; it stays on its path");
        return false;
    }
    const ConnectedPoint& target = connection.points[static_cast<size_t>(choice)];
    SplinePath* to = target.path.get();
    // Picking the very point it stands on is another way to stay, so it is refused without a
    // warning.
    if (to == &from && target.point == connection.point) return false;
    if (!to || target.point < 0 || target.point >= to->point_count() || !to->valid()) {
        log_warning("[Path] " + describe() + ": connected point " + std::to_string(choice) +
                    " at control point " + std::to_string(connection.point) +
                    " is not a point of a usable path; it stays on its path");
        return false;
    }
    path_ = to;
    fraction_ = to->point_fraction(target.point);
    at_end_ = 0;
    // Onto a path's first or last point, the way on is into the path.
    if (!to->closed()) {
        // Direction and the sign of the amount combine, so a negative amount needs Backward to go
        // onward from point 0. Elsewhere than at an open path's ends the direction is kept.
        bool forward = travel_sign > 0;
        if (target.point == 0)
            direction = forward ? PathDirection::Forward : PathDirection::Backward;
        else if (target.point == to->point_count() - 1)
            direction = forward ? PathDirection::Backward : PathDirection::Forward;
    }
    return true;
}

void PathFollower::travel(float amount) {
    SplinePath* p = path_.get();
    if (!p) return;
    if (!p->valid() || !std::isfinite(amount)) {
        place();
        return;
    }
    bool reached_end = false;
    bool reached_start = false;
    double remaining = std::fabs(static_cast<double>(amount));
    const int amount_sign = amount < 0.0f ? -1 : 1;
    for (int hop = 0; remaining > 0.0 && hop < kMostHops; ++hop) {
        const double length = p->length();
        const bool closed = p->closed();
        // Worked out again on each hop, since a connection may have changed the direction.
        const int sign = direction_sign() * amount_sign;
        const double d = fraction_ * length;
        const double room = sign > 0 ? length - d : d;
        const double reach = std::min(room, remaining);

        // The nearest connected point ahead within this step, not the one it stands on. A
        // closed path's first point is met again at its full length.
        const PathConnection* next = nullptr;
        double next_gap = 0.0;
        if (use_connections) {
            for (const PathConnection& c : p->connections()) {
                if (c.point < 0 || c.point >= p->point_count()) continue;
                const double at = p->point_distance(c.point);
                for (double spot : {at, closed && c.point == 0 ? length : at}) {
                    double gap = sign > 0 ? spot - d : d - spot;
                    // The tolerance on reach lets a connection at the very end be met before the
                    // end is handled. At equal gaps the earlier connection in the list wins.
                    if (gap > kOnPoint && gap <= reach + kOnPoint && (!next || gap < next_gap)) {
                        next = &c;
                        next_gap = gap;
                    }
                }
            }
        }
        if (next) {
            // The gap may exceed what remains by the tolerance, hence the floor at 0.
            remaining = std::max(0.0, remaining - next_gap);
            fraction_ = std::clamp((d + sign * next_gap) / length, 0.0, 1.0);
            at_end_ = 0;
            // If it stays, the next hop starts on this point with a gap near 0, so the same
            // connection is not asked again.
            if (take_connection(*next, *p, amount_sign)) p = path_.get();
            continue;
        }
        // Landing exactly on an end counts as reaching it and falls through.
        if (remaining < room) {
            fraction_ = (d + sign * remaining) / length;
            at_end_ = 0;
            break;
        }
        // The end (or the start) lies within this step.
        remaining -= room;
        if (closed) {
            // Crossing the seam of a closed path raises no event.
            fraction_ = sign > 0 ? 0.0 : 1.0;
            at_end_ = 0;
            continue;
        }
        const int end = sign > 0 ? 1 : -1;
        fraction_ = end > 0 ? 1.0 : 0.0;
        // A follower already resting here and still pushed the same way raises nothing more.
        if (at_end_ != end) (end > 0 ? reached_end : reached_start) = true;
        if (end_action == PathEnd::Loop) {
            fraction_ = end > 0 ? 0.0 : 1.0;
            // Cleared so that the next lap raises the event again; several laps within one call
            // still give one event.
            at_end_ = 0;
            continue;
        }
        // Any end action but Loop rests here, and the distance left over is dropped.
        at_end_ = end;
        break;
    }
    place();
    // Last, so a listener that moves, stops or destroys the follower finds it settled.
    if (reached_end) on_end_reached.invoke();
    if (reached_start) on_start_reached.invoke();
}

}  // namespace rt

#pragma once
// Moves its object along a spline path at a speed in world units per second, measured along
// the curve, so bends are taken at the same pace as straights.
//
// Each update (the frame's update pass, scaled time) it travels speed × frame time, then puts
// its object at the path point, raised by the offset radius along the path's up and moved by
// the side offset along its right, and (unless told not to) turns it to the path's forward
// and up. The object faces the path's forward whichever way it travels. Disabled, it does
// nothing; at speed 0 it holds its place but stays on the path if the path object moves.
//
//     { "type": "PathFollower", "id": 7, "fields": {
//         "m_Path": {"ref": 5}, "m_Speed": 7.5, "m_Fraction": 0.0, "m_OffsetRadius": 0.0,
//         "m_Direction": 0, "m_EndAction": 0, "m_OnEndReached": [ …bindings… ] } }
//
// At a control point that has a connection the chooser picks where to go on; at the path's
// end it stops or loops, and says so once per arrival.

#include <functional>
#include <string>

#include "platform/path/SplinePath.h"
#include "platform/reflect/Binding.h"
#include "platform/scene/Component.h"

namespace rt {

class PathFollower;

enum class PathDirection : int { Forward = 0, Backward = 1 };
enum class PathEnd : int { Stop = 0, Loop = 1 };

// Picks the way on at a connection: an index into the connection's points, or -1 to stay on
// the current path (as does naming the current point). The base takes the first.
class ConnectionChooser : public Component {
public:
    virtual int choose(const PathFollower& follower, const PathConnection& connection,
                       const ConnectedPoint& current);
};

class PathFollower : public Component {
public:
    using Choice =
        std::function<int(const PathFollower&, const PathConnection&, const ConnectedPoint&)>;

    float speed = 0.0f;          // world units per second along the path; 0 holds still
    float offset_radius = 0.0f;  // along the path's up
    float side_offset = 0.0f;    // along the path's right
    PathDirection direction = PathDirection::Forward;
    PathEnd end_action = PathEnd::Stop;
    bool follow_rotation = true;
    bool use_connections = true;
    Ref<ConnectionChooser> chooser;  // none: the first connected point
    Choice choose_connection;        // set by code, asked before the chooser
    Event<> on_end_reached;          // arrived at the path's end travelling forward
    Event<> on_start_reached;        // arrived at its start travelling backward

    static void Reflect(Fields<PathFollower>& f);

    SplinePath* path() const { return path_.get(); }
    // Follows another path from the given fraction, placing the object there at once.
    void set_path(SplinePath* path, float fraction = 0.0f);
    float fraction() const { return static_cast<float>(fraction_); }
    // Clamped to [0, 1] (wrapped on a closed path); places the object at once.
    void set_fraction(float fraction);
    float distance() const;
    void set_distance(float distance);
    int direction_sign() const { return direction == PathDirection::Backward ? -1 : 1; }
    // Standing at an end it reached (and said so), until it moves off or is placed anew.
    bool at_end() const { return at_end_ != 0; }

    // Travels this far along the path in the follower's direction (negative: the other way),
    // taking connections and ends as update does, then places the object.
    void travel(float distance);
    // Puts the object where the follower is now.
    void place();

    void on_started() override;
    void on_frame() override;

private:
    bool take_connection(const PathConnection& connection, SplinePath& from, int travel_sign);
    int ask(const PathConnection& connection, const ConnectedPoint& current) const;
    std::string describe() const;

    Ref<SplinePath> path_;
    double fraction_ = 0.0;
    int at_end_ = 0;  // +1 at the end, -1 at the start, after arriving there
};

}  // namespace rt

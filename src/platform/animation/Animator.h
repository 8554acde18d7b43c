#pragma once
// Plays an animator controller on its object: keeps the parameter values and the state being
// played, moves the local transforms its clips drive, and calls its clips' events.
//
//     { "type": "Animator", "fields": { "m_Controller": "GunController", "m_Speed": 1.0 } }
//
// Timing. The animator steps once per frame in its on_frame(), with the frame's scaled time:
// it takes at most one transition (the parameters as they are at that moment; an exit time
// against the time reached so far), advances the state's time by the frame time times the
// state's speed, calls the events whose time was crossed, then writes the pose. A parameter
// set in an on_frame() that runs before the animator's (components go live in order, parents
// before children) counts in the same frame; one set later in the frame counts in the next.
//
// Events. Each event fires once for every time the state's clock passes its time: in order,
// across loops, several in one long frame, none while the speed is 0, never twice for one
// crossing. A state's first step includes its start time, so an event at 0 fires when the
// state begins playing. An event calls the first component of this object whose class
// lists the method; a missing method is logged once per animator. An event that deactivates
// this object, or makes it play another state, ends that frame's events of the old state.
//
// Pose. Every transform channel group (position, rotation, scale) that any clip of the
// controller drives on an object is written every frame; a channel the playing clip does not
// drive takes the value the object had when the animator bound, so leaving a state puts its
// channels back. Rotations are Euler curves; cross-fades blend positions and scales linearly
// and rotations along the shortest arc. During a cross-fade the state being left keeps
// playing without its events, and only any-state transitions are checked; a fade cut short
// by another blends on from the pose it had reached.
//
// Re-enabling the animator (its object activated again, as pooled objects are) starts the
// entry state again and keeps the parameter values.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/AnimatorController.h"
#include "platform/base/Math.h"
#include "platform/base/Ref.h"
#include "platform/scene/Component.h"

namespace rt {

class Object;

class Animator : public Component {
public:
    Ref<AnimatorController> controller;  // m_Controller
    float speed = 1.0f;                  // m_Speed: multiplies every state's speed

    // Takes another controller now: parameters start at its defaults, its entry state plays.
    void set_controller(AnimatorController* c);
    // Looks the clip paths up again (after objects under this one were added or renamed) and
    // takes edits of the controller or its clips; the playing state starts again.
    void rebind();

    // Parameters by name. An unknown name, or one of another type, is logged once per
    // animator and changes nothing; getters then return 0 / false. get_bool reads triggers.
    void set_float(std::string_view name, float value);
    void set_int(std::string_view name, int value);
    void set_bool(std::string_view name, bool value);
    void set_trigger(std::string_view name);  // stays set until a transition uses it
    void reset_trigger(std::string_view name);
    float get_float(std::string_view name) const;
    int get_int(std::string_view name) const;
    bool get_bool(std::string_view name) const;
    bool has_parameter(std::string_view name) const;

    // Plays a state at once from a normalised time (0 is its start); an unknown name is
    // logged once and changes nothing.
    void play(std::string_view state, float normalised_time = 0.0f);
    // The same, blending from the current pose over `duration` seconds.
    void cross_fade(std::string_view state, float duration, float normalised_time = 0.0f);

    // The state playing (during a cross-fade, the one faded to); -1 / "" when none.
    int current_state_index() const;
    const std::string& current_state_name() const;
    // Time in the current state over its clip's length, counting loops (1.5 is half way
    // through the second cycle); past 1 for a clip that has ended. A state without a clip
    // counts seconds.
    float normalised_time() const;
    bool in_transition() const { return fading_; }

    void on_enabled() override;
    void on_frame() override;

    static void Reflect(Fields<Animator>& f);

private:
    enum Group : std::uint8_t { kPosition = 1, kRotation = 2, kScale = 4 };

    struct Target {
        std::string path;
        Ref<Object> object;
        Vec3 base_position;
        Vec3 base_euler;
        Quat base_rotation;
        Vec3 base_scale = Vec3::one();
        std::uint8_t groups = 0;  // written every frame
    };
    struct Channel {
        std::uint32_t target = 0;
        std::uint32_t curve = 0;   // index in the clip's curves
        std::uint8_t channel = 0;  // AnimatedProperty
    };
    struct BoundState {
        Ref<AnimationClip> clip;
        std::uint32_t revision = 0;  // of the clip when bound
        std::vector<Channel> channels;
    };
    struct Playing {
        int state = -1;
        double time = 0.0;  // seconds into the state, in the clip's time
        bool fresh = true;  // its next step includes its start time
    };
    struct Pose {
        Vec3 position;
        Quat rotation;
        Vec3 scale = Vec3::one();
    };
    struct Value {
        float number = 0.0f;
        int integer = 0;
        bool flag = false;  // bools and triggers
    };

    // The controller, bound again first if it is another one or was edited since.
    AnimatorController* bound_controller() const;
    bool clip_edited(const Playing& p) const;
    void bind();
    int target_for(const std::string& path);
    Object* find_path(std::string_view path) const;
    void restart();

    const AnimatorParameter* parameter(std::string_view name, ParameterType type, bool or_trigger,
                                       int& index) const;
    bool holds(const AnimatorController& c, const AnimatorTransition& t) const;
    void check_transitions(AnimatorController& c);
    void begin(int state, float duration, float normalised_time);
    double rate(const AnimatorController& c, const Playing& p) const;
    double clip_length(int state) const;

    void advance(float dt);
    void fire_events(double t0, double t1, bool closed);
    void call_event(const AnimationClip& clip, const ClipEvent& e);
    void sample(const BoundState& s, double time, std::vector<Pose>& out);
    void write_pose();

    // True the first time a key is seen: logs once per animator.
    bool first_time(std::string key) const;
    std::string who() const;

    const AnimatorController* bound_raw_ = nullptr;
    Ref<AnimatorController> bound_;
    std::uint32_t bound_revision_ = 0;
    std::vector<Target> targets_;
    std::vector<BoundState> states_;
    std::vector<Value> values_;

    Playing current_;
    Playing source_;  // the state faded from, unless the fade started from a snapshot
    bool fading_ = false;
    bool from_snapshot_ = false;
    float fade_elapsed_ = 0.0f;
    float fade_duration_ = 0.0f;
    std::uint32_t epoch_ = 0;  // bumps whenever the playing state changes

    std::vector<Pose> pose_;      // the pose written last
    std::vector<Pose> blend_;     // the faded-from pose being built
    std::vector<Pose> snapshot_;  // the pose a cut-short fade had reached
    std::vector<std::array<float, kAnimatedChannels>> channels_;  // scratch
    std::vector<std::uint8_t> rotated_;                           // scratch

    mutable std::vector<std::string> logged_;
};

}  // namespace rt

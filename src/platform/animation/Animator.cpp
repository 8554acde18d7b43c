/*
 * Plays a controller's states on an object: each frame it picks a transition, advances time, fires
 * clip events and writes the blended pose to the transforms. Binding resolves names and paths into
 * index tables, so that stepping and sampling work on indices into lists parallel to the
 * controller's states and parameters. Public calls check the binding first and rebuild it if the
 * controller changed, which resets parameters and returns to the entry state. An epoch counter
 * rises whenever the playing state is replaced, so an event handler that changes state stops the
 * event loop that called it.
 */
#include "platform/animation/Animator.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/base/Log.h"
#include "platform/engine/Time.h"
#include "platform/reflect/Binding.h"
#include "platform/scene/Object.h"
#include "platform/text/NumberFormat.h"

namespace rt {

namespace {

// A frame spanning more cycles than this (an absurd speed on a short clip) fires the events
// of its last cycles only, so a bad value cannot stall the frame.
constexpr double kMaxCyclesPerStep = 1000.0;

// Packs nine channels into three bits: 0 to 2 give 1, 3 to 5 give 2, 6 to 8 give 4. Channel 4,
// rotation.y, gives 1 << 1 = 2. The order of AnimatedProperty and the kPosition, kRotation and
// kScale masks must agree with this.
std::uint8_t group_of(int channel) {
    return static_cast<std::uint8_t>(1u << (channel / 3));
}

// Quat::euler written out (yaw, then pitch, then roll: qy * qx * qz), without its three
// axis-angle products and normalisation: sampling rotations is most of an animator's frame.
Quat rotation_of(float x_degrees, float y_degrees, float z_degrees) {
    // Quaternions take half the angle. A yaw of 90 degrees alone gives sy = cy = 0.7071 and the
    // result (0, 0.7071, 0, 0.7071).
    const float h = kDegToRad * 0.5f;
    const float sx = std::sin(x_degrees * h), cx = std::cos(x_degrees * h);
    const float sy = std::sin(y_degrees * h), cy = std::cos(y_degrees * h);
    const float sz = std::sin(z_degrees * h), cz = std::cos(z_degrees * h);
    return {cy * sx * cz + sy * cx * sz, sy * cx * cz - cy * sx * sz, cy * cx * sz - sy * sx * cz,
            cy * cx * cz + sy * sx * sz};
}

std::string seconds(double s) {
    return format_float(static_cast<float>(s));
}

}  // namespace

void Animator::Reflect(Fields<Animator>& f) {
    f.field("m_Controller", &Animator::controller);
    f.field("m_Speed", &Animator::speed);
}

std::string Animator::who() const {
    return "[Animator] '" + object().name() + "': ";
}

// Remembers the key on the first call, so a fault that recurs each frame is logged once per
// animator. The prefixes callers put on keys, such as "path:" and "state:", keep different faults
// with the same name apart. Binding again does not clear the list.
bool Animator::first_time(std::string key) const {
    if (std::find(logged_.begin(), logged_.end(), key) != logged_.end()) return false;
    logged_.push_back(std::move(key));
    return true;
}

// ---- binding -------------------------------------------------------------------------------

AnimatorController* Animator::bound_controller() const {
    // The controller field can be assigned directly, so the binding is checked here on use. Const
    // getters come through here as well, which is why the rebuild casts const away. With no
    // controller, either now or at the last bind, nothing is rebuilt.
    AnimatorController* want = controller.get();
    // The sizes catch states or parameters pushed onto the lists directly.
    if (want != bound_raw_ ||
        (want &&
         (!bound_.get() || !want->prepared() || want->revision() != bound_revision_ ||
          want->states.size() != states_.size() || want->parameters.size() != values_.size())))
        const_cast<Animator*>(this)->bind();
    return bound_.get();
}

// The controller's revision is not consulted for clips, so each state keeps the clip revision it
// was bound with. The state index must be valid; callers check it for negative values first.
bool Animator::clip_edited(const Playing& p) const {
    const BoundState& s = states_[static_cast<size_t>(p.state)];
    const AnimationClip* clip = s.clip.get();
    return clip && (!clip->prepared() || clip->revision() != s.revision);
}

// Binds at once even when the controller is the same one, so parameters return to their defaults
// and play starts over.
void Animator::set_controller(AnimatorController* c) {
    controller.reset(c);
    bind();
}

void Animator::rebind() {
    bind();
}

Object* Animator::find_path(std::string_view path) const {
    Object* at = &object();
    while (!path.empty() && at) {
        size_t cut = path.find('/');
        std::string_view part = path.substr(0, cut);
        // For "Body/Gun" the first pass takes "Body" and leaves "Gun"; the last part leaves an
        // empty view, which ends the loop. Empty parts, as in "Body//Gun", are skipped.
        path = cut == std::string_view::npos ? std::string_view{} : path.substr(cut + 1);
        if (part.empty()) continue;
        Transform* child = at->transform().find(part);
        at = child ? &child->object() : nullptr;
    }
    return at;
}

// Curves on one path share a target. A path already known whose object is gone gives -1, as does
// one not found, and the caller skips the curve. A new target gets its base values later, in bind.
// Adding one can move the list, so keep indices and not references across this call.
int Animator::target_for(const std::string& path) {
    for (size_t i = 0; i < targets_.size(); ++i)
        if (targets_[i].path == path) return targets_[i].object ? static_cast<int>(i) : -1;
    Object* o = find_path(path);
    if (!o) {
        if (first_time("path:" + path))
            log_warning(who() + "no object '" + path + "' under it; the curves on it are left out");
        return -1;
    }
    Target t;
    t.path = path;
    t.object.reset(o);
    targets_.push_back(std::move(t));
    return static_cast<int>(targets_.size() - 1);
}

void Animator::bind() {
    AnimatorController* c = controller.get();
    // Recorded before the early return below, so that an animator without a controller does not
    // bind again on each query.
    bound_raw_ = c;
    bound_.reset(c);
    states_.clear();
    values_.clear();
    current_ = {};
    fading_ = false;
    // Stops an event loop further up the stack when a handler causes this bind.
    ++epoch_;
    if (!c) return;
    if (!c->prepared()) c->prepare();
    bound_revision_ = c->revision();

    values_.resize(c->parameters.size());
    for (size_t i = 0; i < c->parameters.size(); ++i) {
        const AnimatorParameter& p = c->parameters[i];
        values_[i].number = p.default_float;
        values_[i].integer = p.default_int;
        // A trigger starts lowered whatever its default says; only Bool parameters take the
        // authored flag.
        values_[i].flag = p.type == ParameterType::Bool && p.default_bool;
    }

    // Targets already known keep the values they were first found with, unless the path now
    // leads elsewhere: those are what unanimated channels return to.
    for (Target& t : targets_) {
        Object* o = find_path(t.path);
        // The groups are gathered afresh from the clips below, since an edited clip may no longer
        // drive what it did before.
        t.groups = 0;
        // Reading the base again here would capture a pose this animator has already written, and
        // unanimated channels would then settle on it.
        if (o == t.object.get() && o) continue;
        t.object.reset(o);
        if (o) {
            t.base_position = o->transform().local_position();
            t.base_rotation = o->transform().local_rotation();
            t.base_euler = o->transform().local_euler_angles();
            t.base_scale = o->transform().local_scale();
        }
    }
    size_t known = targets_.size();

    states_.resize(c->states.size());
    for (size_t s = 0; s < c->states.size(); ++s) {
        AnimationClip* clip = c->states[s].clip.get();
        states_[s].clip.reset(clip);
        // A state without a clip keeps its empty entry, so states_ stays parallel to the
        // controller's states.
        if (!clip) continue;
        // Must come before the revision is read, because prepare raises it; the other order would
        // make the clip look edited on the next frame.
        if (!clip->prepared()) clip->prepare();
        states_[s].revision = clip->revision();
        for (size_t k = 0; k < clip->curves.size(); ++k) {
            const ClipCurve& curve = clip->curves[k];
            int channel = static_cast<int>(curve.property);
            if (channel >= kAnimatedChannels) continue;
            int target = target_for(curve.path);
            if (target < 0) continue;
            // The groups are a union over all states. If any state moves the position, a state
            // that does not will write the base position back.
            targets_[static_cast<size_t>(target)].groups |= group_of(channel);
            states_[s].channels.push_back({static_cast<std::uint32_t>(target),
                                           static_cast<std::uint32_t>(k),
                                           static_cast<std::uint8_t>(channel)});
        }
    }
    // Targets found in this pass are appended after the known ones and still lack base values.
    // Their objects exist, because target_for adds only paths it could resolve.
    for (size_t i = known; i < targets_.size(); ++i) {
        Target& t = targets_[i];
        Transform& tr = t.object->transform();
        t.base_position = tr.local_position();
        t.base_rotation = tr.local_rotation();
        t.base_euler = tr.local_euler_angles();
        t.base_scale = tr.local_scale();
    }

    pose_.resize(targets_.size());
    for (size_t i = 0; i < targets_.size(); ++i)
        pose_[i] = {targets_[i].base_position, targets_[i].base_rotation, targets_[i].base_scale};
    // Sized here so that sampling and fading can write by target index without allocating.
    blend_.resize(targets_.size());
    snapshot_.resize(targets_.size());
    channels_.resize(targets_.size());
    rotated_.resize(targets_.size());
    current_ = {c->entry_index(), 0.0, true};
}

void Animator::restart() {
    AnimatorController* c = bound_controller();
    if (!c) return;
    // Parameter values are kept, unlike in bind, so an object switched off and on starts its entry
    // state with the values set earlier.
    current_ = {c->entry_index(), 0.0, true};
    fading_ = false;
    ++epoch_;
}

void Animator::on_enabled() {
    restart();
}

// ---- parameters ----------------------------------------------------------------------------

const AnimatorParameter* Animator::parameter(std::string_view name, ParameterType type,
                                             bool or_trigger, int& index) const {
    AnimatorController* c = bound_controller();
    index = c ? c->find_parameter(name) : -1;
    if (index < 0) {
        if (first_time("parameter:" + std::string(name))) {
            if (c)
                log_warning(who() + "no parameter '" + std::string(name) + "' in controller '" +
                            c->name() + "'");
            else
                log_warning(who() + "no controller, so no parameter '" + std::string(name) + "'");
        }
        return nullptr;
    }
    const AnimatorParameter& p = c->parameters[static_cast<size_t>(index)];
    // On a wrong type the index is already filled in but the result is null, so callers must test
    // the pointer and not the index. Only get_bool asks for triggers to be accepted too.
    if (p.type != type && !(or_trigger && p.type == ParameterType::Trigger)) {
        if (first_time("type:" + std::string(name) + ":" + enum_name(type)))
            log_warning(who() + "parameter '" + p.name + "' is of type " + enum_name(p.type) +
                        ", not " + enum_name(type) + "; left as it is");
        return nullptr;
    }
    return &p;
}

void Animator::set_float(std::string_view name, float value) {
    int i = 0;
    if (parameter(name, ParameterType::Float, false, i))
        values_[static_cast<size_t>(i)].number = value;
}

void Animator::set_int(std::string_view name, int value) {
    int i = 0;
    if (parameter(name, ParameterType::Int, false, i))
        values_[static_cast<size_t>(i)].integer = value;
}

void Animator::set_bool(std::string_view name, bool value) {
    int i = 0;
    if (parameter(name, ParameterType::Bool, false, i))
        values_[static_cast<size_t>(i)].flag = value;
}

void Animator::set_trigger(std::string_view name) {
    int i = 0;
    // The trigger stays raised over frames until a transition that tests it is taken,
    // reset_trigger lowers it, or a bind resets the parameters.
    if (parameter(name, ParameterType::Trigger, false, i))
        values_[static_cast<size_t>(i)].flag = true;
}

void Animator::reset_trigger(std::string_view name) {
    int i = 0;
    if (parameter(name, ParameterType::Trigger, false, i))
        values_[static_cast<size_t>(i)].flag = false;
}

float Animator::get_float(std::string_view name) const {
    int i = 0;
    return parameter(name, ParameterType::Float, false, i) ? values_[static_cast<size_t>(i)].number
                                                           : 0.0f;
}

int Animator::get_int(std::string_view name) const {
    int i = 0;
    return parameter(name, ParameterType::Int, false, i) ? values_[static_cast<size_t>(i)].integer
                                                         : 0;
}

bool Animator::get_bool(std::string_view name) const {
    int i = 0;
    return parameter(name, ParameterType::Bool, true, i) && values_[static_cast<size_t>(i)].flag;
}

bool Animator::has_parameter(std::string_view name) const {
    AnimatorController* c = bound_controller();
    return c && c->find_parameter(name) >= 0;
}

// ---- states and transitions ----------------------------------------------------------------

int Animator::current_state_index() const {
    // Called for its side effect: a changed controller is bound first, so the index belongs to the
    // present one.
    bound_controller();
    return current_.state;
}

const std::string& Animator::current_state_name() const {
    static const std::string none;
    AnimatorController* c = bound_controller();
    if (!c || current_.state < 0) return none;
    return c->states[static_cast<size_t>(current_.state)].name;
}

double Animator::clip_length(int state) const {
    const AnimationClip* clip =
        state >= 0 ? states_[static_cast<size_t>(state)].clip.get() : nullptr;
    // A state without a clip counts as 1 s long, so its normalised time and exit times are plain
    // seconds.
    return clip ? static_cast<double>(clip->length) : 1.0;
}

float Animator::normalised_time() const {
    if (!bound_controller() || current_.state < 0) return 0.0f;
    // Not wrapped for loops: 5 s into a 2 s clip gives 2.5, that is two full cycles and a half.
    return static_cast<float>(current_.time / clip_length(current_.state));
}

void Animator::play(std::string_view state, float normalised_time) {
    cross_fade(state, 0.0f, normalised_time);
}

void Animator::cross_fade(std::string_view state, float duration, float normalised_time) {
    AnimatorController* c = bound_controller();
    int s = c ? c->find_state(state) : -1;
    if (s < 0) {
        if (first_time("state:" + std::string(state)))
            log_warning(who() + "no state '" + std::string(state) + "' to play");
        return;
    }
    begin(s, duration, normalised_time);
}

// Makes a state current. The old state fades out only when there is one and the duration is
// positive; otherwise the switch is immediate and any running fade is dropped.
void Animator::begin(int state, float duration, float normalised_time) {
    if (duration > 0.0f && current_.state >= 0) {
        if (fading_) {
            // A fade interrupted by another continues from the blended pose last written, frozen.
            // Taking the state being left as the source would make the object jump to that state's
            // full pose.
            snapshot_ = pose_;  // same size: no allocation
            from_snapshot_ = true;
        } else {
            // Outside a fade the old state is copied with its time and keeps playing while it
            // fades out.
            source_ = current_;
            from_snapshot_ = false;
        }
        fading_ = true;
        fade_elapsed_ = 0.0f;
        fade_duration_ = duration;
    } else {
        fading_ = false;
    }
    // A start of 0.25 on a 2 s clip begins at 0.5 s. Negative values begin at 0, and so does NaN,
    // because max returns its first argument when the comparison fails.
    double start = std::max(0.0f, normalised_time) * clip_length(state);
    current_ = {state, start, true};
    ++epoch_;
}

double Animator::rate(const AnimatorController& c, const Playing& p) const {
    const AnimatorState& s = c.states[static_cast<size_t>(p.state)];
    // The factors multiply: a state speed of 2, an animator speed of 0.5 and a parameter of 3 give
    // 3 clip seconds per second.
    double r = static_cast<double>(s.speed) * static_cast<double>(speed);
    if (s.speed_parameter_index >= 0)
        r *= static_cast<double>(values_[static_cast<size_t>(s.speed_parameter_index)].number);
    return std::isfinite(r) && r > 0.0 ? r : 0.0;  // a negative speed holds the pose
}

bool Animator::holds(const AnimatorController& c, const AnimatorTransition& t) const {
    // Tests the current state's time, for transitions from any state too. As that time does not
    // wrap, an exit time of 0.9 on a 2 s clip passes from 1.8 s on, in later cycles as well. Every
    // condition must then hold, and an empty list holds at once.
    if (t.has_exit_time && normalised_time() < t.exit_time) return false;
    for (const AnimatorCondition& k : t.conditions) {
        const Value& v = values_[static_cast<size_t>(k.parameter_index)];
        bool is_int =
            c.parameters[static_cast<size_t>(k.parameter_index)].type == ParameterType::Int;
        double x = is_int ? static_cast<double>(v.integer) : static_cast<double>(v.number);
        bool ok = false;
        switch (k.mode) {
            case ConditionMode::True:
                ok = v.flag;
                break;
            case ConditionMode::False:
                ok = !v.flag;
                break;
            case ConditionMode::Greater:
                ok = x > k.threshold;
                break;
            case ConditionMode::Less:
                ok = x < k.threshold;
                break;
            case ConditionMode::Equals:
                // Compares whole numbers, so the float threshold is rounded first: 2.6 counts as
                // 3.
                ok = v.integer == static_cast<int>(std::lround(k.threshold));
                break;
            case ConditionMode::NotEquals:
                ok = v.integer != static_cast<int>(std::lround(k.threshold));
                break;
        }
        if (!ok) return false;
    }
    return true;
}

// Takes the first transition that holds, in the order the controller lists them. Those from any
// state are tried first and can interrupt a fade; the state's own wait until the fade is over.
void Animator::check_transitions(AnimatorController& c) {
    const AnimatorTransition* taken = nullptr;
    for (int i : c.any_state_transitions()) {
        const AnimatorTransition& t = c.transitions[static_cast<size_t>(i)];
        // Without this, a bool condition that stays true would restart the state it leads to on
        // each frame.
        if (t.to_index == current_.state && !t.restarts) continue;
        if (holds(c, t)) {
            taken = &t;
            break;
        }
    }
    if (!taken && !fading_) {
        for (int i : c.transitions_from(current_.state)) {
            const AnimatorTransition& t = c.transitions[static_cast<size_t>(i)];
            if (holds(c, t)) {
                taken = &t;
                break;
            }
        }
    }
    // Returning here leaves triggers raised, so one set before its transition can hold waits for a
    // later frame.
    if (!taken) return;
    // The triggers it tested are used up.
    for (const AnimatorCondition& k : taken->conditions)
        if (c.parameters[static_cast<size_t>(k.parameter_index)].type == ParameterType::Trigger)
            values_[static_cast<size_t>(k.parameter_index)].flag = false;
    begin(taken->to_index, taken->duration, 0.0f);
}

// ---- stepping ------------------------------------------------------------------------------

void Animator::on_frame() {
    advance(Time::delta_time());
}

void Animator::advance(float dt) {
    AnimatorController* c = bound_controller();
    if (!c || current_.state < 0) return;
    // The current state and a source that is still playing are the ones sampled this frame. A
    // frozen source needs no clip, so edits to its clip do not matter.
    if (clip_edited(current_) || (fading_ && !from_snapshot_ && clip_edited(source_))) bind();
    // Tested again because a bind goes back to the entry state, which may be missing.
    if (current_.state < 0) return;
    // Comes before time moves, so exit times see where the last frame ended, and a state entered
    // here already advances by this frame's dt.
    check_transitions(*c);

    if (fading_) {
        if (!from_snapshot_) source_.time += static_cast<double>(dt) * rate(*c, source_);
        // The fade runs on plain dt; neither the animator's speed nor the state's speed changes
        // its length.
        fade_elapsed_ += dt;
    }
    double t0 = current_.time;
    double t1 = t0 + static_cast<double>(dt) * rate(*c, current_);
    // With no dt or a rate of 0 the state stays fresh, so an event at its starting time is not
    // lost but fires on the first real step.
    if (t1 > t0) {
        bool closed = current_.fresh;
        current_.fresh = false;
        // Stored before the events fire, so a handler reads the new time, and a state started by a
        // handler is not overwritten afterwards.
        current_.time = t1;
        fire_events(t0, t1, closed);
        // A handler may have ended this animator, in which case its pose must not be written.
        if (!is_live()) return;
    }
    // Dropped before the pose is written, so the last frame of a fade shows the new state alone
    // and skips sampling the source.
    if (fading_ && fade_elapsed_ >= fade_duration_) fading_ = false;
    write_pose();
}

void Animator::fire_events(double t0, double t1, bool closed) {
    const AnimationClip* clip = states_[static_cast<size_t>(current_.state)].clip.get();
    if (!clip || clip->events.empty()) return;
    // Compared after each handler: play, cross_fade, restart and bind all raise the counter, and
    // events left over from the old state must then not fire.
    const std::uint32_t epoch = epoch_;
    // Inside (t0, t1], or [t0, t1] for a state's first step. False once an event has
    // stopped this state or this animator.
    auto crossed = [&](double at) { return closed ? at >= t0 : at > t0; };
    auto fire = [&](size_t i) {
        call_event(*clip, clip->events[i]);
        return epoch_ == epoch && is_live();
    };
    if (!clip->loop) {
        for (size_t i = 0; i < clip->events.size(); ++i) {
            double at = clip->events[i].time;
            // The events are in time order, so the rest lie later still. Time runs on past the end
            // of a clip that does not loop, so its events are not crossed twice.
            if (at > t1) break;
            if (crossed(at) && !fire(i)) return;
        }
        return;
    }
    const double length = clip->length;
    // Cycles are numbered from the start of the state. On a 1 s clip with an event at 0.5, a step
    // from 0.4 to 1.6 covers cycles 0 and 1 and fires at 0.5 and 1.5.
    double first = std::floor(t0 / length);
    const double last = std::floor(t1 / length);
    if (last - first > kMaxCyclesPerStep) {
        if (first_time("cycles:" + clip->name()))
            log_warning(who() + "clip '" + clip->name() + "' ran " + seconds(last - first) +
                        " cycles in one frame; only the events of the last " +
                        seconds(kMaxCyclesPerStep) + " fire");
        first = last - kMaxCyclesPerStep;
    }
    for (double k = first; k <= last; k += 1.0) {
        const double base = k * length;
        for (size_t i = 0; i < clip->events.size(); ++i) {
            double at = base + clip->events[i].time;
            // Leaves both loops: with times sorted and within the clip, no later event or cycle
            // can come before this one.
            if (at > t1) return;
            if (crossed(at) && !fire(i)) return;
        }
    }
}

void Animator::call_event(const AnimationClip& clip, const ClipEvent& e) {
    Component* target = nullptr;
    const MethodInfo* method = nullptr;
    for (const auto& comp : object().components()) {
        if (comp->destroyed()) continue;
        // The first live component whose class lists the method wins, in component order; others
        // with the same method are not called.
        if ((method = comp->type().find_method(e.method))) {
            target = comp.get();
            break;
        }
    }
    if (!target) {
        if (first_time("method:" + e.method))
            log_warning(who() + "no component has a method '" + e.method + "' (event at " +
                        seconds(e.time) + " s of clip '" + clip.name() + "')");
        return;
    }
    MethodArg argument;
    // Converts the authored value to the type the method takes, so an argument written as 3 can
    // serve a float parameter. If that fails the method is not called at all.
    if (!coerce_argument(e.argument.value, method->argument, argument)) {
        if (first_time("argument:" + e.method))
            log_warning(who() + "'" + e.method + "' takes " + to_string(method->argument) +
                        ", which the event at " + seconds(e.time) + " s of clip '" + clip.name() +
                        "' does not give; not called");
        return;
    }
    call_method(*target, e.method, argument);
}

// ---- pose ----------------------------------------------------------------------------------

void Animator::sample(const BoundState& s, double time, std::vector<Pose>& out) {
    for (size_t i = 0; i < targets_.size(); ++i) {
        const Target& t = targets_[i];
        auto& v = channels_[i];
        // Each channel starts from its base value, so one this state does not drive returns to
        // rest instead of keeping what the last state left.
        v = {t.base_position.x, t.base_position.y, t.base_position.z,
             t.base_euler.x,    t.base_euler.y,    t.base_euler.z,
             t.base_scale.x,    t.base_scale.y,    t.base_scale.z};
        rotated_[i] = 0;
    }
    if (const AnimationClip* clip = s.clip.get()) {
        float at = clip->sample_time(time);
        for (const Channel& ch : s.channels) {
            if (ch.curve >= clip->curves.size()) continue;  // edited since the bind
            channels_[ch.target][ch.channel] = clip->curves[ch.curve].curve.evaluate(at);
            // Channels 3 to 5 are the Euler angles. If only rotation.y is driven, x and z come
            // from the base angles when the quaternion is built.
            if (ch.channel >= 3 && ch.channel < 6) rotated_[ch.target] = 1;
        }
    }
    for (size_t i = 0; i < targets_.size(); ++i) {
        const auto& v = channels_[i];
        out[i].position = {v[0], v[1], v[2]};
        // With no rotation curve the stored quaternion is used directly, which avoids the cost and
        // rounding of a trip through Euler angles.
        out[i].rotation = rotated_[i] ? rotation_of(v[3], v[4], v[5]) : targets_[i].base_rotation;
        out[i].scale = {v[6], v[7], v[8]};
    }
}

void Animator::write_pose() {
    // The result is blended in place below, so pose_ ends up holding what was written to the
    // object; begin copies it when a fade is interrupted.
    sample(states_[static_cast<size_t>(current_.state)], current_.time, pose_);
    if (fading_) {
        if (!from_snapshot_)
            sample(states_[static_cast<size_t>(source_.state)], source_.time, blend_);
        const std::vector<Pose>& from = from_snapshot_ ? snapshot_ : blend_;
        // The weight of the new state: 0.1 s into a fade of 0.4 s gives 0.25, a quarter new and
        // three quarters old.
        float w = fade_duration_ > 0.0f ? clamp01(fade_elapsed_ / fade_duration_) : 1.0f;
        for (size_t i = 0; i < targets_.size(); ++i) {
            pose_[i].position = lerp(from[i].position, pose_[i].position, w);
            pose_[i].rotation = slerp(from[i].rotation, pose_[i].rotation, w);
            pose_[i].scale = lerp(from[i].scale, pose_[i].scale, w);
        }
    }
    for (size_t i = 0; i < targets_.size(); ++i) {
        const Target& t = targets_[i];
        Object* o = t.object.get();
        // Groups that no curve drives are not written, so other code can move them freely. A
        // target whose object is gone is skipped but keeps its place, since the channels refer to
        // targets by index.
        if (!o || !t.groups) continue;
        Transform& tr = o->transform();
        if (t.groups & kPosition) tr.set_local_position(pose_[i].position);
        if (t.groups & kRotation) tr.set_local_rotation(pose_[i].rotation);
        if (t.groups & kScale) tr.set_local_scale(pose_[i].scale);
    }
}

}  // namespace rt

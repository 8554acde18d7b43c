/*
 * Builds an animator controller's parameters, states and transitions, from reflected fields or
 * through the add functions, and turns their names into indices. Names are what is authored;
 * prepare() looks each one up, logs what does not fit and sorts the usable transitions into one
 * any-state list and one list per state. Those lists and the stored indices describe the vectors
 * as they were at the last prepare(), so it has to run again after an edit. Adding an element
 * clears the prepared flag, and each prepare() raises the revision by which users can tell that
 * something changed.
 */
#include "platform/animation/AnimatorController.h"

#include <utility>

#include "platform/base/Log.h"

namespace rt {

void AnimatorParameter::Reflect(Fields<AnimatorParameter>& f) {
    f.field("m_Name", &AnimatorParameter::name);
    f.field("m_Type", &AnimatorParameter::type);
    f.field("m_DefaultFloat", &AnimatorParameter::default_float);
    f.field("m_DefaultInt", &AnimatorParameter::default_int);
    f.field("m_DefaultBool", &AnimatorParameter::default_bool);
}

// The resolved parameter_index is left out of the fields because prepare() derives it from the
// name; the run-time indices of states and transitions are left out likewise.
void AnimatorCondition::Reflect(Fields<AnimatorCondition>& f) {
    f.field("m_Parameter", &AnimatorCondition::parameter);
    f.field("m_Mode", &AnimatorCondition::mode);
    f.field("m_Threshold", &AnimatorCondition::threshold);
}

void AnimatorState::Reflect(Fields<AnimatorState>& f) {
    f.field("m_Name", &AnimatorState::name);
    f.field("m_Clip", &AnimatorState::clip);
    f.field("m_Speed", &AnimatorState::speed);
    f.field("m_SpeedParameter", &AnimatorState::speed_parameter);
}

void AnimatorTransition::Reflect(Fields<AnimatorTransition>& f) {
    f.field("m_From", &AnimatorTransition::from);
    f.field("m_To", &AnimatorTransition::to);
    f.field("m_Conditions", &AnimatorTransition::conditions);
    f.field("m_HasExitTime", &AnimatorTransition::has_exit_time);
    f.field("m_ExitTime", &AnimatorTransition::exit_time);
    f.field("m_Duration", &AnimatorTransition::duration);
    f.field("m_Restarts", &AnimatorTransition::restarts);
}

void AnimatorController::Reflect(Fields<AnimatorController>& f) {
    f.field("m_Parameters", &AnimatorController::parameters);
    f.field("m_States", &AnimatorController::states);
    f.field("m_Transitions", &AnimatorController::transitions);
    f.field("m_EntryState", &AnimatorController::entry_state);
}

AnimatorTransition& AnimatorTransition::when(std::string parameter, ConditionMode mode,
                                             float threshold) {
    // The new condition keeps parameter_index at -1 until prepare() resolves the name. Returning
    // the transition lets several calls be chained, and their conditions must all hold.
    conditions.push_back({std::move(parameter), mode, threshold});
    return *this;
}

// The returned reference is for filling in the defaults, and points into the vector: the next
// add_parameter() may reallocate it, so finish with one element before adding another. The same
// goes for add_state() and add_transition().
AnimatorParameter& AnimatorController::add_parameter(std::string name, ParameterType type) {
    prepared_ = false;
    parameters.push_back({std::move(name), type});
    return parameters.back();
}

AnimatorState& AnimatorController::add_state(std::string name, AnimationClip* clip) {
    prepared_ = false;
    AnimatorState s;
    s.name = std::move(name);
    s.clip.reset(clip);
    states.push_back(std::move(s));
    return states.back();
}

AnimatorTransition& AnimatorController::add_transition(std::string from, std::string to) {
    prepared_ = false;
    AnimatorTransition t;
    t.from = std::move(from);
    t.to = std::move(to);
    transitions.push_back(std::move(t));
    return transitions.back();
}

// The first match wins, which is how prepare() spots duplicates: with "Run" at 0 and 2, looking up
// the name of entry 2 gives 0, not 2.
int AnimatorController::find_state(std::string_view name) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == name) return static_cast<int>(i);
    return -1;
}

int AnimatorController::find_parameter(std::string_view name) const {
    for (size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == name) return static_cast<int>(i);
    return -1;
}

const std::vector<int>& AnimatorController::transitions_from(int state) const {
    // A shared empty list lets callers pass -1 for no state and still get a reference that stays
    // valid.
    static const std::vector<int> none;
    // The bound is the table built by prepare(), not the states vector, so a state added since
    // then has no transitions yet.
    if (state < 0 || state >= static_cast<int>(from_state_.size())) return none;
    return from_state_[static_cast<size_t>(state)];
}

namespace {

bool mode_fits(ParameterType type, ConditionMode mode) {
    switch (type) {
        case ParameterType::Float:
            return mode == ConditionMode::Greater || mode == ConditionMode::Less;
        case ParameterType::Int:
            return mode == ConditionMode::Greater || mode == ConditionMode::Less ||
                   mode == ConditionMode::Equals || mode == ConditionMode::NotEquals;
        case ParameterType::Bool:
            return mode == ConditionMode::True || mode == ConditionMode::False;
        case ParameterType::Trigger:
            return mode == ConditionMode::True;
    }
    // Reached only by a type value outside the enum, which then fits no mode.
    return false;
}

}  // namespace

// Goes on after a problem so that one run logs everything wrong with the transition; any single
// problem makes it return false.
bool AnimatorController::check_transition(AnimatorTransition& t, int index) {
    const std::string who = "[Animation] controller '" + name() + "': transition " +
                            std::to_string(index) + " ('" + t.from + "' to '" + t.to + "') ";
    bool ok = true;
    if (t.from != AnimatorTransition::kAnyState && find_state(t.from) < 0) {
        log_error(who + "starts from no state of this controller");
        ok = false;
    }
    t.to_index = find_state(t.to);
    if (t.to_index < 0) {
        log_error(who + "leads to no state of this controller");
        ok = false;
    }
    for (AnimatorCondition& c : t.conditions) {
        c.parameter_index = find_parameter(c.parameter);
        if (c.parameter_index < 0) {
            log_error(who + "tests the unknown parameter '" + c.parameter + "'");
            ok = false;
            // Without this, the index of -1 would be used to read the parameter's type below.
            continue;
        }
        ParameterType type = parameters[static_cast<size_t>(c.parameter_index)].type;
        if (!mode_fits(type, c.mode)) {
            log_error(who + "tests the " + enum_name(type) + " parameter '" + c.parameter +
                      "' with '" + enum_name(c.mode) + "'");
            ok = false;
        }
    }
    // An empty condition list has nothing that could fail, so an exit time is the only thing left
    // to hold such a transition back.
    if (t.conditions.empty() && !t.has_exit_time) {
        log_error(who + "has neither conditions nor an exit time");
        ok = false;
    }
    if (!ok) log_error(who + "is left out");
    return ok;
}

void AnimatorController::prepare() {
    const std::string who = "[Animation] controller '" + name() + "': ";
    for (size_t i = 0; i < parameters.size(); ++i) {
        if (parameters[i].name.empty())
            log_error(who + "parameter " + std::to_string(i) + " has no name");
        else if (find_parameter(parameters[i].name) != static_cast<int>(i))
            log_error(who + "a second parameter named '" + parameters[i].name +
                      "' is never reached");
    }
    for (size_t i = 0; i < states.size(); ++i) {
        AnimatorState& s = states[i];
        if (find_state(s.name) != static_cast<int>(i))
            log_error(who + "a second state named '" + s.name + "' is never reached");
        // Cleared first so that an index from an earlier prepare() does not outlive a changed or
        // removed parameter name.
        s.speed_parameter_index = -1;
        if (s.speed_parameter.empty()) continue;
        int p = find_parameter(s.speed_parameter);
        if (p < 0 || parameters[static_cast<size_t>(p)].type != ParameterType::Float) {
            log_error(who + "state '" + s.name + "' takes its speed from '" + s.speed_parameter +
                      "', which is no float parameter; it plays at its own speed");
            continue;
        }
        s.speed_parameter_index = p;
    }

    // The first state is the default, and -1 stands for a controller without states; a named entry
    // state replaces it only when found.
    entry_index_ = states.empty() ? -1 : 0;
    if (!entry_state.empty()) {
        int e = find_state(entry_state);
        if (e >= 0)
            entry_index_ = e;
        else
            log_error(who + "the entry state '" + entry_state +
                      "' is none of its states; the first state is used");
    }
    if (states.empty()) log_warning(who + "has no states");

    any_state_.clear();
    // One empty list per state, in the same order as states, so a state's index is also its index
    // here.
    from_state_.assign(states.size(), {});
    for (size_t i = 0; i < transitions.size(); ++i) {
        AnimatorTransition& t = transitions[i];
        // Passing the check guarantees that a source other than "*" is found, so the lookup below
        // cannot give -1. Indices are appended in list order, which keeps the authored priority
        // within each list: for A to B, * to C, A to C, the any-state list holds 1 and the list of
        // A holds 0 and 2.
        if (!check_transition(t, static_cast<int>(i))) continue;
        if (t.from == AnimatorTransition::kAnyState)
            any_state_.push_back(static_cast<int>(i));
        else
            from_state_[static_cast<size_t>(find_state(t.from))].push_back(static_cast<int>(i));
    }
    prepared_ = true;
    // Raised even when problems were logged or nothing differs, so every call counts as an edit.
    ++revision_;
}

}  // namespace rt

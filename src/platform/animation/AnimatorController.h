#pragma once
// An animator controller: a data asset (type "AnimatorController") with parameters, states
// that play clips, and transitions between them. Animators share one controller; each keeps
// its own parameter values and playing state.
//
//     { "type": "AnimatorController", "fields": {
//         "m_Parameters": [ { "m_Name": "State", "m_Type": "int" },
//                           { "m_Name": "FireRate", "m_Type": "float", "m_DefaultFloat": 1 },
//                           { "m_Name": "Jump", "m_Type": "trigger" } ],
//         "m_States": [ { "m_Name": "Fire", "m_Clip": "GunFire", "m_SpeedParameter": "FireRate" },
//                       { "m_Name": "Death", "m_Clip": "EnemyDeath" } ],
//         "m_EntryState": "Fire",
//         "m_Transitions": [
//             { "m_From": "*", "m_To": "Death", "m_Duration": 0.15,
//               "m_Conditions": [ { "m_Parameter": "State", "m_Mode": "equals",
//                                   "m_Threshold": 2 } ] },
//             { "m_From": "Death", "m_To": "Fire", "m_HasExitTime": true, "m_ExitTime": 1 } ] } }
//
// Clips are named assets; keep a controller and its clips under the resources folder so
// they load together. "*" as a transition's source means any state.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/AnimationClip.h"
#include "platform/animation/NamedEnum.h"
#include "platform/assets/DataAsset.h"
#include "platform/base/Ref.h"
#include "platform/reflect/Fields.h"

namespace rt {

enum class ParameterType : std::uint8_t { Float, Int, Bool, Trigger };
template <>
struct EnumNames<ParameterType> {
    static constexpr std::array<std::string_view, 4> names = {"float", "int", "bool", "trigger"};
};
template <>
struct Codec<ParameterType> : NamedEnumCodec<ParameterType> {};

// Float parameters take greater and less; ints all four comparisons; a bool true or false;
// a trigger true (it is set).
enum class ConditionMode : std::uint8_t { True, False, Greater, Less, Equals, NotEquals };
template <>
struct EnumNames<ConditionMode> {
    static constexpr std::array<std::string_view, 6> names = {"true", "false",  "greater",
                                                              "less", "equals", "notEquals"};
};
template <>
struct Codec<ConditionMode> : NamedEnumCodec<ConditionMode> {};

struct AnimatorParameter {
    std::string name;                           // m_Name
    ParameterType type = ParameterType::Float;  // m_Type
    float default_float = 0.0f;                 // m_DefaultFloat
    int default_int = 0;                        // m_DefaultInt
    bool default_bool = false;                  // m_DefaultBool

    static void Reflect(Fields<AnimatorParameter>& f);
};

struct AnimatorCondition {
    std::string parameter;                     // m_Parameter
    ConditionMode mode = ConditionMode::True;  // m_Mode
    float threshold = 0.0f;                    // m_Threshold; an int parameter compares whole

    int parameter_index = -1;  // run time, set by prepare()

    static void Reflect(Fields<AnimatorCondition>& f);
};

struct AnimatorState {
    std::string name;             // m_Name
    Ref<AnimationClip> clip;      // m_Clip; none holds the pose the object had
    float speed = 1.0f;           // m_Speed
    std::string speed_parameter;  // m_SpeedParameter: a float parameter that multiplies speed

    int speed_parameter_index = -1;  // run time, set by prepare()

    static void Reflect(Fields<AnimatorState>& f);
};

struct AnimatorTransition {
    static constexpr std::string_view kAnyState = "*";

    std::string from;                           // m_From: a state's name, or "*" for any state
    std::string to;                             // m_To
    std::vector<AnimatorCondition> conditions;  // m_Conditions, all must hold
    bool has_exit_time = false;                 // m_HasExitTime
    float exit_time = 1.0f;  // m_ExitTime: normalised time of the source state (loops count)
    float duration = 0.0f;   // m_Duration: cross-fade seconds; 0 cuts
    // m_Restarts: an any-state transition that may restart the state it leads to, while its
    // conditions hold; otherwise it is skipped from that state.
    bool restarts = false;

    int to_index = -1;  // run time, set by prepare()

    AnimatorTransition& when(std::string parameter, ConditionMode mode, float threshold = 0.0f);
    static void Reflect(Fields<AnimatorTransition>& f);
};

class AnimatorController : public DataAsset {
public:
    std::vector<AnimatorParameter> parameters;    // m_Parameters
    std::vector<AnimatorState> states;            // m_States
    std::vector<AnimatorTransition> transitions;  // m_Transitions, checked in list order
    std::string entry_state;                      // m_EntryState; empty: the first state

    AnimatorParameter& add_parameter(std::string name, ParameterType type);
    AnimatorState& add_state(std::string name, AnimationClip* clip);
    AnimatorTransition& add_transition(std::string from, std::string to);

    // Resolves names to indices and checks what was authored, logging each problem with the
    // controller's name: a transition whose states, parameters or condition modes do not fit,
    // or that has neither conditions nor an exit time, is left out; an unknown speed parameter
    // is ignored; an unknown entry state falls back to the first state. Loading runs it; code
    // that builds or edits a controller calls it afterwards. Animators take an edit (prepared
    // again, or not yet) by binding again: parameters back to their defaults, the entry state.
    void prepare();
    bool prepared() const { return prepared_; }
    // Counts the prepare() calls, so animators notice edits.
    std::uint32_t revision() const { return revision_; }
    void on_loaded() override { prepare(); }

    int find_state(std::string_view name) const;
    int find_parameter(std::string_view name) const;
    int entry_index() const { return entry_index_; }
    // Transitions checked from any state, then those from one state, by index in transitions.
    const std::vector<int>& any_state_transitions() const { return any_state_; }
    const std::vector<int>& transitions_from(int state) const;

    static void Reflect(Fields<AnimatorController>& f);

private:
    bool check_transition(AnimatorTransition& t, int index);

    bool prepared_ = false;
    std::uint32_t revision_ = 0;
    int entry_index_ = -1;
    std::vector<int> any_state_;
    std::vector<std::vector<int>> from_state_;
};

}  // namespace rt

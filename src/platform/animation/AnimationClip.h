#pragma once
// An animation clip: a data asset ("<Name>.asset.json", type "AnimationClip") with a length,
// a loop flag, curves that drive the local transforms of the animated object or of objects
// under it, and events that call a method by name at times of the clip.
//
//     { "type": "AnimationClip", "fields": {
//         "m_Length": 1.0, "m_Loop": true,
//         "m_Curves": [ { "m_Path": "Body", "m_Property": "position.y",
//                         "m_Curve": {"keys": [{"time": 0, "value": 0}, …]} } ],
//         "m_Events": [ { "m_Time": 0.5, "m_Method": "Shoot" },
//                       { "m_Time": 0.9, "m_Method": "Note", "m_Argument": "reload" } ] } }
//
// A path is a list of child names separated by "/", each looked up among the direct children
// of the previous one; an empty path is the animated object itself. Curves are cubic Hermite
// (rt::Curve) in the clip's seconds. Events call the first component of the animated object
// whose class lists the method (Reflect's f.method), as bindings do.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/NamedEnum.h"
#include "platform/assets/DataAsset.h"
#include "platform/base/Curve.h"
#include "platform/reflect/Fields.h"

namespace rt {

// What one curve drives: a channel of the local position, the local rotation as Euler
// angles in degrees, or the local scale. None is a curve that names nothing it knows.
enum class AnimatedProperty : std::uint8_t {
    PositionX,
    PositionY,
    PositionZ,
    RotationX,
    RotationY,
    RotationZ,
    ScaleX,
    ScaleY,
    ScaleZ,
    None
};
inline constexpr int kAnimatedChannels = 9;

template <>
struct EnumNames<AnimatedProperty> {
    static constexpr std::array<std::string_view, 9> names = {
        "position.x", "position.y", "position.z", "rotation.x", "rotation.y",
        "rotation.z", "scale.x",    "scale.y",    "scale.z"};
};
template <>
struct Codec<AnimatedProperty> : NamedEnumCodec<AnimatedProperty> {};

struct ClipCurve {
    std::string path;                                    // m_Path
    AnimatedProperty property = AnimatedProperty::None;  // m_Property
    Curve curve;                                         // m_Curve

    static void Reflect(Fields<ClipCurve>& f);
};

// An event's authored argument: none, or a bool, int, float, string, 2D or 3D vector.
struct EventArgument {
    MethodArg value;
    bool operator==(const EventArgument&) const = default;
};
template <>
struct Codec<EventArgument> : PlainCopy<EventArgument> {
    static void read(EventArgument& v, const Json& j, ReadContext& c, std::string_view f);
    static void write(const EventArgument& v, Json& out, WriteContext*);
};

struct ClipEvent {
    float time = 0.0f;       // m_Time, seconds into the clip
    std::string method;      // m_Method
    EventArgument argument;  // m_Argument

    static void Reflect(Fields<ClipEvent>& f);
};

class AnimationClip : public DataAsset {
public:
    float length = 1.0f;  // m_Length, seconds
    bool loop = true;     // m_Loop
    std::vector<ClipCurve> curves;
    std::vector<ClipEvent> events;

    // Shortest length a clip may have; shorter ones are raised to it (and logged).
    static constexpr float kMinLength = 0.001f;

    ClipCurve& add_curve(std::string path, AnimatedProperty property, Curve curve);
    ClipEvent& add_event(float time, std::string method, MethodArg argument = {});

    // Checks what was authored and puts the events in time order (ties keep their order):
    // curves without a property or keys are dropped, event times outside the clip are
    // clamped into it, events without a method are dropped; each is logged with the clip's
    // name. Loading runs it; code that builds or edits a clip calls it afterwards. An animator
    // playing the clip takes an edit (prepared again, or not yet) by binding again, which starts
    // its entry state over.
    void prepare();
    bool prepared() const { return prepared_; }
    // Counts the prepare() calls, so animators notice edits.
    std::uint32_t revision() const { return revision_; }
    void on_loaded() override { prepare(); }

    // The time a curve is read at, for a state that has played `time` seconds of this clip.
    float sample_time(double time) const;

    static void Reflect(Fields<AnimationClip>& f);

private:
    bool prepared_ = false;
    std::uint32_t revision_ = 0;
};

}  // namespace rt

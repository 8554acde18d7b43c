/*
 * Maps clips to and from their JSON fields, checks and orders what was authored, and turns a
 * state's running time into a time on the curves. Reading fills the public fields, then on_loaded
 * runs prepare, which drops or repairs bad entries, sorts the events and raises the revision. Code
 * that edits a clip clears the prepared flag and must call prepare again; animators compare the
 * flag and the revision with what they bound. Sampling relies on the minimum length that prepare
 * enforces.
 */
#include "platform/animation/AnimationClip.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/base/Log.h"
#include "platform/text/NumberFormat.h"
#include "platform/reflect/Json.h"

namespace rt {

void ClipCurve::Reflect(Fields<ClipCurve>& f) {
    f.field("m_Path", &ClipCurve::path);
    f.field("m_Property", &ClipCurve::property);
    f.field("m_Curve", &ClipCurve::curve);
}

void ClipEvent::Reflect(Fields<ClipEvent>& f) {
    f.field("m_Time", &ClipEvent::time);
    f.field("m_Method", &ClipEvent::method);
    f.field("m_Argument", &ClipEvent::argument);
}

void AnimationClip::Reflect(Fields<AnimationClip>& f) {
    f.field("m_Length", &AnimationClip::length);
    f.field("m_Loop", &AnimationClip::loop);
    f.field("m_Curves", &AnimationClip::curves);
    f.field("m_Events", &AnimationClip::events);
}

// Written as bindings write their arguments: numbers without a fraction are integers and
// become floats when the method takes one.
void Codec<EventArgument>::read(EventArgument& v, const Json& j, ReadContext& c,
                                std::string_view f) {
    if (j.is_null()) {
        v.value = std::monostate{};
    } else if (j.is_boolean()) {
        // The integer test must come before the general number test, which integers also pass. So
        // 3 is stored as an int and 3.5 as a float, while 3000000000 does not fit an int and falls
        // through to float.
        v.value = j.get<bool>();
    } else if (j.is_number_integer() && std::in_range<int>(j.get<std::int64_t>())) {
        v.value = static_cast<int>(j.get<std::int64_t>());
    } else if (j.is_number()) {
        v.value = j.get<float>();
    } else if (j.is_string()) {
        v.value = j.get<std::string>();
    } else if (j.is_array() && (j.size() == 2 || j.size() == 3) &&
               std::all_of(j.begin(), j.end(), [](const Json& e) { return e.is_number(); })) {
        if (j.size() == 2)
            v.value = Vec2{j[0].get<float>(), j[1].get<float>()};
        else
            v.value = Vec3{j[0].get<float>(), j[1].get<float>(), j[2].get<float>()};
    } else {
        // The value is left as it was; only the mismatch is reported.
        codec_detail::mismatch(c, f, "a bool, number, string, or a list of 2 or 3 numbers");
    }
}

// Each kind is written in the form read accepts, with an absent argument as null. A type added to
// MethodArg needs an overload here and a branch in read.
void Codec<EventArgument>::write(const EventArgument& v, Json& out, WriteContext*) {
    struct Writer {
        Json operator()(std::monostate) const { return Json(nullptr); }
        Json operator()(bool b) const { return Json(b); }
        Json operator()(int i) const { return Json(i); }
        Json operator()(float x) const { return json_float(x); }
        Json operator()(const std::string& s) const { return Json(s); }
        Json operator()(Vec2 a) const { return Json::array({json_float(a.x), json_float(a.y)}); }
        Json operator()(Vec3 a) const {
            return Json::array({json_float(a.x), json_float(a.y), json_float(a.z)});
        }
    };
    out = std::visit(Writer{}, v.value);
}

ClipCurve& AnimationClip::add_curve(std::string path, AnimatedProperty property, Curve curve) {
    // The revision stays put until prepare runs; the cleared flag alone tells an animator about
    // the edit meanwhile. The returned reference lasts only until the list next grows.
    prepared_ = false;
    curves.push_back({std::move(path), property, std::move(curve)});
    return curves.back();
}

ClipEvent& AnimationClip::add_event(float time, std::string method, MethodArg argument) {
    prepared_ = false;
    events.push_back({time, std::move(method), {std::move(argument)}});
    return events.back();
}

void AnimationClip::prepare() {
    const std::string who = "[Animation] clip '" + name() + "': ";
    // Negated so that a NaN length, which fails every comparison, is caught too. This comes first
    // because the event times below are clamped against the length.
    if (!(length >= kMinLength)) {
        log_error(who + "length " + format_float(length) + " is too short; it plays as " +
                  format_float(kMinLength) + " s");
        length = kMinLength;
    }
    std::erase_if(curves, [&](const ClipCurve& c) {
        if (c.property == AnimatedProperty::None) {
            log_error(who + "a curve on '" + c.path + "' names no property; it is left out");
            return true;
        }
        if (c.curve.keys().empty()) {
            log_error(who + "the " + enum_name(c.property) + " curve on '" + c.path +
                      "' has no keys; it is left out");
            return true;
        }
        return false;
    });
    std::erase_if(events, [&](const ClipEvent& e) {
        if (!e.method.empty()) return false;
        log_error(who + "an event at " + format_float(e.time) + " s names no method; left out");
        return true;
    });
    for (ClipEvent& e : events) {
        if (e.time >= 0.0f && e.time <= length) continue;
        // NaN is handled apart because clamp would pass it through, and the sort below needs times
        // that compare consistently. With a length of 1, an event at 1.4 moves to 1 and one at
        // -0.2 moves to 0.
        float clamped = std::isnan(e.time) ? 0.0f : std::clamp(e.time, 0.0f, length);
        log_warning(who + "event '" + e.method + "' at " + format_float(e.time) +
                    " s lies outside the clip; it fires at " + format_float(clamped) + " s");
        e.time = clamped;
    }
    // Animators stop scanning at the first event past their step, so they depend on this order.
    std::stable_sort(events.begin(), events.end(),
                     [](const ClipEvent& a, const ClipEvent& b) { return a.time < b.time; });
    prepared_ = true;
    ++revision_;
}

// A looping clip of 1 s read at 2.25 s gives 0.25, and at exactly 1 s gives 0, the start of the
// next cycle. Without looping, times past the end stay at the length. The running time is a double
// so that long play keeps its precision until the wrap.
float AnimationClip::sample_time(double time) const {
    if (time <= 0.0) return 0.0f;
    if (!loop) return static_cast<float>(std::min(time, static_cast<double>(length)));
    double t = std::fmod(time, static_cast<double>(length));
    return static_cast<float>(t);
}

}  // namespace rt

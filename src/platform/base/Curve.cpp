/*
 * Evaluates keyframed values and colours at a given time. Both kinds hold the end keys' values
 * outside their range and blend the two neighbouring keys inside it: a curve with a cubic shaped
 * by tangents, a gradient with a straight mix. The lookups rely on keys ascending by time, which
 * the curve's constructor and add_key() keep up, while a gradient uses its keys in the order
 * given.
 */
#include "platform/base/Curve.h"

#include <algorithm>
#include <cmath>

namespace rt {

Curve::Curve(std::vector<Keyframe> keys) : keys_(std::move(keys)) {
    std::stable_sort(keys_.begin(), keys_.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

Curve Curve::linear(float t0, float v0, float t1, float v1) {
    // Keys at equal times get a flat slope instead of a division by zero.
    float slope = (t1 != t0) ? (v1 - v0) / (t1 - t0) : 0.0f;
    return Curve({{t0, v0, slope, slope}, {t1, v1, slope, slope}});
}

float Curve::evaluate(float time) const {
    if (keys_.empty()) return 0.0f;
    // NaN fails every comparison, so the search below would step past the last key.
    if (std::isnan(time) || time <= keys_.front().time) return keys_.front().value;
    if (time >= keys_.back().time) return keys_.back().value;
    // Time lies strictly between the first and last key here, so hi is neither begin() nor end()
    // and hi - 1 is valid.
    auto hi = std::upper_bound(keys_.begin(), keys_.end(), time,
                               [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& b = *hi;
    const Keyframe& a = *(hi - 1);
    float dt = b.time - a.time;
    if (dt <= 0.0f) return b.value;
    float t = (time - a.time) / dt;
    float t2 = t * t;
    float t3 = t2 * t;
    float h00 = 2 * t3 - 3 * t2 + 1;
    float h10 = t3 - 2 * t2 + t;
    float h01 = -2 * t3 + 3 * t2;
    float h11 = t3 - t2;
    // Tangents are slopes per unit of time, hence the dt factor. For linear(0, 0, 2, 4) at time 1,
    // t is 0.5 and the terms are 0 + 0.5 + 2 - 0.5 = 2.
    return h00 * a.value + h10 * dt * a.out_tangent + h01 * b.value + h11 * dt * b.in_tangent;
}

bool Curve::add_key(Keyframe key) {
    auto it = std::lower_bound(keys_.begin(), keys_.end(), key.time,
                               [](const Keyframe& k, float t) { return k.time < t; });
    if (it != keys_.end() && it->time == key.time) return false;
    keys_.insert(it, key);
    return true;
}

Color Gradient::evaluate(float time) const {
    if (keys_.empty()) return Color::white();
    if (time <= keys_.front().time) return keys_.front().color;
    if (time >= keys_.back().time) return keys_.back().color;
    for (size_t i = 1; i < keys_.size(); ++i) {
        if (time <= keys_[i].time) {
            const GradientKey& a = keys_[i - 1];
            const GradientKey& b = keys_[i];
            float span = b.time - a.time;
            float t = span > 0.0f ? (time - a.time) / span : 1.0f;
            return lerp(a.color, b.color, t);
        }
    }
    return keys_.back().color;
}

}  // namespace rt

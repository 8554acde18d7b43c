#pragma once
// Keyframed curves and colour gradients authored in content files.

#include <vector>

#include "platform/base/Math.h"

namespace rt {

struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float in_tangent = 0.0f;
    float out_tangent = 0.0f;
};

class Curve {
public:
    Curve() = default;
    explicit Curve(std::vector<Keyframe> keys);
    static Curve linear(float t0, float v0, float t1, float v1);

    // Cubic Hermite between neighbouring keys; clamped outside the key range.
    float evaluate(float time) const;
    // Inserts in time order; a key at a time already present is refused (returns false).
    bool add_key(Keyframe key);
    const std::vector<Keyframe>& keys() const { return keys_; }
    std::vector<Keyframe>& keys() { return keys_; }
    bool operator==(const Curve&) const = default;

private:
    std::vector<Keyframe> keys_;
};

struct GradientKey {
    float time = 0.0f;
    Color color;
};

class Gradient {
public:
    Gradient() = default;
    explicit Gradient(std::vector<GradientKey> keys) : keys_(std::move(keys)) {}
    Color evaluate(float time) const;
    const std::vector<GradientKey>& keys() const { return keys_; }
    std::vector<GradientKey>& keys() { return keys_; }
    bool operator==(const Gradient&) const = default;

private:
    std::vector<GradientKey> keys_;
};

}  // namespace rt

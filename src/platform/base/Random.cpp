#include "platform/base/Random.h"

namespace rt {

int Random::range(int min, int max_exclusive) {
    if (max_exclusive <= min) return min;
    std::uniform_int_distribution<int> d(min, max_exclusive - 1);
    return d(engine_);
}

float Random::range(float min, float max) {
    if (max <= min) return min;
    // Drawn in double and clamped so the upper bound is reachable but never exceeded.
    std::uniform_real_distribution<double> d(min, std::nextafter(static_cast<double>(max), 1e300));
    double v = d(engine_);
    return static_cast<float>(v > max ? max : v);
}

}  // namespace rt

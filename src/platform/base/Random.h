#pragma once
// Seeded random numbers shared by the frame loop; one seed replays a whole run.

#include <cstdint>
#include <random>

namespace rt {

class Random {
public:
    explicit Random(std::uint64_t seed = 1) : engine_(seed) {}

    void seed(std::uint64_t seed) { engine_.seed(seed); }
    // [min, max_exclusive); returns min when the range is empty.
    int range(int min, int max_exclusive);
    // [min, max] inclusive, as designers expect of a float range.
    float range(float min, float max);
    // [0, 1]
    float value() { return range(0.0f, 1.0f); }

private:
    std::mt19937_64 engine_;
};

}  // namespace rt

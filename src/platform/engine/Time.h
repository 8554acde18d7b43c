#pragma once
// Game time. Scaled time drives gameplay, waits and timers; unscaled time ignores the
// time scale (UI cross-fades). Inside a physics step delta_time() is the fixed step.

#include <cstdint>

namespace rt {

struct FrameClock {
    std::uint64_t frame = 0;       // frames begun so far; the first frame is 1
    std::uint64_t fixed_step = 0;  // physics steps run so far
    double time = 0.0;             // scaled seconds
    double realtime = 0.0;         // unscaled seconds
    float delta = 0.0f;
    float unscaled_delta = 0.0f;
    float fixed_delta = 0.02f;
    float time_scale = 1.0f;
    bool in_fixed_step = false;
};

const FrameClock& frame_clock();
FrameClock& mutable_frame_clock();

class Time {
public:
    static float delta_time() {
        const FrameClock& c = frame_clock();
        return c.in_fixed_step ? c.fixed_delta : c.delta;
    }
    static float unscaled_delta_time() { return frame_clock().unscaled_delta; }
    static float fixed_delta_time() { return frame_clock().fixed_delta; }
    static float time() { return static_cast<float>(frame_clock().time); }
    static float unscaled_time() { return static_cast<float>(frame_clock().realtime); }
    static float time_scale() { return frame_clock().time_scale; }
    static void set_time_scale(float scale) {
        mutable_frame_clock().time_scale = scale < 0 ? 0 : scale;
    }
    static std::uint64_t frame_count() { return frame_clock().frame; }
};

}  // namespace rt

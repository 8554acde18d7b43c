#include "runner/RunnerRamp.h"

#include <algorithm>

namespace Vantorel::RunnerGenerator {

rt::Routine DoRamp(float _rate, std::function<void(float)> _apply) {
    float time = 0.0f;
    while (time < kRampEnd) {
        _apply(std::clamp(time, 0.0f, 1.0f));
        time += _rate * rt::Time::delta_time();
        co_await rt::EndOfFrame{};
    }
}

}  // namespace Vantorel::RunnerGenerator

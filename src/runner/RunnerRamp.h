#pragma once
// The time ramp every speed change, jump and flight runs: a time value goes from 0 at `rate`
// per second; each step applies it clamped to [0, 1], then advances and waits for the end of
// the frame, until it is no longer below 1.1. So the value arrives about 1 / rate seconds
// after the start and the ramp ends about 1.1 / rate seconds after it.
//
// Make the ramp a named routine before awaiting it: GCC 12 destroys temporaries with owning
// captures (the std::function made from a lambda) twice inside a co_await expression.

#include <functional>

#include "platform/Runtime.h"

namespace Vantorel::RunnerGenerator {

inline constexpr float kRampEnd = 1.1f;

rt::Routine DoRamp(float _rate, std::function<void(float)> _apply);

}  // namespace Vantorel::RunnerGenerator

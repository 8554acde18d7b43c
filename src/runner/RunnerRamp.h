#pragma once
// The time ramp every speed change, jump and flight runs: a time value goes from 0 at `rate`
// per second; each step applies it clamped to [0, 1], then advances and waits for the end of
// the frame, until it is no longer below 1.1. So the value arrives about 1 / rate seconds
// after the start and the ramp ends about 1.1 / rate seconds after it.
//
// The runner systems and the modifiers run the same motions; the sequences they share are
// here, each taking the owner's own (overridable) height ramp.
//
// Make a routine a named value before awaiting it: GCC 12 destroys temporaries with owning
// captures (the std::function made from a lambda) twice inside a co_await expression.

#include <functional>

#include "platform/Runtime.h"
#include "runner/Runner.h"

namespace Vantorel::RunnerGenerator {

inline constexpr float kRampEnd = 1.1f;

rt::Routine DoRamp(float _rate, std::function<void(float)> _apply);

// The speed ramp: the follower's speed from where it is now to `_target`.
rt::Routine RampFollowerSpeed(rt::Ref<rt::PathFollower> _follower, float _rate, float _target);

// The speed change: to `_target` (already limited), then, when recovering, after `_duration`
// seconds back to the runner speed (not limited). `_ramp` is the owner's speed ramp.
rt::Routine SpeedChangeSequence(float _target, float _duration, bool _recover,
                                std::function<rt::Routine(float)> _ramp);

// Sets the container's local Y between two heights at `_time` (clamped to [0, 1]).
void SetContainerHeight(rt::Object* _container, float _current, float _target, float _time);

// A height ramp from the container's height now to `_target`, through the owner's
// ApplyHeight.
rt::Routine RampHeight(rt::Ref<rt::Object> _container, float _rate, float _target,
                       std::function<void(float, float, float)> _apply);

// The jump: up to `_height`, held `_duration` seconds, down to 0; the animation state saved
// at the start is put back at the end. `_rampTo` is the owner's height ramp.
rt::Routine JumpSequence(rt::Ref<Runner> _runner, float _height, float _duration,
                         std::function<rt::Routine(float)> _rampTo);

// The flight: up (or down) to `_height`, and when recovering, after `_duration` seconds down
// to 0. `_saved` keeps the animation state to put back (the caller's local or a field).
rt::Routine FlightSequence(rt::Ref<Runner> _runner, float _height, float _duration, bool _recover,
                           Runner::AnimationState& _saved,
                           std::function<rt::Routine(float)> _rampTo);

// What a system or modifier caches of its runner, found on its object or above it.
struct RunnerLinks {
    rt::Ref<Runner>& runner;
    rt::Ref<rt::PathFollower>& follower;
    rt::Ref<rt::Object>& movement;
    rt::Ref<rt::Object>& rotation;
};
void FindRunnerLinks(rt::Object& _self, RunnerLinks _links);

}  // namespace Vantorel::RunnerGenerator

#include "platform/routine/Routine.h"

#include <algorithm>
#include <cassert>
#include <exception>

#include "platform/base/Log.h"
#include "platform/engine/Time.h"
#include "platform/scene/Component.h"

namespace rt {

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = std::exchange(other.handle_, {});
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

void Routine::promise_type::unhandled_exception() {
    std::string what = "unknown exception";
    try {
        throw;
    } catch (const std::exception& e) {
        what = e.what();
    } catch (...) {
    }
    std::string name = state && !state->name.empty() ? state->name : "routine";
    log_error("[Routine] " + name + " stopped: " + what);
    if (state) state->dead = true;
}

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle finished) noexcept {
    promise_type& p = finished.promise();
    if (p.continuation && p.state && !p.state->dead) {
        p.state->leaf = p.continuation;
        return p.continuation;
    }
    return std::noop_coroutine();
}

bool Routine::await_suspend(Handle parent) {
    RoutineState* state = parent.promise().state;
    assert(state && "a routine can only be awaited inside a started routine");
    handle_.promise().state = state;
    state->leaf = handle_;
    // Resumed inline rather than by symmetric transfer: a long chain of children that
    // finish without waiting would otherwise grow the stack without bound.
    handle_.resume();
    // A child that threw (or stopped its own routine) ends the chain; the parent stays
    // suspended until the scheduler frees it.
    if (state->dead) return true;
    if (handle_.done()) {
        state->leaf = parent;
        return false;
    }
    handle_.promise().continuation = parent;
    return true;
}

bool RoutineHandle::done() const {
    auto s = state_.lock();
    return !s || s->dead || s->finished;
}

namespace routine_detail {

void suspend(Routine::Handle h, WaitKind kind, double seconds) {
    RoutineState* s = h.promise().state;
    assert(s && "waits only work inside a started routine");
    const FrameClock& clock = frame_clock();
    s->wait = kind;
    s->stamp_frame = clock.frame;
    s->stamp_fixed = clock.fixed_step;
    if (kind == WaitKind::Seconds) s->resume_at = clock.time + seconds;
    if (kind == WaitKind::SecondsRealtime) s->resume_at = clock.realtime + seconds;
}

}  // namespace routine_detail

void WaitUntil::await_suspend(Routine::Handle h) {
    routine_detail::suspend(h, WaitKind::Until);
    h.promise().state->condition = std::move(condition);
}

void WaitWhile::await_suspend(Routine::Handle h) {
    routine_detail::suspend(h, WaitKind::Until);
    h.promise().state->condition = [c = std::move(condition)] { return !c(); };
}

void WaitRoutine::await_suspend(Routine::Handle h) {
    routine_detail::suspend(h, WaitKind::Until);
    h.promise().state->condition = [r = handle] { return r.done(); };
}

Scheduler::~Scheduler() {
    stop_all();
}

RoutineHandle Scheduler::start(Routine routine, Component* owner, std::string name) {
    if (!routine.valid()) return {};
    auto state = std::make_shared<RoutineState>();
    state->root = routine.release();
    state->leaf = state->root;
    state->root.promise().state = state.get();
    state->owner = owner;
    state->name = std::move(name);
    if (owner) ++owner->routine_count_;
    states_.push_back(state);
    resume(*state);
    return RoutineHandle(state);
}

void Scheduler::kill(RoutineState& state) {
    if (state.dead || state.finished) return;
    state.dead = true;
    if (state.owner) --state.owner->routine_count_;
    state.owner = nullptr;
    state.condition = nullptr;
}

void Scheduler::stop(const RoutineHandle& handle) {
    if (auto s = handle.state().lock()) kill(*s);
}

void Scheduler::stop_owned_by(const Component* owner) {
    if (!owner || owner->routine_count_ == 0) return;
    for (auto& s : states_)
        if (s->owner == owner) kill(*s);
}

void Scheduler::resume(RoutineState& state) {
    state.wait = WaitKind::None;
    state.condition = nullptr;
    ++depth_;
    state.leaf.resume();
    --depth_;
    if (state.dead && state.owner) {
        // Ended by an exception inside the resume: the owner no longer carries it.
        --state.owner->routine_count_;
        state.owner = nullptr;
    }
    if (state.root.done() && !state.dead) {
        state.finished = true;
        if (state.owner) --state.owner->routine_count_;
        state.owner = nullptr;
    }
}

void Scheduler::run_fixed_step(std::uint64_t fixed_step) {
    const size_t n = states_.size();
    for (size_t i = 0; i < n; ++i) {
        RoutineState& s = *states_[i];
        if (s.dead || s.finished || s.wait != WaitKind::FixedStep) continue;
        if (s.stamp_fixed < fixed_step) resume(s);
    }
}

void Scheduler::run_frame(std::uint64_t frame, double time, double realtime) {
    const size_t n = states_.size();
    for (size_t i = 0; i < n; ++i) {
        RoutineState& s = *states_[i];
        if (s.dead || s.finished || s.stamp_frame >= frame) continue;
        bool ready = false;
        switch (s.wait) {
            case WaitKind::NextFrame:
                ready = true;
                break;
            case WaitKind::Seconds:
                ready = time >= s.resume_at;
                break;
            case WaitKind::SecondsRealtime:
                ready = realtime >= s.resume_at;
                break;
            case WaitKind::Until:
                ready = !s.condition || s.condition();
                break;
            default:
                break;
        }
        if (ready && !s.dead) resume(s);
    }
}

void Scheduler::run_end_of_frame() {
    const size_t n = states_.size();
    for (size_t i = 0; i < n; ++i) {
        RoutineState& s = *states_[i];
        if (s.dead || s.finished || s.wait != WaitKind::EndOfFrame) continue;
        resume(s);
    }
}

void Scheduler::sweep() {
    assert(depth_ == 0 && "routines are freed only between resumes");
    auto gone = [](const std::shared_ptr<RoutineState>& s) { return s->dead || s->finished; };
    if (std::none_of(states_.begin(), states_.end(), gone)) return;
    std::vector<std::shared_ptr<RoutineState>> ended;
    auto it =
        std::stable_partition(states_.begin(), states_.end(), [&](auto& s) { return !gone(s); });
    ended.assign(std::make_move_iterator(it), std::make_move_iterator(states_.end()));
    states_.erase(it, states_.end());
    // Destroying a frame runs destructors that may start or stop routines: done last.
    for (auto& s : ended) {
        if (s->root) s->root.destroy();
        s->root = {};
        s->leaf = {};
    }
}

void Scheduler::stop_all() {
    for (auto& s : states_) kill(*s);
    sweep();
}

std::size_t Scheduler::running() const {
    return static_cast<std::size_t>(std::count_if(
        states_.begin(), states_.end(), [](const auto& s) { return !s->dead && !s->finished; }));
}

}  // namespace rt

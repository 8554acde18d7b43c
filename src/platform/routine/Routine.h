#pragma once
// Routines: C++20 coroutines that the frame loop advances.
//
//     rt::Routine Blink(Light* light) {         // take arguments by value
//         while (true) {
//             co_await rt::WaitSeconds{0.5f};
//             light->toggle();
//         }
//     }
//     component.start_routine(Blink(light));    // first step runs here, inside the call
//
// Waits: NextFrame, WaitSeconds (scaled time), WaitSecondsRealtime, EndOfFrame,
// NextFixedStep, WaitUntil / WaitWhile (checked once per frame, first check at once),
// and another Routine (`co_await Child()`: runs nested, starting at once).

#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace rt {

class Component;
struct RoutineState;

class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle finished) noexcept;
        void await_resume() const noexcept {}
    };

    struct promise_type {
        RoutineState* state = nullptr;
        Handle continuation;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };

    Routine() = default;
    explicit Routine(Handle handle) : handle_(handle) {}
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    bool valid() const { return static_cast<bool>(handle_); }
    Handle release() { return std::exchange(handle_, {}); }

    // Awaiting a routine runs it nested inside the awaiting one.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    bool await_suspend(Handle parent);
    void await_resume() const noexcept {}

private:
    Handle handle_;
};

enum class WaitKind { None, NextFrame, Seconds, SecondsRealtime, EndOfFrame, FixedStep, Until };

// State shared by a root routine and every routine nested in it.
struct RoutineState {
    Routine::Handle root;
    Routine::Handle leaf;  // innermost routine: the one to resume
    WaitKind wait = WaitKind::None;
    double resume_at = 0.0;
    std::uint64_t stamp_frame = 0;
    std::uint64_t stamp_fixed = 0;
    std::function<bool()> condition;
    Component* owner = nullptr;
    std::string name;
    bool dead = false;
    bool finished = false;
};

class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<RoutineState> state) : state_(std::move(state)) {}
    // True once the routine has run to its end or was stopped.
    bool done() const;
    bool valid() const { return !state_.expired(); }
    const std::weak_ptr<RoutineState>& state() const { return state_; }
    friend bool operator==(const RoutineHandle& a, const RoutineHandle& b) {
        return !a.state_.owner_before(b.state_) && !b.state_.owner_before(a.state_);
    }

private:
    std::weak_ptr<RoutineState> state_;
};

namespace routine_detail {
void suspend(Routine::Handle h, WaitKind kind, double seconds = 0.0);
}

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const { routine_detail::suspend(h, WaitKind::NextFrame); }
    void await_resume() const noexcept {}
};

// Resumes in the first frame after the wait whose game time has passed it; a wait of
// zero or less still resumes no earlier than the next frame.
struct WaitSeconds {
    float seconds = 0.0f;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        routine_detail::suspend(h, WaitKind::Seconds, seconds);
    }
    void await_resume() const noexcept {}
};

struct WaitSecondsRealtime {
    float seconds = 0.0f;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        routine_detail::suspend(h, WaitKind::SecondsRealtime, seconds);
    }
    void await_resume() const noexcept {}
};

struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        routine_detail::suspend(h, WaitKind::EndOfFrame);
    }
    void await_resume() const noexcept {}
};

struct NextFixedStep {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const { routine_detail::suspend(h, WaitKind::FixedStep); }
    void await_resume() const noexcept {}
};

// The awaiters below own a callable or a handle, so they have constructors: GCC 12
// destroys the members of a brace-initialised aggregate awaiter twice.

// Checked at once, then once per frame with the other frame routines.
struct WaitUntil {
    explicit WaitUntil(std::function<bool()> until) : condition(std::move(until)) {}
    std::function<bool()> condition;
    bool await_ready() const { return condition(); }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};

struct WaitWhile {
    explicit WaitWhile(std::function<bool()> while_true) : condition(std::move(while_true)) {}
    std::function<bool()> condition;
    bool await_ready() const { return !condition(); }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};

// Waits for a routine started elsewhere (checked once per frame).
struct WaitRoutine {
    explicit WaitRoutine(RoutineHandle other) : handle(std::move(other)) {}
    RoutineHandle handle;
    bool await_ready() const { return handle.done(); }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};

// Owns every running routine and resumes each in its phase of the frame.
class Scheduler {
public:
    Scheduler() = default;
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;
    ~Scheduler();

    RoutineHandle start(Routine routine, Component* owner, std::string name);
    void stop(const RoutineHandle& handle);
    void stop_owned_by(const Component* owner);

    void run_fixed_step(std::uint64_t fixed_step);
    void run_frame(std::uint64_t frame, double time, double realtime);
    void run_end_of_frame();
    // Frees routines that ended or were stopped; never called from inside a routine.
    void sweep();
    void stop_all();

    std::size_t running() const;

private:
    void resume(RoutineState& state);
    void kill(RoutineState& state);

    std::vector<std::shared_ptr<RoutineState>> states_;
    int depth_ = 0;
};

}  // namespace rt

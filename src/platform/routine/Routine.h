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
// WaitRoutine, and another Routine (`co_await Child()`: runs nested, starting at once).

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

// The scheduler list that holds a waiting routine.
enum class RoutineQueue : std::uint8_t {
    None,
    Frame,
    Incoming,
    EndOfFrame,
    FixedStep,
    Timer,
    RealtimeTimer,
    Due  // taken from a timer by the frame pass in progress
};

// State shared by a root routine and every routine nested in it.
struct RoutineState {
    Routine::Handle root;
    Routine::Handle leaf;  // innermost routine: the one to resume
    WaitKind wait = WaitKind::None;
    double resume_at = 0.0;
    std::uint64_t stamp_frame = 0;
    std::uint64_t stamp_fixed = 0;
    std::uint64_t order = 0;  // start order, which is the order of resuming
    // A condition wait reads its awaiter, which lives in the routine's frame while it waits.
    bool (*check)(void*) = nullptr;
    void* check_arg = nullptr;
    Component* owner = nullptr;
    RoutineState* owner_prev = nullptr;  // the owner's routines, linked
    RoutineState* owner_next = nullptr;
    std::string name;
    std::size_t slot = 0;  // in the scheduler's list of states
    int heap_index = -1;   // in a timer heap
    RoutineQueue queue = RoutineQueue::None;
    bool dead = false;
    bool finished = false;
    bool retired = false;  // taken off its owner and queue, waiting to be freed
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
void suspend_until(Routine::Handle h, bool (*check)(void*), void* arg);
}  // namespace routine_detail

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
// destroys the members of a brace-initialised aggregate awaiter twice. They keep the
// callable themselves (in the waiting routine's frame), so a wait allocates nothing.

// Checked at once, then once per frame with the other frame routines.
template <class F>
struct WaitUntil {
    explicit WaitUntil(F until) : condition(std::move(until)) {}
    F condition;
    bool await_ready() { return static_cast<bool>(condition()); }
    void await_suspend(Routine::Handle h) {
        routine_detail::suspend_until(
            h,
            [](void* self) {
                return static_cast<bool>(static_cast<WaitUntil*>(self)->condition());
            },
            this);
    }
    void await_resume() const noexcept {}
};

template <class F>
struct WaitWhile {
    explicit WaitWhile(F while_true) : condition(std::move(while_true)) {}
    F condition;
    bool await_ready() { return !condition(); }
    void await_suspend(Routine::Handle h) {
        routine_detail::suspend_until(
            h, [](void* self) { return !static_cast<WaitWhile*>(self)->condition(); }, this);
    }
    void await_resume() const noexcept {}
};

// Waits for a routine started elsewhere (checked once per frame).
struct WaitRoutine {
    explicit WaitRoutine(RoutineHandle other) : handle(std::move(other)) {}
    RoutineHandle handle;
    bool await_ready() const { return handle.done(); }
    void await_suspend(Routine::Handle h) {
        routine_detail::suspend_until(
            h, [](void* self) { return static_cast<WaitRoutine*>(self)->handle.done(); }, this);
    }
    void await_resume() const noexcept {}
};

// Owns every running routine and resumes each in its phase of the frame. Each kind of wait
// has its own list, so a routine costs only in the phase it waits for: a sleeping routine sits
// in a timer heap, and stopping an owner's routines walks only that owner's list.
class Scheduler {
public:
    Scheduler() = default;
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;
    ~Scheduler();

    RoutineHandle start(Routine routine, Component* owner, std::string name);
    void stop(const RoutineHandle& handle);
    void stop_owned_by(Component* owner);

    void run_fixed_step(std::uint64_t fixed_step);
    void run_frame(std::uint64_t frame, double time, double realtime);
    void run_end_of_frame();
    // Frees routines that ended or were stopped; never called from inside a routine.
    void sweep();
    void stop_all();

    std::size_t running() const { return running_; }

private:
    // Waiting routines by wake-up time, earliest first (start order among equals).
    class TimerHeap {
    public:
        bool empty() const { return heap_.empty(); }
        RoutineState* top() const { return heap_.front(); }
        void push(RoutineState* state);
        void remove(RoutineState* state);

    private:
        static bool earlier(const RoutineState* a, const RoutineState* b);
        void place(std::size_t index, RoutineState* state);
        void sift_up(std::size_t index);
        void sift_down(std::size_t index);
        std::vector<RoutineState*> heap_;
    };

    void resume(RoutineState& state);
    void enqueue(RoutineState& state);
    void kill(RoutineState& state);
    void retire(RoutineState& state);
    void take_due(TimerHeap& timers, double now);
    void visit_in_frame_pass(RoutineState& state, std::uint64_t frame);
    void drop_retired(std::vector<RoutineState*>& list);

    std::vector<std::shared_ptr<RoutineState>> states_;  // owns them, in no order
    std::vector<RoutineState*> frame_;     // NextFrame and condition waits, in start order
    std::vector<RoutineState*> incoming_;  // frame waits begun out of start order
    std::vector<RoutineState*> end_of_frame_;
    std::vector<RoutineState*> fixed_step_;
    TimerHeap timers_;
    TimerHeap realtime_timers_;
    std::vector<RoutineState*> ended_;  // retired, to be freed by sweep
    // Working lists of one pass, kept for their capacity.
    std::vector<RoutineState*> pass_;
    std::vector<RoutineState*> pass_incoming_;
    std::vector<RoutineState*> due_;
    std::vector<RoutineState*> not_yet_;
    RoutineState* visiting_ = nullptr;  // the routine the frame pass is resuming
    bool in_frame_pass_ = false;
    std::uint8_t stale_queues_ = 0;  // queues that may hold retired routines
    std::uint64_t next_order_ = 0;
    std::size_t running_ = 0;
    int depth_ = 0;
};

}  // namespace rt

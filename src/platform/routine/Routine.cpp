/*
 * Runs coroutines from their first step to the destruction of their frames. Scheduler::start()
 * resumes a routine at once; when it waits, the awaiter notes the kind of wait in the shared
 * RoutineState, and once control is back in Scheduler::resume() that note decides which list or
 * heap it joins. The passes for fixed step, frame and end of frame take routines out again and
 * resume them in start order, through the innermost nested coroutine. Ending has two stages:
 * retire() unlinks and marks a routine, and sweep(), called between resumes, destroys its frames
 * and frees its state.
 */
#include "platform/routine/Routine.h"

#include <algorithm>
#include <cassert>
#include <exception>

#include "platform/base/Log.h"
#include "platform/engine/Time.h"
#include "platform/scene/Component.h"

namespace rt {

// The coroutine held so far is destroyed, not leaked; the self-check keeps an assignment to itself
// from destroying the frame it should keep.
Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = std::exchange(other.handle_, {});
    }
    return *this;
}

// Frees a routine that was never started, or a nested one along with the parent frame that holds
// it. A started root was given up through release(), so sweep() destroys that one.
Routine::~Routine() {
    if (handle_) handle_.destroy();
}

// Runs inside the coroutine's own handler, so a bare throw brings the current exception back to
// read its message. Nothing propagates to the resumer: marking the shared state dead ends the
// whole nest, parents included.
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

// A continuation exists only if the child waited at least once, so its parent is really suspended
// and is resumed here. A child that finished without waiting, or one whose state is dead, returns
// control to whoever resumed it.
std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle finished) noexcept {
    promise_type& p = finished.promise();
    if (p.continuation && p.state && !p.state->dead) {
        p.state->leaf = p.continuation;
        return p.continuation;
    }
    return std::noop_coroutine();
}

// Returning false lets the parent carry on at once, true leaves it suspended. The child gets the
// same state, so a wait at any depth is noted in the one record the scheduler looks at.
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
    // Set only now that the child is known to be waiting. Set before the resume above, it would
    // make a child that finishes at once resume the parent from inside this call.
    handle_.promise().continuation = parent;
    return true;
}

// An expired state counts as done, so an empty handle, or one whose routine has been swept,
// reports true.
bool RoutineHandle::done() const {
    auto s = state_.lock();
    return !s || s->dead || s->finished;
}

namespace routine_detail {

// Only fills in the record; queueing follows when control returns to Scheduler::resume(). The
// stamps let a pass recognise a wait begun in its own frame or step. Each timed wait uses its own
// clock: 0.5 seconds begun at time 10.0 gives resume_at 10.5.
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

void suspend_until(Routine::Handle h, bool (*check)(void*), void* arg) {
    suspend(h, WaitKind::Until);
    RoutineState* s = h.promise().state;
    // The argument points at the awaiter inside the coroutine's frame, so it is valid only while
    // this wait lasts; resume() and retire() clear the check.
    s->check = check;
    s->check_arg = arg;
}

}  // namespace routine_detail

namespace {

bool by_order(const RoutineState* a, const RoutineState* b) {
    return a->order < b->order;
}

// The linear test spares lists that were filled in order a full sort. Start orders are unique, so
// an unstable sort still gives one fixed result.
void sort_by_order(std::vector<RoutineState*>& list) {
    if (!std::is_sorted(list.begin(), list.end(), by_order))
        std::sort(list.begin(), list.end(), by_order);
}

// Due, the last value, is 7 and gives 128, the top bit of the byte; a further queue would need a
// wider mask.
constexpr std::uint8_t queue_bit(RoutineQueue q) {
    return static_cast<std::uint8_t>(1u << static_cast<unsigned>(q));
}

}  // namespace

// ---- TimerHeap ---------------------------------------------------------------------------

bool Scheduler::TimerHeap::earlier(const RoutineState* a, const RoutineState* b) {
    if (a->resume_at != b->resume_at) return a->resume_at < b->resume_at;
    return a->order < b->order;
}

// Every move inside the heap goes through here, which keeps heap_index true and lets remove() find
// a state without searching.
void Scheduler::TimerHeap::place(std::size_t index, RoutineState* state) {
    heap_[index] = state;
    state->heap_index = static_cast<int>(index);
}

void Scheduler::TimerHeap::sift_up(std::size_t index) {
    RoutineState* moving = heap_[index];
    while (index > 0) {
        std::size_t parent = (index - 1) / 2;
        if (!earlier(moving, heap_[parent])) break;
        place(index, heap_[parent]);
        index = parent;
    }
    place(index, moving);
}

// Moves the earlier child up into the gap until neither child is earlier than the moving state,
// which is written once at the end. The children of index 1 are 3 and 4.
void Scheduler::TimerHeap::sift_down(std::size_t index) {
    RoutineState* moving = heap_[index];
    const std::size_t n = heap_.size();
    while (true) {
        std::size_t child = 2 * index + 1;
        if (child >= n) break;
        if (child + 1 < n && earlier(heap_[child + 1], heap_[child])) ++child;
        if (!earlier(heap_[child], moving)) break;
        place(index, heap_[child]);
        index = child;
    }
    place(index, moving);
}

void Scheduler::TimerHeap::push(RoutineState* state) {
    heap_.push_back(state);
    sift_up(heap_.size() - 1);
}

// Takes a state out from any position by filling its gap with the last element, which may come
// from another branch and so need to go either way. With times 1, 10, 2, 11, 12, 3, removing the
// 11 at index 3 puts 3 there, and it must rise above the 10 at index 1.
void Scheduler::TimerHeap::remove(RoutineState* state) {
    const auto index = static_cast<std::size_t>(state->heap_index);
    assert(index < heap_.size() && heap_[index] == state);
    state->heap_index = -1;
    RoutineState* last = heap_.back();
    heap_.pop_back();
    if (last == state) return;
    place(index, last);
    sift_up(index);
    sift_down(static_cast<std::size_t>(last->heap_index));
}

// ---- Scheduler ---------------------------------------------------------------------------

Scheduler::~Scheduler() {
    stop_all();
}

// An empty routine yields an empty handle. The returned handle may already be done, since the
// first step runs before this returns.
RoutineHandle Scheduler::start(Routine routine, Component* owner, std::string name) {
    if (!routine.valid()) return {};
    auto state = std::make_shared<RoutineState>();
    state->root = routine.release();
    state->leaf = state->root;
    state->root.promise().state = state.get();
    state->name = std::move(name);
    state->order = next_order_++;
    state->slot = states_.size();
    if (owner) {
        state->owner = owner;
        state->owner_next = owner->routines_;
        if (owner->routines_) owner->routines_->owner_prev = state.get();
        owner->routines_ = state.get();
    }
    // Counted and stored before the first step, because that step can already end the routine, and
    // retire() relies on the owner links and the count.
    ++running_;
    states_.push_back(state);
    resume(*state);
    return RoutineHandle(state);
}

// Safe to repeat, as the flag makes later calls do nothing. The coroutine frame is left alone
// because the routine may be the one running right now; only sweep() destroys it.
void Scheduler::retire(RoutineState& state) {
    if (state.retired) return;
    state.retired = true;
    if (Component* owner = state.owner) {
        if (state.owner_prev)
            state.owner_prev->owner_next = state.owner_next;
        else
            owner->routines_ = state.owner_next;
        if (state.owner_next) state.owner_next->owner_prev = state.owner_prev;
        state.owner = nullptr;
        state.owner_prev = state.owner_next = nullptr;
    }
    state.check = nullptr;
    state.check_arg = nullptr;
    // A timer entry is removed at once, since heap_index gives its place. A Due routine is in no
    // lasting list: the frame pass skips it by its retired flag and then clears due_.
    switch (state.queue) {
        case RoutineQueue::Timer:
            timers_.remove(&state);
            state.queue = RoutineQueue::None;
            break;
        case RoutineQueue::RealtimeTimer:
            realtime_timers_.remove(&state);
            state.queue = RoutineQueue::None;
            break;
        case RoutineQueue::None:
        case RoutineQueue::Due:
            break;
        default:
            // Left in its list (a pass in progress may hold it too, and skips it); the sweep
            // takes it out.
            stale_queues_ |= queue_bit(state.queue);
            break;
    }
    --running_;
    ended_.push_back(&state);
}

// A routine that stops itself runs on to its next suspension; resume() then sees dead and does not
// queue it again.
void Scheduler::kill(RoutineState& state) {
    if (state.retired) return;
    if (!state.finished) state.dead = true;
    retire(state);
}

void Scheduler::stop(const RoutineHandle& handle) {
    if (auto s = handle.state().lock()) kill(*s);
}

// Each kill unlinks the head of the owner's list, so reading the head afresh ends the loop and
// never follows a stale link.
void Scheduler::stop_owned_by(Component* owner) {
    if (!owner) return;
    while (RoutineState* s = owner->routines_) kill(*s);
}

// Clearing the wait first means that whatever enqueue() reads was noted during this resume. The
// depth counts nesting, as a running routine may start another, and sweep() insists on zero.
void Scheduler::resume(RoutineState& state) {
    state.wait = WaitKind::None;
    state.check = nullptr;
    ++depth_;
    state.leaf.resume();
    --depth_;
    // Ended by an exception inside the resume, or stopped from inside itself.
    if (state.dead) return retire(state);
    if (state.root.done()) {
        state.finished = true;
        return retire(state);
    }
    enqueue(state);
}

void Scheduler::enqueue(RoutineState& state) {
    switch (state.wait) {
        case WaitKind::NextFrame:
        case WaitKind::Until: {
            // The frame list stays in start order: the routine the frame pass is resuming
            // goes back in its place; outside the pass, a routine newer than every waiting
            // one goes last. Anything else is merged in by the next pass.
            bool in_order = in_frame_pass_ ? &state == visiting_
                                           : frame_.empty() || frame_.back()->order < state.order;
            // For example, outside the pass with order 7 last in frame_, order 9 is appended while
            // order 4 goes to incoming_.
            if (in_order) {
                frame_.push_back(&state);
                state.queue = RoutineQueue::Frame;
            } else {
                incoming_.push_back(&state);
                state.queue = RoutineQueue::Incoming;
            }
            break;
        }
        case WaitKind::Seconds:
            timers_.push(&state);
            state.queue = RoutineQueue::Timer;
            break;
        case WaitKind::SecondsRealtime:
            realtime_timers_.push(&state);
            state.queue = RoutineQueue::RealtimeTimer;
            break;
        case WaitKind::EndOfFrame:
            end_of_frame_.push_back(&state);
            state.queue = RoutineQueue::EndOfFrame;
            break;
        case WaitKind::FixedStep:
            fixed_step_.push_back(&state);
            state.queue = RoutineQueue::FixedStep;
            break;
        case WaitKind::None:
            // Suspended on something that is not one of the waits: nothing resumes it.
            state.queue = RoutineQueue::None;
            break;
    }
}

void Scheduler::run_fixed_step(std::uint64_t fixed_step) {
    if (fixed_step_.empty()) return;
    // After the swap, routines that wait for a fixed step again land in fixed_step_, not in the
    // list being walked. The passes share pass_, so one must end before another begins.
    pass_.swap(fixed_step_);
    sort_by_order(pass_);
    for (RoutineState* s : pass_) {
        if (s->retired) continue;
        // A wait stamped in step 12 is put back during step 12 and resumed in step 13.
        if (s->stamp_fixed >= fixed_step) {
            // Began waiting inside this step: the next one resumes it.
            fixed_step_.push_back(s);
            s->queue = RoutineQueue::FixedStep;
            continue;
        }
        s->queue = RoutineQueue::None;
        resume(*s);
    }
    pass_.clear();
}

// The heap's top is the earliest, so the loop can stop at the first state that is not due. States
// come out by wake-up time; run_frame() sorts them by start order afterwards.
void Scheduler::take_due(TimerHeap& timers, double now) {
    while (!timers.empty() && timers.top()->resume_at <= now) {
        RoutineState* s = timers.top();
        timers.remove(s);
        s->queue = RoutineQueue::Due;
        due_.push_back(s);
    }
}

void Scheduler::visit_in_frame_pass(RoutineState& s, std::uint64_t frame) {
    if (s.retired) return;
    const bool timed = s.wait == WaitKind::Seconds || s.wait == WaitKind::SecondsRealtime;
    // A wait begun in frame 40 is first ready in frame 41, and its condition is not called before
    // then.
    bool ready = s.stamp_frame < frame;
    if (ready && s.wait == WaitKind::Until) ready = !s.check || s.check(s.check_arg);
    if (s.retired) return;  // the condition stopped it
    if (!ready) {
        if (timed) {
            not_yet_.push_back(&s);  // due, but it began waiting this frame
        } else {
            frame_.push_back(&s);
            s.queue = RoutineQueue::Frame;
        }
        return;
    }
    s.queue = RoutineQueue::None;
    visiting_ = &s;
    resume(s);
    visiting_ = nullptr;
}

void Scheduler::run_frame(std::uint64_t frame, double time, double realtime) {
    take_due(timers_, time);
    take_due(realtime_timers_, realtime);
    if (frame_.empty() && incoming_.empty() && due_.empty()) return;
    sort_by_order(due_);
    sort_by_order(incoming_);
    pass_.swap(frame_);
    pass_incoming_.swap(incoming_);

    // Three lists in start order, walked as one. What begins waiting during the pass waits
    // for the next frame: a routine resumed here goes back into frame_ in its place, a routine
    // started here into incoming_.
    in_frame_pass_ = true;
    std::size_t a = 0, b = 0, c = 0;
    const std::size_t na = pass_.size(), nb = pass_incoming_.size(), nc = due_.size();
    if (nb == 0 && nc == 0)  // the usual frame: nothing came in, no timer is due
        for (; a < na; ++a) visit_in_frame_pass(*pass_[a], frame);
    // Each turn takes the lowest order among the three heads: 2 and 6 in pass_, 4 in
    // pass_incoming_ and 3 in due_ are visited as 2, 3, 4, 6.
    while (a < na || b < nb || c < nc) {
        RoutineState* next = nullptr;
        std::size_t* from = nullptr;
        if (a < na) next = pass_[a], from = &a;
        if (b < nb && (!next || pass_incoming_[b]->order < next->order))
            next = pass_incoming_[b], from = &b;
        if (c < nc && (!next || due_[c]->order < next->order)) next = due_[c], from = &c;
        ++*from;
        visit_in_frame_pass(*next, frame);
    }
    in_frame_pass_ = false;
    pass_.clear();
    pass_incoming_.clear();
    due_.clear();
    // These return to their heap with resume_at unchanged, so a later frame can take them. Until
    // then they were marked Due, so one stopped meanwhile is still listed here and must be
    // skipped.
    for (RoutineState* s : not_yet_) {
        if (s->retired) continue;
        if (s->wait == WaitKind::Seconds) {
            timers_.push(s);
            s->queue = RoutineQueue::Timer;
        } else {
            realtime_timers_.push(s);
            s->queue = RoutineQueue::RealtimeTimer;
        }
    }
    not_yet_.clear();
}

void Scheduler::run_end_of_frame() {
    if (end_of_frame_.empty()) return;
    // No stamp is needed here: a routine that waits for the end of frame again goes into the
    // swapped-in list, which this pass does not walk.
    pass_.swap(end_of_frame_);
    sort_by_order(pass_);
    for (RoutineState* s : pass_) {
        if (s->retired) continue;
        s->queue = RoutineQueue::None;
        resume(*s);
    }
    pass_.clear();
}

void Scheduler::drop_retired(std::vector<RoutineState*>& list) {
    std::erase_if(list, [](const RoutineState* s) { return s->retired; });
}

void Scheduler::sweep() {
    assert(depth_ == 0 && "routines are freed only between resumes");
    if (ended_.empty()) return;
    // Destroying a frame runs destructors, which may start or stop routines: those stopped
    // join the list and go in this sweep too.
    for (std::size_t i = 0; i < ended_.size(); ++i) {
        RoutineState* s = ended_[i];
        // Destroying the root frame also destroys the nested routines held in it. The loop goes by
        // index because ended_ can grow meanwhile.
        if (s->root) s->root.destroy();
        s->root = {};
        s->leaf = {};
    }
    // The lists hold raw pointers, so retired entries must leave them before the states are freed
    // below.
    if (stale_queues_ & queue_bit(RoutineQueue::Frame)) drop_retired(frame_);
    if (stale_queues_ & queue_bit(RoutineQueue::Incoming)) drop_retired(incoming_);
    if (stale_queues_ & queue_bit(RoutineQueue::EndOfFrame)) drop_retired(end_of_frame_);
    if (stale_queues_ & queue_bit(RoutineQueue::FixedStep)) drop_retired(fixed_step_);
    stale_queues_ = 0;
    for (RoutineState* s : ended_) {
        // Read first, since the assignment below can free the state. The last state fills the gap:
        // with five states, freeing slot 1 moves slot 4 into it.
        const std::size_t slot = s->slot;
        if (slot + 1 != states_.size()) {
            states_[slot] = std::move(states_.back());
            states_[slot]->slot = slot;
        }
        states_.pop_back();
    }
    ended_.clear();
}

void Scheduler::stop_all() {
    // Destructors of the freed frames may start routines; those are stopped in turn.
    for (int guard = 0; guard < 16 && !states_.empty(); ++guard) {
        // kill() leaves states_ at its size, so the index stays valid; only sweep() shrinks it.
        // The 16 rounds bound the loop if destructors keep starting routines.
        for (std::size_t i = 0; i < states_.size(); ++i) kill(*states_[i]);
        sweep();
    }
}

}  // namespace rt

/*
 * Runs coroutines on a component inside a real engine and checks in which frame, and in what
 * order, each one resumes. The coroutines append notes to the shared call log, most of them
 * stamped with the current frame number; a test starts them, advances the engine with frames() and
 * compares the log. take_calls() empties the log, so an expectation covers just the notes since
 * the previous take. Tests that loop over cases with boot() get a new engine and a frame count
 * starting from 0, and must create their own host each time.
 */
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "RuntimeHarness.h"

namespace runtime_tests {
namespace {

// Owns routines; runs an optional action in update.
class Host : public rt::Component {
public:
    // Actions here often capture locals of a test by reference, so no frame may run with the
    // action set once those locals are gone.
    std::function<void()> on_update_do;
    int updates = 0;
    void on_frame() override {
        ++updates;
        if (on_update_do) on_update_do();
    }
};

// Reads the frame count when called, so a coroutine has to call it after its wait to record the
// frame it resumed in.
std::string at(const std::string& label) {
    return label + "@" + std::to_string(rt::Time::frame_count());
}

class RoutineTest : public RuntimeTest {
protected:
    // The base SetUp must run first, because boot() needs the content folder it prepares. No frame
    // has run when a test body begins, so notes made there carry @0.
    void SetUp() override {
        RuntimeTest::SetUp();
        boot();
        root_ = rt::Object::create("root");
        object_ = rt::Object::create("host", *root_);
        host_ = object_->add_component<Host>();
    }

    // These point into the engine booted by SetUp. A test that calls boot() again must not use
    // them afterwards.
    rt::Object* root_ = nullptr;
    rt::Object* object_ = nullptr;
    Host* host_ = nullptr;
};

rt::Routine TwoSteps() {
    note(at("first"));
    co_await rt::NextFrame{};
    note(at("second"));
}

// Waits before each note, so started between frames it first notes in the following frame and ends
// in the same resume as its last note. The label is taken by value because the coroutine outlives
// the call that created it; a reference to a temporary would dangle after the first wait.
rt::Routine Ticks(std::string label, int count) {
    for (int i = 0; i < count; ++i) {
        co_await rt::NextFrame{};
        note(at(label));
    }
}

TEST_F(RoutineTest, FirstStepRunsInsideStartRoutine) {
    note("before");
    rt::RoutineHandle h = host_->start_routine(TwoSteps());
    note("after");
    EXPECT_EQ(take_calls(), (Calls{"before", "first@0", "after"}));
    EXPECT_FALSE(h.done());
    frames(1);
    EXPECT_EQ(take_calls(), Calls{"second@1"});
    EXPECT_TRUE(h.done());
}

enum class ShortWait { NextFrame, ZeroSeconds, NegativeSeconds, ZeroRealtime };

// Each wait here is due at once or in the next frame. The loop shows that a zero or negative wait
// still gives up the rest of the frame; otherwise the ticks would pile up in one frame.
rt::Routine WaitShortThenTick(ShortWait kind, int times) {
    for (int i = 0; i < times; ++i) {
        switch (kind) {
            case ShortWait::NextFrame:
                co_await rt::NextFrame{};
                break;
            case ShortWait::ZeroSeconds:
                co_await rt::WaitSeconds{0.0f};
                break;
            case ShortWait::NegativeSeconds:
                co_await rt::WaitSeconds{-1.0f};
                break;
            case ShortWait::ZeroRealtime:
                co_await rt::WaitSecondsRealtime{0.0f};
                break;
        }
        note(at("tick"));
    }
}

TEST_F(RoutineTest, ShortWaitsResumeOncePerLaterFrame) {
    for (ShortWait kind : {ShortWait::NextFrame, ShortWait::ZeroSeconds, ShortWait::NegativeSeconds,
                           ShortWait::ZeroRealtime}) {
        SCOPED_TRACE(static_cast<int>(kind));
        boot();
        Host* host = rt::Object::create("host")->add_component<Host>();
        // Started inside frame 1's update, so frame 1's routine pass must not pick it up.
        bool started = false;
        host->on_update_do = [&] {
            // exchange returns the old value, so the routine starts in the first update and in no
            // later one. Its three waits then end in frames 2, 3 and 4, and the fifth frame shows
            // that nothing follows.
            if (!std::exchange(started, true)) host->start_routine(WaitShortThenTick(kind, 3));
        };
        frames(5);
        EXPECT_EQ(take_calls(), (Calls{"tick@2", "tick@3", "tick@4"}));
    }
}

rt::Routine WaitThenNote(float seconds, bool realtime) {
    if (realtime)
        co_await rt::WaitSecondsRealtime{seconds};
    else
        co_await rt::WaitSeconds{seconds};
    note(at("resumed"));
}

struct WaitCase {
    float seconds;
    bool realtime;
    float time_scale;
    const char* expected;  // nullptr: not within the frames run
};

TEST_F(RoutineTest, TimedWaitsResumeInTheFirstFrameThatReachesThem) {
    // 1/8 s frames keep game time exact.
    const WaitCase cases[] = {
        {0.5f, false, 1.0f, "resumed@4"}, {0.3f, false, 1.0f, "resumed@3"},
        {0.0f, false, 1.0f, "resumed@1"}, {-2.0f, false, 1.0f, "resumed@1"},
        {0.5f, false, 0.5f, "resumed@8"}, {0.5f, false, 0.0f, nullptr},
        {0.5f, true, 0.5f, "resumed@4"},  {0.5f, true, 0.0f, "resumed@4"},
        {0.0f, true, 1.0f, "resumed@1"},
    };
    for (const WaitCase& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.seconds << " s, realtime " << c.realtime << ", scale " << c.time_scale);
        boot();
        rt::Time::set_time_scale(c.time_scale);
        Host* host = rt::Object::create("host")->add_component<Host>();
        host->start_routine(WaitThenNote(c.seconds, c.realtime));
        EXPECT_TRUE(take_calls().empty()) << "a timed wait never resumes inside start_routine";
        // Twelve frames are 1.5 s of real time, longer than the longest wait, so a case without a
        // note is really stuck and not just late.
        frames(12, 0.125f);
        EXPECT_EQ(take_calls(), c.expected ? Calls{c.expected} : Calls{});
        rt::Time::set_time_scale(1.0f);
    }
}

rt::Routine EndOfFrames(int count) {
    for (int i = 0; i < count; ++i) {
        co_await rt::EndOfFrame{};
        note(at("eof"));
    }
}

TEST_F(RoutineTest, EndOfFrameResumesAtTheEndOfEachFrame) {
    host_->start_routine(EndOfFrames(3));
    frames(4);
    EXPECT_EQ(take_calls(), (Calls{"eof@1", "eof@2", "eof@3"}));
}

// Never ends by itself, so the counters it points to must live for as long as frames run. A resume
// outside the physics step is counted separately instead of being asserted here.
rt::Routine EveryFixedStep(int* resumes, int* outside_step) {
    while (true) {
        co_await rt::NextFixedStep{};
        ++*resumes;
        if (!rt::frame_clock().in_fixed_step) ++*outside_step;
    }
}

TEST_F(RoutineTest, NextFixedStepResumesOncePerPhysicsStep) {
    int resumes = 0;
    int outside = 0;
    host_->start_routine(EveryFixedStep(&resumes, &outside));
    // A step takes 0.02 s of game time, so 0.01 s is not enough for one. The remainder carries
    // over: 0.01 + 3 * 0.05 = 0.16 s, which makes 8 steps.
    frames(1, 0.01f);
    EXPECT_EQ(resumes, 0) << "no physics step this frame";
    frames(3, 0.05f);  // 0.16 s of game time: 8 steps in all
    EXPECT_EQ(resumes, 8);
    EXPECT_EQ(outside, 0);
}

// The comma operator counts each evaluation before giving the result. The lambdas copy the
// pointers, not the flag, so they see later changes. WaitWhile gets the negated flag, which makes
// both branches wait for the same event.
rt::Routine WaitForFlag(const bool* flag, int* checks, bool use_while) {
    if (use_while)
        co_await rt::WaitWhile{[=] { return ++*checks, !*flag; }};
    else
        co_await rt::WaitUntil{[=] { return ++*checks, *flag; }};
    note(at("done"));
}

TEST_F(RoutineTest, ConditionWaitsCheckAtOnceThenOncePerFrameAfterUpdates) {
    for (bool use_while : {false, true}) {
        SCOPED_TRACE(use_while ? "WaitWhile" : "WaitUntil");
        bool flag = true;
        int checks = 0;
        host_->start_routine(WaitForFlag(&flag, &checks, use_while));
        EXPECT_EQ(take_calls(), Calls{at("done")})
            << "a condition that already holds does not wait";
        EXPECT_EQ(checks, 1);

        flag = false;
        checks = 0;
        // The second pass begins at frame 5, not 0, so the expected frame is counted from here:
        // done@3 in the first pass, done@8 in the second.
        int frame = static_cast<int>(rt::Time::frame_count());
        host_->start_routine(WaitForFlag(&flag, &checks, use_while));
        host_->on_update_do = [&] {
            if (static_cast<int>(rt::Time::frame_count()) == frame + 3) flag = true;
        };
        frames(5);
        // Set in update of the third frame and seen by that same frame's routine pass.
        EXPECT_EQ(take_calls(), Calls{"done@" + std::to_string(frame + 3)});
        // One check inside start_routine and one in each of the three frames up to the change. The
        // two frames after that add none, because the routine has ended.
        EXPECT_EQ(checks, 1 + 3);
        // The action refers to this pass's flag and frame, so it must not outlive them.
        host_->on_update_do = nullptr;
    }
}

rt::Routine AwaitOther(rt::RoutineHandle other) {
    co_await rt::WaitRoutine{other};
    note(at("waiter"));
}

TEST_F(RoutineTest, WaitRoutineResumesOnceTheOtherEndsOrIsStopped) {
    rt::RoutineHandle finishing = host_->start_routine(Ticks("other", 2));
    host_->start_routine(AwaitOther(finishing));
    frames(4);
    Calls got = take_calls();
    // Stops the test before the indexing below could run past the end of a shorter list.
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[1], "other@2");
    // Either frame is accepted: the waiter may resume in the frame the other routine ends or in
    // the one after.
    EXPECT_TRUE(got[2] == "waiter@2" || got[2] == "waiter@3") << got[2];

    rt::RoutineHandle endless = host_->start_routine(Ticks("endless", 1000));
    host_->start_routine(AwaitOther(endless));
    frames(1);
    // Stopped between frames 5 and 6, so the waiter is released in frame 6 without another note
    // from the endless routine.
    host_->stop_routine(endless);
    frames(1);
    EXPECT_EQ(take_calls(), (Calls{"endless@5", "waiter@6"}));

    // A finished routine and an empty handle both count as ended, so these waiters run through
    // inside start_routine while the frame count is still 6.
    host_->start_routine(AwaitOther(finishing));
    host_->start_routine(AwaitOther(rt::RoutineHandle{}));
    EXPECT_EQ(take_calls(), (Calls{"waiter@6", "waiter@6"})) << "nothing left to wait for";
}

rt::Routine ReachFrameThreeBy(int path, std::string label) {
    const std::uint64_t* frame = &rt::frame_clock().frame;
    switch (path) {
        case 0:  // a timer
            co_await rt::WaitSeconds{0.375f};
            break;
        case 1:  // a real-time timer
            co_await rt::WaitSecondsRealtime{0.375f};
            break;
        case 2:  // one frame at a time
            for (int i = 0; i < 3; ++i) co_await rt::NextFrame{};
            break;
        case 3:  // a condition
            co_await rt::WaitUntil{[frame] { return *frame >= 3; }};
            break;
        case 4:  // the end of frame 2, then a frame
            co_await rt::WaitUntil{[frame] { return *frame >= 2; }};
            co_await rt::EndOfFrame{};
            co_await rt::NextFrame{};
            break;
        default:  // a physics step of frame 2, then a frame
            // This condition is met after the updates of frame 1, when that frame's physics steps
            // are over. The next step therefore belongs to frame 2, and the NextFrame after it
            // leads to frame 3.
            co_await rt::WaitUntil{[frame] { return *frame >= 1; }};
            co_await rt::NextFixedStep{};
            co_await rt::NextFrame{};
            break;
    }
    note(at(label));
}

TEST_F(RoutineTest, RoutinesWakingInOneFrameResumeInStartOrderWhateverTheyWaitedFor) {
    // Started so that start order differs from the order of each kind of wait.
    const int paths[] = {4, 5, 0, 1, 2, 3, 5, 4, 3, 2, 1, 0};
    Calls expected;
    // Labels run from a to l in start order. Each of the six paths occurs twice, in differing
    // positions, so grouping the wake-ups by kind of wait would break the expected order.
    for (int i = 0; i < 12; ++i) {
        std::string label(1, static_cast<char>('a' + i));
        host_->start_routine(ReachFrameThreeBy(paths[i], label));
        expected.push_back(label + "@3");
    }
    frames(4, 0.125f);  // 1/8 s frames keep game time exact
    EXPECT_EQ(take_calls(), expected);
}

rt::Routine SleepThenNote(float seconds, std::string label) {
    co_await rt::WaitSeconds{seconds};
    note(at(label));
}

TEST_F(RoutineTest, TimedWaitsWakeOnTimeWhenOthersAreStoppedAroundThem) {
    std::vector<rt::RoutineHandle> handles;
    std::vector<int> wake_frame;
    for (int i = 0; i < 40; ++i) {
        // 17 and 40 share no factor, so no two routines get the same frame. For i = 25, 425 % 40 +
        // 1 gives 26.
        wake_frame.push_back((i * 17) % 40 + 1);  // every frame from 1 to 40, shuffled
        handles.push_back(host_->start_routine(
            SleepThenNote(0.125f * static_cast<float>(wake_frame.back()), std::to_string(i))));
    }
    // Stopped before any wakes, and (25, 35: due at frames 26 and 36) while others wake.
    for (int i = 0; i < 40; i += 3) host_->stop_routine(handles[static_cast<size_t>(i)]);
    frames(10, 0.125f);
    // Ten frames have run, so both timers are still pending among others that have already been
    // removed or have fired.
    host_->stop_routine(handles[25]);
    host_->stop_routine(handles[35]);
    frames(35, 0.125f);
    Calls expected;
    // One routine at most wakes in a frame, so sorting by frame fixes the whole order. Of 40
    // routines, 14 were stopped at the start and 2 later, which leaves 24 notes.
    for (int frame = 1; frame <= 40; ++frame)
        for (int i = 0; i < 40; ++i)
            if (wake_frame[static_cast<size_t>(i)] == frame && i % 3 != 0 && i != 25 && i != 35)
                expected.push_back(std::to_string(i) + "@" + std::to_string(frame));
    EXPECT_EQ(take_calls(), expected);
}

// Repeats one kind of wait forever, so it ends only from outside. The label carries no frame
// number, because the test counts notes instead of matching frames.
rt::Routine WaitsOfEveryKind(int kind, std::string label, rt::RoutineHandle other) {
    while (true) {
        switch (kind) {
            case 0:
                co_await rt::WaitSeconds{0.05f};
                break;
            case 1:
                co_await rt::WaitSecondsRealtime{0.05f};
                break;
            case 2:
                co_await rt::EndOfFrame{};
                break;
            case 3:
                co_await rt::NextFixedStep{};
                break;
            case 4:
                co_await rt::WaitUntil{[] { return rt::Time::frame_count() % 2 == 0; }};
                // Needed to let go of the frame: a condition that already holds does not wait, so
                // without this line the loop would spin forever within one even frame. The
                // NextFrame after WaitRoutine does the same should the other routine have ended.
                co_await rt::NextFrame{};
                break;
            case 5:
                co_await rt::WaitRoutine{other};
                co_await rt::NextFrame{};
                break;
            default:
                co_await rt::NextFrame{};
                break;
        }
        note(label);
    }
}

// Switches off the object that owns the routine while the routine itself is running. The body
// still goes on to its next wait, which gives the "deactivated" note, but that wait must never
// return.
rt::Routine DeactivateOwnObjectInFrame(Host* self, std::uint64_t frame) {
    while (rt::Time::frame_count() < frame) co_await rt::NextFrame{};
    self->object().set_active(false);
    note("deactivated");
    co_await rt::NextFrame{};
    note("after");
}

TEST_F(RoutineTest, AnOwnerStoppedInTheMiddleOfAFrameEndsEachOfItsRoutinesWhereverTheyWait) {
    Host* other = rt::Object::create("other")->add_component<Host>();
    rt::RoutineHandle endless = other->start_routine(Ticks("endless", 1000000));
    std::vector<rt::RoutineHandle> mine;
    // Interleaved with another owner's routines, and stopped by one of its own routines that
    // sits in the middle of the start order.
    for (int kind = 0; kind <= 6; ++kind) {
        mine.push_back(host_->start_routine(WaitsOfEveryKind(kind, "mine", endless)));
        other->start_routine(WaitsOfEveryKind(kind, "theirs", endless));
        if (kind == 3) mine.push_back(host_->start_routine(DeactivateOwnObjectInFrame(host_, 3)));
    }
    frames(2, 0.05f);
    EXPECT_GT(count_of(take_calls(), "mine"), 0);
    // Routines started before the deactivating one may still note "mine" in this frame, so the
    // test for silence begins with the next frame.
    frames(1, 0.05f);
    Calls third = take_calls();
    EXPECT_EQ(count_of(third, "deactivated"), 1);
    for (const auto& h : mine) EXPECT_TRUE(h.done());
    frames(6, 0.05f);
    Calls later = take_calls();
    EXPECT_EQ(count_of(later, "mine") + count_of(later, "after"), 0);
    // Four notes a frame is a cautious floor for seven routines: kind 5 stays silent while the
    // endless one runs, and kind 4 notes in every second frame.
    EXPECT_GE(count_of(later, "theirs"), 6 * 4) << "the other owner's routines carry on";
    // The survivors are the endless routine and the seven labelled "theirs".
    EXPECT_EQ(engine().routines().running(), 8u);
}

rt::Routine Child(std::string label) {
    note(at(label + ".first"));
    co_await rt::NextFrame{};
    note(at(label + ".end"));
}

rt::Routine Parent() {
    note(at("parent.first"));
    co_await Child("a");
    note(at("parent.middle"));
    co_await Child("b");
    note(at("parent.end"));
}

// Awaiting a child takes no frame of its own. In frame 1 a single resume ends child a, continues
// the parent and runs b up to its first wait.
TEST_F(RoutineTest, AwaitedChildStartsAtOnceAndParentContinuesWhenItEnds) {
    rt::RoutineHandle h = host_->start_routine(Parent());
    EXPECT_EQ(take_calls(), (Calls{"parent.first@0", "a.first@0"}));
    frames(1);
    EXPECT_EQ(take_calls(), (Calls{"a.end@1", "parent.middle@1", "b.first@1"}));
    frames(1);
    EXPECT_EQ(take_calls(), (Calls{"b.end@2", "parent.end@2"}));
    EXPECT_TRUE(h.done());
}

rt::Routine Instant(int* count) {
    ++*count;
    // Makes this function a coroutine; it has no other co_ keyword and ends without ever waiting.
    co_return;
}

rt::Routine ManyInstantChildren(int children, int* count) {
    for (int i = 0; i < children; ++i) co_await Instant(count);
    note("chain.done");
}

// Builds a chain of depth + 1 coroutines of which just the innermost waits. When it resumes, each
// parent finishes in turn within the same frame.
rt::Routine Nested(int depth, int* leaves) {
    if (depth == 0) {
        co_await rt::NextFrame{};
        ++*leaves;
        co_return;
    }
    co_await Nested(depth - 1, leaves);
}

TEST_F(RoutineTest, LongChainsOfChildrenDoNotGrowTheStack) {
    int count = 0;
    // No child waits, so all 200000 start and end inside this one call. If each used up a little
    // stack until the chain was over, the test would crash here.
    rt::RoutineHandle h = host_->start_routine(ManyInstantChildren(200000, &count));
    EXPECT_EQ(count, 200000);
    EXPECT_EQ(take_calls(), Calls{"chain.done"});
    EXPECT_TRUE(h.done());

    int leaves = 0;
    rt::RoutineHandle deep = host_->start_routine(Nested(2000, &leaves));
    frames(1);
    EXPECT_EQ(leaves, 1);
    EXPECT_TRUE(deep.done());
}

// One way to stop a host's routines, applied between frames 1 and 2, with the number of ticks
// still expected in frames 2 to 5. A deferred destroy lets the tick of frame 2 through, hence 1,
// and destroy_now allows none. Disabling the component does not end its routines, hence 4.
struct EndCase {
    const char* name;
    std::function<void(rt::Object& root, rt::Object& object, Host& host,
                       const rt::RoutineHandle& h)>
        act;
    int ticks_after;  // in the frames that follow
};

TEST_F(RoutineTest, RoutinesEndSilentlyWithTheirOwnersObject) {
    const EndCase cases[] = {
        {"object deactivated", [](auto&, rt::Object& o, Host&, auto&) { o.set_active(false); }, 0},
        {"ancestor deactivated", [](rt::Object& r, auto&, Host&, auto&) { r.set_active(false); },
         0},
        {"object destroyed", [](auto&, rt::Object& o, Host&, auto&) { rt::destroy(&o); }, 1},
        {"object destroyed now",
         [](auto&, rt::Object& o, Host&, auto&) { rt::Engine::current().destroy_now(&o); },
         0},
        {"component destroyed",
         [](auto&, auto&, Host& h, auto&) { rt::Engine::current().destroy(&h); }, 1},
        {"stopped by handle",
         [](auto&, auto&, Host& h, const rt::RoutineHandle& r) { h.stop_routine(r); }, 0},
        {"all stopped", [](auto&, auto&, Host& h, auto&) { h.stop_all_routines(); }, 0},
        {"component disabled", [](auto&, auto&, Host& h, auto&) { h.set_enabled(false); }, 4},
    };
    for (const EndCase& c : cases) {
        SCOPED_TRACE(c.name);
        boot();
        rt::Object* root = rt::Object::create("root");
        rt::Object* object = rt::Object::create("host", *root);
        Host* host = object->add_component<Host>();
        // Tells later whether the object still exists; the raw pointer must not be used once this
        // reference is empty.
        rt::Ref<rt::Object> object_ref(object);
        rt::RoutineHandle h = host->start_routine(Ticks("tick", 100));
        Host* other = rt::Object::create("other")->add_component<Host>();
        rt::RoutineHandle sibling = other->start_routine(Ticks("x", 100));
        frames(1);
        take_calls();

        LogCapture log;
        c.act(*root, *object, *host, h);
        frames(4);
        // Reads the log through calls(), which leaves it in place for the following count of the
        // other routine.
        EXPECT_EQ(count_of(calls(), "tick@2") + count_of(calls(), "tick@3") +
                      count_of(calls(), "tick@4") + count_of(calls(), "tick@5"),
                  c.ticks_after);
        EXPECT_EQ(count_of(calls(), "x@5"), 1) << "other routines carry on";
        // The routine has 100 ticks to make, so within these frames it can be done only because
        // the action ended it.
        EXPECT_EQ(h.done(), c.ticks_after < 4);
        // Waking the object again does not bring an ended routine back.
        if (object_ref) {
            root->set_active(true);
            object->set_active(true);
        }
        take_calls();
        frames(2);
        EXPECT_EQ(count_of(calls(), "tick@6"), c.ticks_after == 4 ? 1 : 0);
        EXPECT_EQ(log.Count(rt::LogLevel::Warning) + log.Count(rt::LogLevel::Error), 0);
        EXPECT_FALSE(sibling.done());
    }
}

rt::Routine DestroyOwnObject(Host* self, bool immediate) {
    note("before");
    co_await rt::NextFrame{};
    if (immediate)
        rt::Engine::current().destroy_now(&self->object());
    else
        rt::destroy(&self->object());
    // Runs even after destroy_now, so the coroutine must survive until its next wait. Nothing from
    // here on may use self.
    note("requested");
    co_await rt::NextFrame{};
    note("after");
}

// The first frame makes the request and the two after it would reveal a wrong resume through an
// "after" note.
TEST_F(RoutineTest, RoutineCanDestroyItsOwnObject) {
    for (bool immediate : {false, true}) {
        SCOPED_TRACE(immediate ? "destroy_now" : "destroy");
        boot();
        rt::Object* o = rt::Object::create("self");
        Host* host = o->add_component<Host>();
        rt::Ref<rt::Object> ref(o);
        LogCapture log;
        rt::RoutineHandle h = host->start_routine(DestroyOwnObject(host, immediate));
        frames(3);
        EXPECT_EQ(take_calls(), (Calls{"before", "requested"}));
        EXPECT_FALSE(ref);
        EXPECT_TRUE(h.done());
        EXPECT_EQ(log.Count(rt::LogLevel::Error), 0);
    }
}

rt::Routine ThrowsAfterAFrame() {
    co_await rt::NextFrame{};
    throw std::runtime_error("boom");
}

rt::Routine ThrowsAtOnce() {
    throw std::runtime_error("early");
    // Never reached, but it makes the function a coroutine. Without it the exception would be
    // thrown while the argument is evaluated, before start_routine is entered.
    co_return;
}

TEST_F(RoutineTest, ExceptionIsLoggedAndEndsOnlyThatRoutine) {
    LogCapture log;
    rt::RoutineHandle early = host_->start_routine(ThrowsAtOnce(), "early-one");
    EXPECT_TRUE(early.done());
    EXPECT_EQ(log.CountContaining(rt::LogLevel::Error, {"early-one", "early"}), 1);

    rt::RoutineHandle failing = host_->start_routine(ThrowsAfterAFrame(), "thrower");
    rt::RoutineHandle healthy = host_->start_routine(Ticks("tick", 3));
    // The throwing routine was started before the healthy one and fails in frame 1, yet tick@1
    // must still appear: one failure does not cut short the pass over the others.
    frames(3);
    EXPECT_EQ(log.CountContaining(rt::LogLevel::Error, {"thrower", "boom"}), 1);
    EXPECT_TRUE(failing.done());
    EXPECT_EQ(take_calls(), (Calls{"tick@1", "tick@2", "tick@3"}));
    EXPECT_TRUE(healthy.done());
    EXPECT_EQ(host_->updates, 3);
    EXPECT_TRUE(host_->is_live());
}

// The flag picks where the failure surfaces: inside start_routine, or in the resume of a later
// frame.
rt::Routine ThrowingChild(bool wait_first) {
    if (wait_first) co_await rt::NextFrame{};
    throw std::runtime_error("child failed");
}

rt::Routine ParentOfThrowingChild(bool wait_first) {
    note("parent.before");
    co_await ThrowingChild(wait_first);
    note("parent.after");
    co_await rt::NextFrame{};
    note("parent.later");
}

// The parent catches nothing, so neither of its later notes may appear. One error is expected for
// the chain, under the name given to the outermost routine; a fresh log capture in each pass keeps
// the counts apart.
TEST_F(RoutineTest, ExceptionInAChildEndsTheWholeChain) {
    for (bool wait_first : {false, true}) {
        SCOPED_TRACE(wait_first ? "child waited first" : "child threw at once");
        LogCapture log;
        rt::RoutineHandle h = host_->start_routine(ParentOfThrowingChild(wait_first), "chain");
        frames(3);
        EXPECT_EQ(take_calls(), Calls{"parent.before"});
        EXPECT_TRUE(h.done());
        EXPECT_EQ(log.CountContaining(rt::LogLevel::Error, {"chain", "child failed"}), 1);
    }
}

TEST_F(RoutineTest, StartingOnAnInactiveObjectWarnsAndReturnsADoneHandle) {
    object_->set_active(false);
    LogCapture log;
    rt::RoutineHandle h = host_->start_routine(TwoSteps(), "blink");
    EXPECT_TRUE(h.done());
    // TwoSteps would note "first" at once if it ran, so an empty log shows that not even its first
    // step was taken.
    EXPECT_TRUE(take_calls().empty());
    EXPECT_EQ(log.CountContaining(rt::LogLevel::Warning, {"blink"}), 1);
}

}  // namespace
}  // namespace runtime_tests

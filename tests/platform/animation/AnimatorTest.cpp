/*
 * Drives rt::Animator through frames of the runtime and checks the poses, events, state changes
 * and log lines that come out. A typical case builds clips and a controller in code, attaches them
 * to an object with animated(), moves time on with frames(count, seconds), then reads the
 * transforms, the current state or the fixture's sink. Without a step length frames() advances
 * 1/60 s per frame, so 600 frames stand for 10 s. sink_ refers to the object animated() built
 * last, so a case that builds several reads the newest. Parameters and speed are set between
 * frames and show their effect at the next step.
 */
#include <cmath>
#include <string>
#include <vector>

#include "platform/animation/AnimationFixture.h"

namespace runtime_tests {
namespace {

using rt::AnimatedProperty;
using rt::ConditionMode;
using rt::ParameterType;

class AnimatorTest : public AnimationTest {
protected:
    // The base registers the component and asset types, and boot() comes after it, so that the
    // runtime starts with those types known.
    void SetUp() override {
        AnimationTest::SetUp();
        boot();
    }

    // A 1 s looping firing clip with one "Shoot" event at 0.5 s, its speed from "FireRate".
    rt::AnimatorController* gun(float fire_rate) {
        rt::AnimationClip* fire = clip("Fire", 1.0f);
        fire->add_event(0.5f, "Shoot");
        rt::AnimatorController* c = controller("Gun");
        c->add_parameter("FireRate", ParameterType::Float).default_float = fire_rate;
        // The state looks its speed up by parameter name, so fire_rate holds until a set_float()
        // replaces it. At 2.8 the 1 s cycle takes 1 / 2.8 = 0.357 s.
        c->add_state("Fire", fire).speed_parameter = "FireRate";
        return c;
    }
};

TEST_F(AnimatorTest, LoopingCurvesDrivePositionRotationAndScaleAtKnownTimes) {
    // Each key gives time, value and the slopes on its two sides. Slopes of 1 and -1 match the
    // straight lines between the height keys, so Y is 0.5 at 0.5 s and again at 1.5 s, with a
    // sharp turn at 1 s.
    rt::AnimationClip* bob = clip("Bob", 2.0f);
    // Up and down by one unit; a quarter turn over the clip; a scale eased in and out.
    bob->add_curve("Body", AnimatedProperty::PositionY,
                   rt::Curve({{0, 0, 1, 1}, {1, 1, 1, -1}, {2, 0, -1, -1}}));
    bob->add_curve("Body/Head", AnimatedProperty::RotationY, line(0, 0, 2, 90));
    bob->add_curve("Body", AnimatedProperty::ScaleX, rt::Curve({{0, 1, 0, 0}, {2, 2, 0, 0}}));
    // The runner gets no child called "Tail", so this curve has nothing to drive. It must cost one
    // warning and leave the other curves working.
    bob->add_curve("Tail", AnimatedProperty::PositionX, constant(5));
    rt::AnimatorController* c = controller("Runner");
    c->add_state("Run", bob);

    // The capture has to exist before set_controller(), because curve paths are matched to
    // children there and the warning is expected straight after it.
    LogCapture log;
    rt::Object* runner = rt::Object::create("Runner");
    rt::Object* body_object = rt::Object::create("Body", *runner);
    rt::Object* head = rt::Object::create("Head", *body_object);
    // Starting values in channels the clip has no curve for: X of the position, and pitch and roll
    // beside a driven yaw. They would be lost if the animator wrote whole vectures from its curves
    // alone.
    body_object->transform().set_local_position({3, 0, 0});
    head->transform().set_local_euler_angles({10, 0, 20});
    auto* a = runner->add_component<rt::Animator>();
    a->set_controller(c);
    EXPECT_EQ(log.CountContaining(rt::LogLevel::Warning, {"'Runner'", "'Tail'"}), 1);

    struct Case {
        int frames;  // of 0.25 s since the start
        float y, yaw, scale_x;
    };
    // Hermite with flat ends: 3u^2 - 2u^3 of the way at u = t / 2.
    const Case cases[] = {{2, 0.5f, 22.5f, 1.15625f},
                          {4, 1.0f, 45.0f, 1.5f},
                          {6, 0.5f, 67.5f, 1.84375f},
                          {9, 0.25f, 11.25f, 1.04296875f}};  // 2.25 s: a quarter into the loop
    // The frame counts in the table are totals since the start, so each case advances by the
    // difference: 2, 2, 2, then 3 frames.
    int done = 0;
    for (const Case& k : cases) {
        frames(k.frames - done, 0.25f);
        done = k.frames;
        SCOPED_TRACE(k.frames);
        rt::Transform& b = body_object->transform();
        EXPECT_NEAR(b.local_position().y, k.y, 1e-4f);
        EXPECT_FLOAT_EQ(b.local_position().x, 3.0f) << "an undriven channel keeps its value";
        EXPECT_NEAR(b.local_scale().x, k.scale_x, 1e-4f);
        EXPECT_FLOAT_EQ(b.local_scale().y, 1.0f);
        rt::Vec3 e = head->transform().local_euler_angles();
        EXPECT_NEAR(e.y, k.yaw, 1e-3f);
        EXPECT_NEAR(e.x, 10.0f, 1e-3f) << "the other Euler angles keep theirs";
        EXPECT_NEAR(e.z, 20.0f, 1e-3f);
    }
    // Nine frames of 0.25 s make 2.25 s, and 2.25 / 2 = 1.125: one full loop plus an eighth of the
    // next.
    EXPECT_NEAR(a->normalised_time(), 1.125f, 1e-5f) << "normalised time counts loops";
    // Matching the curves to the children again meets the same missing "Tail", and the count has
    // to stay at one.
    a->rebind();
    EXPECT_EQ(log.CountContaining(rt::LogLevel::Warning, {"'Tail'"}), 1) << "logged once";
}

TEST_F(AnimatorTest, AnEventFiresOncePerCycleAtTheCadenceOfItsSpeed) {
    struct Case {
        float fire_rate;
        float animator_speed;
        int shots;  // over 10 s: events at (0.5 + k) / speed
    };
    // State speed and animator speed multiply, so 1.4 x 2.0 must behave like 2.8 x 1.0. There the
    // last shot falls at 27.5 / 2.8 = 9.82 s, the 28th inside 10 s. At 0.5 the shots fall at 1, 3,
    // 5, 7 and 9 s. A zero in either factor stops the clip before its event.
    const Case cases[] = {{1.0f, 1.0f, 10}, {2.8f, 1.0f, 28}, {0.5f, 1.0f, 5},
                          {1.4f, 2.0f, 28}, {0.0f, 1.0f, 0},  {2.8f, 0.0f, 0}};
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.fire_rate << " x " << k.animator_speed);
        // A fresh object for each case starts its clip at 0 and brings an empty sink. The
        // controller's default of 1.0 is then overridden on the animator.
        rt::Animator* a = animated("Gun", gun(1.0f));
        a->set_float("FireRate", k.fire_rate);
        a->speed = k.animator_speed;
        const double start = rt::frame_clock().time;
        frames(600);
        ASSERT_EQ(static_cast<int>(sink_->shots.size()), k.shots);
        if (k.shots == 0) continue;
        const double speed = static_cast<double>(k.fire_rate) * k.animator_speed;
        const double frame = 1.0 / 60.0;
        // A shot is noted with the time of the frame that crosses the event, not the event's own
        // time, so it may be off by up to one frame.
        EXPECT_NEAR(sink_->shots[0] - start, 0.5 / speed, frame);
        for (size_t i = 1; i < sink_->shots.size(); ++i)
            EXPECT_NEAR(sink_->shots[i] - sink_->shots[i - 1], 1.0 / speed, frame) << i;
        a->object().set_active(false);
    }
}

TEST_F(AnimatorTest, ALongFrameFiresEveryCrossingInOrder) {
    // The events are added out of time order on purpose: they must fire by time, not in the order
    // they were added.
    rt::AnimationClip* c = clip("Marks", 1.0f);
    c->add_event(0.75f, "Note", std::string("B"));
    c->add_event(0.0f, "Note", std::string("0"));
    c->add_event(0.25f, "Note", std::string("A"));
    rt::AnimatorController* ctl = controller("Marks");
    ctl->add_state("Marks", c);
    rt::Animator* a = animated("Marker", ctl);
    a->speed = 8.0f;  // 2.4 cycles per frame of 0.3 s

    frames(1, 0.3f);  // [0, 2.4]: the first step includes its start
    EXPECT_EQ(sink_->notes, (std::vector<std::string>{"0", "A", "B", "0", "A", "B", "0", "A"}));
    sink_->notes.clear();
    // The start of this step is left out and its end included, so no event falls between two steps
    // or fires in both. Crossed here are 2.75, 3, 3.25, 3.75, 4, 4.25 and 4.75.
    frames(1, 0.3f);  // (2.4, 4.8]
    EXPECT_EQ(sink_->notes, (std::vector<std::string>{"B", "0", "A", "B", "0", "A", "B"}));
    sink_->notes.clear();
    a->speed = 0.0f;
    frames(30, 0.3f);
    EXPECT_TRUE(sink_->notes.empty()) << "a paused clip fires nothing, not even where it stands";

    // Frames that end exactly on an event's time fire it in that frame and not again.
    a->speed = 1.0f;
    // play() restarts the state at 0, and its first step includes that start again, hence the
    // leading "0". Steps of 0.125 s are exact in binary, so the frames land on 0.25, 0.75 and 1.0
    // without rounding. The last "0" is the start of the second cycle, reached at 1.0.
    a->play("Marks");
    frames(8, 0.125f);  // [0, 1]
    EXPECT_EQ(sink_->notes, (std::vector<std::string>{"0", "A", "B", "0"}));
}

TEST_F(AnimatorTest, AnEventThatStopsTheAnimatorEndsThatFramesEvents) {
    rt::AnimationClip* c = clip("Vanish", 1.0f);
    c->add_event(0.25f, "Note", std::string("before"));
    c->add_event(0.5f, "Hide");
    c->add_event(0.75f, "Note", std::string("after"));
    rt::AnimationClip* other = clip("Other", 1.0f);
    other->add_event(0.0f, "Note", std::string("other"));
    rt::AnimatorController* ctl = controller("Vanish");
    ctl->add_state("Vanish", c);
    ctl->add_state("Other", other);

    rt::Animator* a = animated("Ghost", ctl);
    // At speed 1 this reaches 0.3 s and passes just the event at 0.25.
    frames(1, 0.3f);
    // The next step runs from 0.3 to 0.3 + 4 x 0.3 = 1.5, which would also cross 0.75 and 1.25.
    // Hide() switches the object off at 0.5, in the middle of that walk, so neither note may
    // follow.
    a->speed = 4.0f;
    frames(1, 0.3f);  // crosses 0.5 (hides) before 0.75
    EXPECT_EQ(sink_->notes, (std::vector<std::string>{"before"}));
    EXPECT_FALSE(a->object().active_self());

    // Reactivated, it starts the entry state again; an event that plays another state ends
    // the rest of the old state's events in that frame.
    sink_->notes.clear();
    a->speed = 1.0f;
    a->object().set_active(true);
    EXPECT_EQ(a->current_state_name(), "Vanish");
    EXPECT_FLOAT_EQ(a->normalised_time(), 0.0f);
    // The callback changes state from inside an event, while the step is still going through the
    // old clip. The new state's event at 0 is not fired in that frame; it waits for the next step.
    sink_->on_note = [a] { a->play("Other"); };
    frames(1, 0.3f);
    EXPECT_EQ(sink_->notes, (std::vector<std::string>{"before"}));
    EXPECT_EQ(a->current_state_name(), "Other");
    // Cleared before the next frame, as the note "other" would otherwise call play("Other") again
    // from its own event.
    sink_->on_note = nullptr;
    frames(1);
    EXPECT_EQ(sink_->notes, (std::vector<std::string>{"before", "other"}));
}

TEST_F(AnimatorTest, TheEnemyStateIntegerSelectsItsPoseThroughAnyStateTransitions) {
    rt::AnimationClip* idle = clip("Idle", 1.0f);
    rt::AnimatorController* c = controller("Enemy");
    c->add_parameter("State", ParameterType::Int);
    const char* names[] = {"Standing", "Aiming", "Death"};
    for (int i = 0; i < 3; ++i) {
        c->add_state(names[i], idle);
        // "*" lets a transition start from whatever state is current, so one per pose is enough to
        // get from any pose to any other. The thresholds are floats, even for an Int parameter: 0,
        // 1 and 2 here.
        c->add_transition("*", names[i])
            .when("State", ConditionMode::Equals, static_cast<float>(i));
    }
    rt::Animator* a = animated("Enemy", c);
    EXPECT_EQ(a->current_state_name(), "Standing") << "the first state is the entry";

    a->set_int("State", 1);
    EXPECT_EQ(a->get_int("State"), 1);
    frames(1);
    EXPECT_EQ(a->current_state_name(), "Aiming");
    frames(90);
    EXPECT_EQ(a->current_state_name(), "Aiming");
    // The frame that takes the transition also advances the new state, so 1 + 90 frames have
    // played. Had the transition, whose condition still holds, been taken again, the time would
    // have gone back to the start.
    EXPECT_NEAR(a->normalised_time(), 91.0f / 60.0f, 1e-3f)
        << "a transition that still holds does not restart the state it led to";

    a->object().set_active(false);
    a->object().set_active(true);
    // Read before a frame has run, so the entry state is seen although State is still 1. The next
    // step then takes the transition to "Aiming" again.
    EXPECT_EQ(a->current_state_index(), 0) << "re-enabled: the entry state, parameters kept";
    frames(1);
    EXPECT_EQ(a->current_state_name(), "Aiming");
    a->set_int("State", 2);
    frames(1);
    EXPECT_EQ(a->current_state_name(), "Death");
}

TEST_F(AnimatorTest, ConditionsCompareEachParameterType) {
    struct Case {
        ParameterType type;
        ConditionMode mode;
        float threshold;
        float value;  // set as the parameter's type
        bool taken;
    };
    using P = ParameterType;
    using M = ConditionMode;
    // Greater and Less are strict: a value equal to the threshold takes neither. Bool and Trigger
    // rows leave the threshold at 0, since their modes test the value alone.
    const Case cases[] = {
        {P::Int, M::Equals, 2, 2, true},
        {P::Int, M::Equals, 2, 3, false},
        {P::Int, M::NotEquals, 2, 3, true},
        {P::Int, M::NotEquals, 2, 2, false},
        {P::Int, M::Greater, 1, 2, true},
        {P::Int, M::Greater, 1, 1, false},
        {P::Int, M::Less, 1, 0, true},
        {P::Int, M::Less, 1, 1, false},
        {P::Float, M::Greater, 0.5f, 0.6f, true},
        {P::Float, M::Greater, 0.5f, 0.5f, false},
        {P::Float, M::Less, 0.5f, 0.4f, true},
        {P::Float, M::Less, 0.5f, 0.5f, false},
        {P::Bool, M::True, 0, 1, true},
        {P::Bool, M::True, 0, 0, false},
        {P::Bool, M::False, 0, 0, true},
        {P::Bool, M::False, 0, 1, false},
        {P::Trigger, M::True, 0, 1, true},
        {P::Trigger, M::True, 0, 0, false},
    };
    int n = 0;
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << "case " << n);
        rt::AnimatorController* c = controller("Conditions" + std::to_string(n++));
        c->add_parameter("P", k.type);
        // A state needs no clip to be entered or left, which keeps the condition as the one thing
        // that decides the result.
        c->add_state("A", nullptr);
        c->add_state("B", nullptr);
        c->add_transition("A", "B").when("P", k.mode, k.threshold);
        rt::Animator* a = animated("Tested", c);
        switch (k.type) {
            case P::Int:
                a->set_int("P", static_cast<int>(k.value));
                break;
            case P::Float:
                a->set_float("P", k.value);
                break;
            case P::Bool:
                a->set_bool("P", k.value != 0);
                break;
            case P::Trigger:
                // A trigger can be set but is given no false value here, so the row that expects
                // no transition leaves it untouched.
                if (k.value != 0) a->set_trigger("P");
                break;
        }
        frames(1);
        EXPECT_EQ(a->current_state_name(), k.taken ? "B" : "A");
        a->object().set_active(false);
    }
}

TEST_F(AnimatorTest, ATriggerIsUsedOnceAndWaitsUntilATransitionTakesIt) {
    rt::AnimationClip* jump = clip("Jump", 0.5f, false);
    jump->add_event(0.5f, "Note", std::string("landed"));
    rt::AnimatorController* c = controller("Jumper");
    c->add_parameter("Jump", ParameterType::Trigger);
    c->add_state("Run", clip("Run", 1.0f));
    c->add_state("Jump", jump);
    c->add_transition("Run", "Jump").when("Jump", ConditionMode::True);
    c->add_transition("Jump", "Run").has_exit_time = true;  // at the end of the jump
    rt::Animator* a = animated("Jumper", c);

    a->set_trigger("Jump");
    // Setting a trigger that is already set does not count up: the one transition below clears it
    // completely.
    a->set_trigger("Jump");
    frames(1);
    EXPECT_EQ(a->current_state_name(), "Jump");
    EXPECT_FALSE(a->get_bool("Jump")) << "the transition used the trigger up";

    a->set_trigger("Jump");  // nothing leaves Jump on it: it waits
    // The jump began in the frame before, so 1 + 29 frames make 0.5 s. Transitions are looked at
    // before the clip advances, so reaching the end shows as a change of state one frame later.
    frames(29);              // 0.5 s: the jump's end is reached, its last event fires
    EXPECT_EQ(a->current_state_name(), "Jump");
    EXPECT_EQ(sink_->notes, (std::vector<std::string>{"landed"}));
    frames(1);
    EXPECT_EQ(a->current_state_name(), "Run") << "its exit time";
    frames(1);
    EXPECT_EQ(a->current_state_name(), "Jump") << "the waiting trigger";
    EXPECT_FALSE(a->get_bool("Jump"));
    // The second jump has had one frame. It lands after 29 more, returns to "Run" in the next, and
    // stays there, as no trigger is waiting now.
    frames(120);
    EXPECT_EQ(sink_->notes, (std::vector<std::string>{"landed", "landed"}))
        << "a clip that does not loop fires its end once";
    EXPECT_EQ(a->current_state_name(), "Run");
}

TEST_F(AnimatorTest, ACrossFadeBlendsFromThePoseItLeaves) {
    rt::AnimationClip* idle = clip("Idle", 1.0f);
    idle->add_curve("Body", AnimatedProperty::PositionY, constant(0));
    idle->add_curve("Body", AnimatedProperty::RotationY, constant(0));
    rt::AnimationClip* run = clip("Run", 1.0f);
    run->add_curve("Body", AnimatedProperty::PositionY, constant(1));
    run->add_curve("Body", AnimatedProperty::RotationY, constant(90));
    // ScaleZ is driven by this clip but not by "Idle", so the fade has to blend it from the value
    // the object had at rest.
    run->add_curve("Body", AnimatedProperty::ScaleZ, constant(3));
    rt::AnimatorController* c = controller("Fader");
    c->add_parameter("Go", ParameterType::Trigger);
    c->add_state("Idle", idle);
    c->add_state("Run", run);
    c->add_transition("Idle", "Run").when("Go", ConditionMode::True).duration = 0.5f;
    rt::Object* fader = rt::Object::create("Fader");
    // The scale is set before the animator gets its controller, so that 2 is the resting value it
    // finds.
    rt::Object::create("Body", *fader)->transform().set_local_scale({1, 1, 2});
    auto* a = fader->add_component<rt::Animator>();
    a->set_controller(c);  // Idle leaves the scale as the animator found it
    frames(1, 0.125f);
    EXPECT_FLOAT_EQ(body(a).local_scale().z, 2.0f);

    a->set_trigger("Go");
    for (int k = 1; k <= 4; ++k) {
        frames(1, 0.125f);
        SCOPED_TRACE(k);
        // 0.125 s of a 0.5 s fade adds a quarter per frame, from the frame that takes the
        // transition. The scale goes from 2 to 3, so at k = 2 it is 2.5. "Run" is already the
        // current state during the fade, and the fade is over at k = 4.
        float w = 0.25f * static_cast<float>(k);
        EXPECT_EQ(a->current_state_name(), "Run");
        EXPECT_EQ(a->in_transition(), k < 4);
        EXPECT_NEAR(body(a).local_position().y, w, 1e-5f);
        EXPECT_NEAR(body(a).local_euler_angles().y, 90.0f * w, 1e-3f);
        EXPECT_NEAR(body(a).local_scale().z, 2.0f + w, 1e-5f);
    }

    // A fade cut short by another blends on from where the first had got to.
    a->cross_fade("Idle", 0.5f);
    frames(2, 0.125f);  // 1 -> 0 halfway
    // The start of this fade is the mixed pose at height 0.5, not the pose of either clip: 0.5 +
    // 0.25 x (1 - 0.5) = 0.625. Starting from "Idle" would give 0.25 instead.
    a->cross_fade("Run", 0.5f);
    frames(1, 0.125f);  // from 0.5 a quarter of the way to 1
    EXPECT_NEAR(body(a).local_position().y, 0.625f, 1e-5f);
    EXPECT_TRUE(a->in_transition());
    frames(3, 0.125f);
    EXPECT_FALSE(a->in_transition());
    EXPECT_FLOAT_EQ(body(a).local_position().y, 1.0f);
}

TEST_F(AnimatorTest, EditsToAControllerOrClipInUseAreTakenAtTheNextStep) {
    rt::AnimatorController* c = gun(1.0f);
    rt::AnimationClip* fire = c->states[0].clip.get();
    rt::Animator* a = animated("Gun", c);
    // One step first, so the animator is already running on the controller before it is edited.
    frames(1);

    // Grown in code without prepare(): a state and a parameter the animator has not seen.
    c->add_parameter("State", ParameterType::Int);
    c->add_state("Down", nullptr);
    c->add_transition("*", "Down").when("State", ConditionMode::Equals, 1);
    // The parameter is set before another step has run, so the setter itself has to know the
    // parameter just added.
    a->set_int("State", 1);
    frames(1);
    EXPECT_EQ(a->current_state_name(), "Down");
    a->play("Fire");
    fire->add_event(0.25f, "Note", std::string("early"));  // before the event it already has
    // One second at speed 1 is a single cycle, which passes 0.25 and 0.5 once each.
    frames(60);
    EXPECT_EQ(sink_->notes, (std::vector<std::string>{"early"}));
    EXPECT_EQ(sink_->shots.size(), 1u);
}

TEST_F(AnimatorTest, UnknownParametersAndMissingMethodsAreLoggedOnce) {
    rt::AnimatorController* c = gun(1.0f);
    rt::AnimationClip* fire = c->states[0].clip.get();
    fire->add_event(0.25f, "Reload");
    // Note() takes a string and this event carries a number. The call is refused and logged; the
    // number is not converted.
    fire->add_event(0.75f, "Note", 3);
    rt::Animator* a = animated("Gun", c);

    // The capture begins after the controller is attached, so the event warnings counted below
    // come from playback, not from setup.
    LogCapture log;
    for (int i = 0; i < 3; ++i) {
        // Setter and getter share one warning for the same unknown name, and three rounds do not
        // add to it.
        a->set_float("FireRat", 2.0f);
        a->set_int("FireRate", 2);
        EXPECT_EQ(a->get_int("FireRat"), 0);
        a->play("Reloading");
    }
    EXPECT_FALSE(a->has_parameter("FireRat"));
    EXPECT_FLOAT_EQ(a->get_float("FireRate"), 1.0f) << "a set of the wrong type changes nothing";
    // Four cycles at the unchanged speed of 1 give four shots and meet each bad event four times,
    // yet each is logged once.
    frames(240);
    EXPECT_EQ(sink_->shots.size(), 4u) << "the events that can be called still are";
    EXPECT_TRUE(sink_->notes.empty());

    using rt::LogLevel;
    EXPECT_EQ(log.CountContaining(LogLevel::Warning, {"'Gun'", "'FireRat'", "'Gun'"}), 1);
    EXPECT_EQ(log.CountContaining(LogLevel::Warning, {"'FireRate'", "type float", "not int"}), 1);
    EXPECT_EQ(log.CountContaining(LogLevel::Warning, {"'Reloading'"}), 1);
    EXPECT_EQ(log.CountContaining(LogLevel::Warning, {"'Reload'", "0.25 s", "'Fire'"}), 1);
    EXPECT_EQ(log.CountContaining(LogLevel::Warning, {"'Note'", "string"}), 1);
    // The total guards against extra lines: unknown name, wrong type, unknown state, missing
    // method and wrong argument make five.
    EXPECT_EQ(log.Count(LogLevel::Warning), 5);

    // Without a controller nothing plays and nothing breaks.
    a->set_controller(nullptr);
    a->set_float("FireRate", 1.0f);
    frames(2);
    // With no controller the index is -1 and the name empty, and setters can still be called.
    EXPECT_EQ(a->current_state_index(), -1);
    EXPECT_EQ(a->current_state_name(), "");
}

}  // namespace
}  // namespace runtime_tests

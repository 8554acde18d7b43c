/*
 * Drives the position feedback through a real engine and player, frame by frame, and compares
 * where the targets end up. The fixture builds one object holding a player and one feedback; a
 * test adds targets, sets public fields, calls initialise() and then play(), and advances frames
 * before it checks. That order matters, because initialise() records start positions and sizes the
 * per-target lists that play() uses. Times are chosen as whole frames at 60 per second, so the
 * usual 0.2 s move lasts 12. The last test loads the same feedbacks from scene JSON instead.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "GameTypes.h"
#include "feedbacks/VantorelFeedbackPosition.h"
#include "feedbacks/VantorelFeedbackScale.h"
#include "platform/feedback/FeedbackPlayer.h"
#include "support/GameFixture.h"
#include "support/LogCapture.h"
#include "support/TestEngine.h"

namespace {

using Vantorel::Feedbacks::VantorelFeedbackPosition;
using Modes = VantorelFeedbackPosition::Modes;

// Compares component by component, so a failure names the axis that is off. It serves positions
// reached part-way through a curve; final positions are compared with EXPECT_EQ, since a finished
// move must land exactly.
void ExpectNear(rt::Vec3 actual, rt::Vec3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// A player on "Fx" whose list is one position feedback; frames of 1/60 s.
class PositionFeedback : public ::testing::Test {
protected:
    PositionFeedback() {
        Vantorel::RegisterGameTypes();
        // Plays start inside a frame, as they do in the game: the first step of a move
        // already advances by that frame's time.
        m_Engine.frames(1);
        // The player is added before the feedback. Lists are formed from component order on one
        // object, as the scene test at the end shows, so the feedback has to follow its player.
        m_Fx = rt::Object::create("Fx");
        m_Player = m_Fx->add_component<rt::FeedbackPlayer>();
        m_Feedback = m_Fx->add_component<VantorelFeedbackPosition>();
    }

    // Creates an object and appends it to the feedback's target list, so targets are played in the
    // order of these calls. Call it before initialise(), which is when the feedback looks at its
    // targets. A test that loops over cases must replace the list afterwards, or targets from
    // earlier passes would still be in it.
    rt::Object* Target(const std::string& _name, rt::Vec3 _position, bool _active = true) {
        rt::Object* o = rt::Object::create(_name);
        o->transform().set_position(_position);
        o->set_active(_active);
        m_Feedback->AnimatePositionTargets.emplace_back(o);
        return o;
    }
    void Frames(int _count) { m_Engine.frames(_count); }
    // Tests subtract the value taken at play() from later ones, so their expectations do not
    // depend on how many frames the fixture has already run.
    int Frame() const { return static_cast<int>(rt::Time::frame_count()); }

    testing_support::TestEngine m_Engine;
    rt::Object* m_Fx = nullptr;
    rt::FeedbackPlayer* m_Player = nullptr;
    VantorelFeedbackPosition* m_Feedback = nullptr;
};

TEST_F(PositionFeedback, DefaultsAreZeroTangentCurvesAndADurationScaledByThePlayer) {
    const VantorelFeedbackPosition& f = *m_Feedback;
    // Halfway between two keys of equal slope-free ends is the mean of their values.
    EXPECT_NEAR(f.AnimatePositionCurve.evaluate(0.05f), 0.025f, 1e-6f);
    // A quarter of the way to the first key, at time 0.1 and value 0.05, the smooth step gives 3 *
    // 0.25^2 - 2 * 0.25^3 = 0.1875 - 0.03125 = 0.15625 of that key's value. A straight line would
    // give 0.25, so this tells the two shapes apart where the midpoint cannot.
    EXPECT_NEAR(f.AnimatePositionCurve.evaluate(0.025f), 0.05f * 0.15625f, 1e-6f);
    EXPECT_NEAR(f.AnimatePositionCurve.evaluate(0.5f), 0.5f, 1e-6f);
    EXPECT_FLOAT_EQ(f.AnimatePositionCurveX.evaluate(0.3f), 1.0f);
    // Midway between the keys at 0.3 (value 1) and 0.6 (value -1), so the mean is 0.
    EXPECT_NEAR(f.AnimatePositionCurveX.evaluate(0.45f), 0.0f, 1e-6f);
    EXPECT_FLOAT_EQ(f.AnimatePositionCurveY.evaluate(0.6f), -1.0f);
    EXPECT_EQ(f.menu_path(), "Vantorel/Transform/Multiple Object Position");

    m_Player->duration_multiplier = 3.0f;
    m_Player->items();
    // The default 0.2 s times the player's multiplier of 3.
    EXPECT_FLOAT_EQ(m_Feedback->duration(), 0.6f);
    // The setter writes the raw field and does not divide by the multiplier, so what is set and
    // what duration() returns differ while the multiplier is not 1.
    m_Feedback->set_duration(0.5f);
    EXPECT_FLOAT_EQ(m_Feedback->AnimatePositionDuration, 0.5f) << "stored unchanged";
}

TEST_F(PositionFeedback, ThreeTargetsStartInTurnAndEachIsReachedAfterTheDelayBetweenThem) {
    // The targets begin inactive so that the frame in which each one becomes active marks the
    // start of its move.
    std::vector<rt::Object*> targets{Target("A", {}, false), Target("B", {}, false),
                                     Target("C", {}, false)};
    const int played = Frame();
    std::vector<int> reached;
    // The listener refers to locals of this test, so no frame may run the feedback after they go
    // out of scope.
    m_Feedback->OnObjReached.add_listener([&] { reached.push_back(Frame() - played); });
    m_Player->initialise();
    m_Player->play();
    std::vector<int> started(3, -1);
    // The first pass looks before advancing a frame, which is how a target activated inside play()
    // itself is recorded as 0. Sixty frames leave room beyond the last expected event at 36.
    for (int f = 0; f <= 60; ++f) {
        if (f > 0) Frames(1);
        for (size_t i = 0; i < 3; ++i)
            if (started[i] < 0 && targets[i]->active_self()) started[i] = Frame() - played;
    }
    // 0.2 s is 12 frames.
    EXPECT_EQ(started, (std::vector<int>{0, 12, 24}));
    // Each reached event comes 12 frames after its target's start. Here that equals the length of
    // the move, but the event follows the delay between targets, as the single-target test shows.
    EXPECT_EQ(reached, (std::vector<int>{12, 24, 36}));
    for (rt::Object* t : targets) EXPECT_EQ(t->transform().position(), rt::Vec3(1, 1, 1));
}

TEST_F(PositionFeedback, OneTargetIsReachedInTheFrameItStarts) {
    Target("A", {});
    int reached = 0;
    m_Feedback->OnObjReached.add_listener([&] { ++reached; });
    m_Player->initialise();
    m_Player->play();
    // Checked without advancing a frame: with one target there is no delay to wait for, so the
    // event fires inside play(), long before the 0.2 s move is over. Listeners cannot take it as a
    // sign that the target has arrived.
    EXPECT_EQ(reached, 1);
}

// One row of the table below: how the move is set up, and the two positions it must show.
struct EndCase {
    Modes mode;
    rt::FeedbackDirection direction;
    float duration;
    rt::Vec3 first;  // where the first step puts the target
    rt::Vec3 end;
};

class PositionEnds : public PositionFeedback, public ::testing::WithParamInterface<EndCase> {};

// The target starts at (2, 0, 0); the destination (or offset) is (1, 1, 1).
TEST_P(PositionEnds, EveryMoveFinishesExactlyOnItsEndPoint) {
    const EndCase& c = GetParam();
    rt::Object* target = Target("A", {2, 0, 0});
    m_Feedback->Mode = c.mode;
    m_Feedback->AnimateY = true;
    m_Feedback->AnimatePositionDuration = c.duration;
    m_Player->direction = c.direction;
    m_Player->initialise();
    m_Player->play();
    // Read before another frame runs, so this is the position play() itself wrote.
    ExpectNear(target->transform().position(), c.first);
    // More than twice the 12 frames of a 0.2 s move, so the move is over in all rows.
    Frames(30);
    EXPECT_EQ(target->transform().position(), c.end);
    // The zero-duration rows are the reason for this check: dividing elapsed time by a duration of
    // 0 could give NaN, which would then spread into the transform.
    EXPECT_FALSE(std::isnan(target->transform().position().x));
}

constexpr auto kForwards = rt::FeedbackDirection::Forwards;
constexpr auto kBackwards = rt::FeedbackDirection::Backwards;

// Backwards swaps the ends of a move. For ToDestination the destination is an offset: (2, 0, 0) +
// (1, 1, 1) = (3, 1, 1) is the far end, and the backwards move returns from there to (2, 0, 0).
// AlongCurve begins and ends on the start position either way. With a duration of 0 the end point
// is written at once, so both positions are the same.
INSTANTIATE_TEST_SUITE_P(
    Table, PositionEnds,
    ::testing::Values(EndCase{Modes::AtoB, kForwards, 0.2f, {2, 0, 0}, {1, 1, 1}},
                      EndCase{Modes::AtoB, kBackwards, 0.2f, {1, 1, 1}, {2, 0, 0}},
                      EndCase{Modes::ToDestination, kBackwards, 0.2f, {3, 1, 1}, {2, 0, 0}},
                      EndCase{Modes::AlongCurve, kBackwards, 0.2f, {2, 0, 0}, {2, 0, 0}},
                      EndCase{Modes::AtoB, kForwards, 0.0f, {1, 1, 1}, {1, 1, 1}},
                      EndCase{Modes::AtoB, kBackwards, 0.0f, {2, 0, 0}, {2, 0, 0}}));

TEST_F(PositionFeedback, ASecondPlayOfARunningMoveIsIgnoredUnlessPlaysAreAdditive) {
    struct Case {
        bool additive;
        float x;  // three frames after the second play, 0.2 s moves
    };
    // With a linear curve, 12 frames cover 0 to 1. The first move is at 6/12 = 0.5 when the second
    // play comes. If that play is ignored, three more frames give 9/12 = 0.75; if it is added, the
    // new move is at 3/12 = 0.25 and its value is the one left standing.
    for (Case k : {Case{false, 0.75f}, Case{true, 0.25f}}) {
        SCOPED_TRACE(k.additive);
        rt::Object* target = Target("A", {});
        // Target() has appended to the list, so it is replaced to drop the object from the
        // previous pass.
        m_Feedback->AnimatePositionTargets = {target};
        m_Feedback->AnimatePositionCurve = rt::Curve::linear(0, 0, 1, 1);
        m_Feedback->AllowAdditivePlays = k.additive;
        m_Player->initialise();
        m_Player->play();
        Frames(6);
        EXPECT_NEAR(target->transform().position().x, 0.5f, 1e-4f);
        m_Player->play();
        Frames(3);
        EXPECT_NEAR(target->transform().position().x, k.x, 1e-4f) << "the later move writes last";
        // Fifteen frames after the second play both moves are past their 12, so the two cases end
        // alike.
        Frames(12);
        EXPECT_EQ(target->transform().position(), rt::Vec3(1, 1, 1));
    }
}

TEST_F(PositionFeedback, AtoBStartsFromWhereTheTargetStoodAtInitialisation) {
    rt::Object* target = Target("A", {5, 0, 0});
    m_Player->initialise();
    // Moved after initialise() on purpose: the start was recorded there, and a value read at play
    // time would show up as (9, 9, 9). InitialPosition is left alone here; the UI test sets it and
    // starts from that value instead.
    target->transform().set_position({9, 9, 9});
    m_Player->play();
    EXPECT_EQ(target->transform().position(), rt::Vec3(5, 0, 0));
    Frames(20);
    EXPECT_EQ(target->transform().position(), rt::Vec3(1, 1, 1));
}

TEST_F(PositionFeedback, AlongCurveRisesThenSinksAndReturnsScaledByIntensity) {
    rt::Object* target = Target("A", {3, 4, 5});
    m_Feedback->Mode = Modes::AlongCurve;
    // Y is the axis switched on, which is why x and z keep their values of 3 and 5 throughout.
    m_Feedback->AnimateY = true;
    m_Feedback->AnimatePositionDuration = 1.0f;
    m_Player->initialise();
    // The second pass plays again without initialise(), so it also relies on the first pass having
    // put the target back exactly.
    for (float intensity : {1.0f, 0.5f}) {
        SCOPED_TRACE(intensity);
        m_Player->play({}, intensity);
        EXPECT_EQ(target->transform().position(), rt::Vec3(3, 4, 5));
        Frames(18);  // 30 %
        // Intensity scales the curve value, not the position: with 0.5 the peak is 4 + 0.5 = 4.5
        // and the low point 3.5. The wider tolerance allows for the sum of 18 frame times not
        // being exactly 0.3 s.
        ExpectNear(target->transform().position(), {3, 4 + intensity, 5}, 1e-3f);
        Frames(18);  // 60 %
        ExpectNear(target->transform().position(), {3, 4 - intensity, 5}, 1e-3f);
        Frames(30);
        EXPECT_EQ(target->transform().position(), rt::Vec3(3, 4, 5));
    }
}

TEST_F(PositionFeedback, RandomDestinationInTheDefaultBoxMovesByExactlyOneOnEachAxis) {
    rt::Object* target = Target("A", {2, 3, 4});
    m_Feedback->Mode = Modes::RandomDestination;
    m_Player->initialise();
    m_Player->play();
    Frames(20);
    // The default box leaves no room for chance, so the random offset is (1, 1, 1) and an exact
    // comparison is possible.
    EXPECT_EQ(target->transform().position(), rt::Vec3(3, 4, 5));
    m_Player->play();
    Frames(20);
    // The offset is added to where the target stands at play time, so a second play goes on from
    // (3, 4, 5) and does not repeat the first move.
    EXPECT_EQ(target->transform().position(), rt::Vec3(4, 5, 6));
}

TEST_F(PositionFeedback, TheEndOfAMoveSetsTheTargetActiveUnlessItIsToBeInactive) {
    for (bool inactive_on_finish : {false, true}) {
        SCOPED_TRACE(inactive_on_finish);
        rt::Object* target = Target("A", {});
        m_Feedback->AnimatePositionTargets = {target};
        m_Feedback->SetInactiveOnFinish = inactive_on_finish;
        m_Player->initialise();
        m_Player->play();
        Frames(3);
        // Done in frame 3 of 12, so the move must keep running on an inactive target to reach its
        // end and write the active state there.
        target->set_active(false);  // something else switched it off meanwhile
        Frames(20);
        EXPECT_EQ(target->active_self(), !inactive_on_finish);
    }
}

TEST_F(PositionFeedback, UIRectSpaceMovesAnchoredPositions) {
    rt::Object* panel = Target("Panel", {});
    auto* rect = panel->add_component<rt::UiRect>();
    rect->set_anchored_position({40, 0});
    rt::Object* plain = Target("Plain", {7, 7, 7});
    m_Feedback->Space = VantorelFeedbackPosition::Spaces::UIRect;
    // Without a delay both targets are handled in the same frame, so the rectangle's position can
    // be read straight after play().
    m_Feedback->AnimateDurationBetweenTargets = 0.0f;
    m_Feedback->InitialPosition = {0, -2000, 0};
    m_Feedback->DestinationPosition = {0, 0, 0};
    testing_support::LogCapture log;
    m_Player->initialise();
    EXPECT_EQ(log.CountContaining(rt::LogLevel::Warning, {"'Plain'", "no UI rectangle"}), 1);
    m_Player->play();
    // An explicit InitialPosition wins over the place the rectangle stood, (40, 0). Anchored
    // positions have two components, so z is dropped.
    EXPECT_EQ(rect->anchored_position(), rt::Vec2(0, -2000));
    Frames(20);
    EXPECT_EQ(rect->anchored_position(), rt::Vec2(0, 0));
    EXPECT_EQ(plain->transform().position(), rt::Vec3(7, 7, 7)) << "no rectangle, not moved";

    m_Feedback->ResetPositionOnFinish = true;
    m_Player->reset();
    // The reset returns the rectangle to the start of the move, not to the (40, 0) it had before
    // initialise().
    EXPECT_EQ(rect->anchored_position(), rt::Vec2(0, -2000));
}

TEST_F(PositionFeedback, WithoutTargetsItWarnsOnceAndPlaysNothing) {
    testing_support::LogCapture log;
    m_Player->initialise();
    EXPECT_TRUE(log.Has(rt::LogLevel::Warning,
                        "The animate position target for Fx (VantorelFeedbackPosition) is null, "
                        "you have to define it in the inspector"));
    m_Player->play();
    EXPECT_FALSE(m_Feedback->is_playing());

    // An inactive feedback sizes its working lists and stops there, without a warning.
    log.Clear();
    rt::Object* target = Target("A", {});
    m_Feedback->active = false;
    m_Player->initialise();
    EXPECT_EQ(log.CountAtLeast(rt::LogLevel::Warning), 0);
    // The lists match the target count even for an inactive feedback, so code that indexes
    // Routines by target finds an entry.
    EXPECT_EQ(m_Feedback->Routines.size(), 1u);
    m_Player->play();
    Frames(20);
    EXPECT_EQ(target->transform().position(), rt::Vec3(0, 0, 0));
}

TEST_F(PositionFeedback, DisablingTheComponentForgetsRunningMoves) {
    Target("A", {});
    m_Player->initialise();
    m_Player->play();
    // Guards the check below: a handle that was never valid would make it pass for nothing.
    ASSERT_TRUE(m_Feedback->Routines[0].valid());
    m_Feedback->set_enabled(false);
    EXPECT_FALSE(m_Feedback->Routines[0].valid());
}

// A screen's show and hide lists as content authors them (the example in the docs).
TEST(FeedbackContent, ShowAndHideListsBringAPanelInAndTakeItOut) {
    // The loader finds components by their type names, so the game's types have to be registered
    // before the scene is loaded.
    Vantorel::RegisterGameTypes();
    const auto assets = testing_support::fresh_data_dir("assets");
    // Component order carries meaning: a player takes the feedbacks that follow it, up to the next
    // player. Ids 32, 33 and 38 thus belong to the show list and 35 to 37 to the hide list. The
    // hide list waits 0.25 s before it switches the content off, so that the 0.2 s move out can be
    // seen.
    testing_support::write_file(assets / "Scenes" / "Screen.scene.json", R"({"objects": [
        {"id": 10, "name": "Content", "active": false,
         "components": [{"type": "UiRect", "id": 12}],
         "children": [{"id": 11, "name": "Panel", "components": [
             {"type": "UiRect", "id": 13, "fields": {"m_AnchoredPosition": [0, 0]}}]}]},
        {"id": 30, "name": "Feedbacks", "components": [
            {"type": "FeedbackPlayer", "id": 31},
            {"type": "SetActiveFeedback", "id": 32, "fields": {"m_Targets": [{"ref": 10}]}},
            {"type": "VantorelFeedbackPosition", "id": 33, "fields": {
                "AnimatePositionTargets": [{"ref": 11}], "Space": 2,
                "InitialPosition": [0, -2000, 0], "DestinationPosition": [0, 0, 0]}},
            {"type": "VantorelFeedbackScale", "id": 38, "fields": {
                "AnimateScaleTarget": {"ref": 11}, "AnimateScaleDuration": 0.3,
                "RemapCurveOne": 1.5, "AnimateZ": false}},
            {"type": "FeedbackPlayer", "id": 34},
            {"type": "VantorelFeedbackPosition", "id": 35, "fields": {
                "AnimatePositionTargets": [{"ref": 11}], "Space": 2, "Mode": 2,
                "DestinationPosition": [0, -2000, 0]}},
            {"type": "WaitFeedback", "id": 36, "fields": {"m_Duration": 0.25}},
            {"type": "SetActiveFeedback", "id": 37, "fields": {
                "m_Targets": [{"ref": 10}], "m_OnPlay": 2}}
        ]}
    ]})");
    testing_support::TestEngine engine("engine", assets);
    testing_support::LogCapture log;
    rt::Scene* scene = engine.engine().scenes().load("Screen");
    ASSERT_NE(scene, nullptr);
    engine.frames(1);
    EXPECT_EQ(log.CountAtLeast(rt::LogLevel::Warning), 0);

    rt::Object* content = scene->roots()[0].get();
    rt::Object* panel = content->children()[0].get();
    auto* rect = panel->get_component<rt::UiRect>();
    // The indices follow the JSON order: 0 is the show player, then its three feedbacks, then the
    // hide player at 4. Adding a component in between shifts them, which the ASSERT on both casts
    // catches.
    const auto& parts = scene->roots()[1]->components();
    auto* show = dynamic_cast<rt::FeedbackPlayer*>(parts[0].get());
    auto* hide = dynamic_cast<rt::FeedbackPlayer*>(parts[4].get());
    ASSERT_TRUE(show && hide);
    ASSERT_EQ(show->items().size(), 3u);
    auto* scale = dynamic_cast<Vantorel::Feedbacks::VantorelFeedbackScale*>(show->items()[2]);
    ASSERT_NE(scale, nullptr);
    EXPECT_FLOAT_EQ(scale->RemapCurveOne, 1.5f);
    EXPECT_FALSE(scale->AnimateZ);
    // Nothing here calls initialise(); the players have done it themselves by the end of the first
    // frame.
    EXPECT_TRUE(show->initialised() && hide->initialised());

    show->play();
    EXPECT_TRUE(content->active_self());
    EXPECT_EQ(rect->anchored_position(), rt::Vec2(0, -2000));
    // The longest part is the 0.3 s scale, 18 frames, so both the move and the scale have ended.
    engine.frames(30);
    EXPECT_EQ(rect->anchored_position(), rt::Vec2(0, 0));
    EXPECT_EQ(panel->transform().local_scale(), rt::Vec3(1, 1, 1));

    hide->play();
    // Frame 14 lies between the end of the move at 12 and the end of the wait at 15; two more
    // frames pass the wait.
    engine.frames(14);
    EXPECT_TRUE(content->active_self()) << "the wait outlasts the move";
    EXPECT_EQ(rect->anchored_position(), rt::Vec2(0, -2000));
    engine.frames(2);
    EXPECT_FALSE(content->active_self());
    EXPECT_FALSE(hide->is_playing());
}

}  // namespace

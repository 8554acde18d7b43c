/*
 * Checks how a scale feedback moves its target's transform over a play, by stepping a test engine
 * a fixed number of frames and reading the local scale back. The fixture builds the player, the
 * feedback and the target; each test then sets the feedback's fields, calls initialise and play in
 * that order, and steps on. With a play of 60 frames, n frames stand for p = n / 60, so 18 frames
 * reach p = 0.3. The two tables cover the curve modes and the move to a destination, and the
 * single tests cover a switched-off axis, a repeated play, reset and missing settings.
 */
#include <gtest/gtest.h>

#include "GameTypes.h"
#include "feedbacks/VantorelFeedbackScale.h"
#include "platform/feedback/FeedbackPlayer.h"
#include "support/TestEngine.h"

namespace {

using Vantorel::Feedbacks::VantorelFeedbackScale;
using Modes = VantorelFeedbackScale::Modes;

// A failure is reported at a line in here, so the axis shows in the message but the table row only
// in the test's name and parameter.
void ExpectUniform(rt::Vec3 scale, float expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(scale.x, expected, tolerance);
    EXPECT_NEAR(scale.y, expected, tolerance);
    EXPECT_NEAR(scale.z, expected, tolerance);
}

// A player on "Fx" whose list is one scale feedback on "Pop"; plays last 1 s (60 frames).
class ScaleFeedback : public ::testing::Test {
protected:
    ScaleFeedback() {
        Vantorel::RegisterGameTypes();
        m_Engine.frames(1);  // plays start inside a frame, as in the game
        rt::Object* fx = rt::Object::create("Fx");
        m_Player = fx->add_component<rt::FeedbackPlayer>();
        m_Feedback = fx->add_component<VantorelFeedbackScale>();
        m_Target = rt::Object::create("Pop");
        m_Feedback->AnimateScaleTarget.reset(m_Target);
        m_Feedback->AnimateScaleDuration = 1.0f;
    }
    void SetScale(float s) { m_Target->transform().set_local_scale({s, s, s}); }
    rt::Vec3 Scale() const { return m_Target->transform().local_scale(); }
    void Frames(int _count) { m_Engine.frames(_count); }

    // Constructed before the constructor body runs, which needs it to step a frame and to create
    // objects.
    testing_support::TestEngine m_Engine;
    rt::FeedbackPlayer* m_Player = nullptr;
    VantorelFeedbackScale* m_Feedback = nullptr;
    rt::Object* m_Target = nullptr;
};

// One row of expected scales. The curve is 0 at both ends and 1.5 at its peak, so a remap from 1
// to 2 gives 1 + 1.5 * (2 - 1) = 2.5 there. Additive then puts the earlier scale on top, 1 + 2.5 =
// 3.5.
struct CurveCase {
    Modes mode;
    float intensity;
    bool constant;
    float before;
    float start;  // p = 0
    float peak;   // p = 0.3
    float end;
};

// The fixture already derives from Test, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class ScaleCurves : public ScaleFeedback, public ::testing::WithParamInterface<CurveCase> {};

TEST_P(ScaleCurves, PopsAlongTheDefaultCurve) {
    const CurveCase& c = GetParam();
    m_Feedback->Mode = c.mode;
    m_Feedback->constant_intensity = c.constant;
    SetScale(c.before);
    m_Player->initialise();
    m_Player->play({}, c.intensity);
    // No frame has passed since play, so the start value has to be applied by play itself.
    ExpectUniform(Scale(), c.start);
    Frames(18);
    ExpectUniform(Scale(), c.peak);
    // 18 + 50 = 68 frames, past the 60 of the play, so the end value must hold after the routine
    // is over.
    Frames(50);
    ExpectUniform(Scale(), c.end, 1e-6f);
    EXPECT_FALSE(m_Feedback->Routine.valid());
}

INSTANTIATE_TEST_SUITE_P(
    Table, ScaleCurves,
    ::testing::Values(
        // The default remap 1 to 2 whatever the scale was before.
        CurveCase{Modes::Absolute, 1.0f, false, 3.0f, 1.0f, 2.5f, 1.0f},
        // Added to the scale the play began with.
        CurveCase{Modes::Additive, 1.0f, false, 1.0f, 2.0f, 3.5f, 2.0f},
        // Half intensity halves both remap ends (0.5 to 1), unless it is constant.
        CurveCase{Modes::Absolute, 0.5f, false, 1.0f, 0.5f, 1.25f, 0.5f},
        CurveCase{Modes::Absolute, 0.5f, true, 1.0f, 1.0f, 2.5f, 1.0f},
        CurveCase{Modes::Additive, 0.5f, false, 1.0f, 1.5f, 2.25f, 1.5f}));

struct DestinationCase {
    float remap_zero;
    float remap_one;
    float intensity;
    rt::FeedbackDirection direction;
    float first;
    float half;  // p = 0.5
    float end;
};

class ScaleToDestination : public ScaleFeedback,
                           public ::testing::WithParamInterface<DestinationCase> {};

// From scale 1 towards the default destination 0.5 along straight curves.
TEST_P(ScaleToDestination, EasesFromTheCurrentScaleAndSnapsToItsEnd) {
    const DestinationCase& c = GetParam();
    m_Feedback->Mode = Modes::ToDestination;
    m_Feedback->RemapCurveZero = c.remap_zero;
    m_Feedback->RemapCurveOne = c.remap_one;
    // The default curve overshoots to 1.5; a straight one makes p = 0.5 exactly half of the way, 1
    // + 0.5 * (0.5 - 1) = 0.75.
    m_Feedback->AnimateScaleX = m_Feedback->AnimateScaleY = m_Feedback->AnimateScaleZ =
        rt::Curve::linear(0, 0, 1, 1);
    m_Player->direction = c.direction;
    m_Player->initialise();
    m_Player->play({}, c.intensity);
    ExpectUniform(Scale(), c.first);
    Frames(30);
    ExpectUniform(Scale(), c.half);
    Frames(40);
    EXPECT_EQ(Scale(), rt::Vec3(c.end, c.end, c.end)) << "exactly, without the remap";
}

constexpr auto kForwards = rt::FeedbackDirection::Forwards;
constexpr auto kBackwards = rt::FeedbackDirection::Backwards;

INSTANTIATE_TEST_SUITE_P(
    Table, ScaleToDestination,
    ::testing::Values(DestinationCase{0, 1, 1.0f, kForwards, 1.0f, 0.75f, 0.5f},
                      // The default remap adds 1 to every in-between scale.
                      DestinationCase{1, 2, 1.0f, kForwards, 2.0f, 1.75f, 0.5f},
                      // The intensity plays no part here.
                      DestinationCase{0, 1, 0.5f, kForwards, 1.0f, 0.75f, 0.5f},
                      // Backwards ends on the scale the play began with.
                      DestinationCase{0, 1, 1.0f, kBackwards, 0.5f, 0.75f, 1.0f}));

TEST_F(ScaleFeedback, AnAxisThatIsNotAnimatedFollowsWhateverElseSetsIt) {
    m_Feedback->AnimateY = false;
    m_Player->initialise();
    m_Player->play();
    Frames(10);
    rt::Vec3 s = Scale();
    // x and z are written back as just read, so only y is changed from outside while the play goes
    // on.
    m_Target->transform().set_local_scale({s.x, 7.0f, s.z});
    Frames(60);
    EXPECT_EQ(Scale(), rt::Vec3(1, 7, 1));
}

TEST_F(ScaleFeedback, ASecondPlayWhileOneRunsIsIgnoredAndResetRestoresTheScaleBeforeThePlay) {
    SetScale(3.0f);
    m_Player->initialise();
    m_Player->play();
    Frames(18);
    m_Player->play();
    Frames(1);
    // A restarted play would be near 1 one frame in, while the running one is still close to its
    // 2.5 peak.
    EXPECT_GT(Scale().x, 2.4f) << "still near the peak, not back at the start";
    m_Player->reset();
    EXPECT_EQ(Scale(), rt::Vec3(3, 3, 3));
}

// Each pass sets all three fields again, so just one is missing at a time. The missing curve is
// that of y alone, yet x and z must stay at 3 too.
TEST_F(ScaleFeedback, WithoutATargetACurveOrADurationAPlayChangesNothing) {
    enum class Missing { Target, Curve, Duration };
    for (Missing m : {Missing::Target, Missing::Curve, Missing::Duration}) {
        SCOPED_TRACE(static_cast<int>(m));
        SetScale(3.0f);
        m_Feedback->AnimateScaleTarget.reset(m == Missing::Target ? nullptr : m_Target);
        m_Feedback->AnimateScaleY =
            m == Missing::Curve ? rt::Curve() : VantorelFeedbackScale::DefaultCurve();
        m_Feedback->AnimateScaleDuration = m == Missing::Duration ? 0.0f : 1.0f;
        for (Modes mode : {Modes::Absolute, Modes::ToDestination}) {
            m_Feedback->Mode = mode;
            m_Player->initialise();
            m_Player->play();
            Frames(2);
            EXPECT_EQ(Scale(), rt::Vec3(3, 3, 3));
            EXPECT_FALSE(m_Feedback->is_playing());
        }
    }
}

}  // namespace

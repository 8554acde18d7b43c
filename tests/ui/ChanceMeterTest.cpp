// The chance meter: the indicator's swing, the zones its selector enters, the texts and the
// two buttons' notifications.

#include <cmath>

#include "ScreenFixture.h"
#include "core/CollisionEmitter.h"
#include "data/Remote/RemoteVariables.h"
#include "platform/ui/Collider2D.h"
#include "platform/ui/Image.h"
#include "ui/Completed/ChanceMeter.h"

namespace ui_testing {
namespace {

using Vantorel::Core::CollisionEmitter;
using Vantorel::Core::UI::CoreButton;
using Vantorel::Data::ProductionType;
using Vantorel::UI::ChanceMeter;

// A meter on an overlay canvas: the indicator swings from x 0 to x 100 at height 500; five
// zones of 20 pixels along it carry the multipliers 1 to 5; the selector is 4 pixels wide.
class ChanceMeterTest : public ScreenFixture {
protected:
    // Builds the whole scene and wires the meter before the first frame is stepped, so that the
    // meter starts with its references set. Positions are in canvas pixels, which lets the tests
    // compare them with X() directly.
    ChanceMeterTest() {
        // Prototype would hide the container, as the last test shows.
        SetProductionType(ProductionType::SoftLaunch);
        rt::Object* canvas = MakeCanvas("Canvas");
        rt::Object* o = rt::Object::create("ChanceMeter", *canvas);
        o->add_component<rt::UiRect>();
        m_Container = rt::Object::create("Container", *o);
        m_Indicator = MakeRect(*canvas, "Indicator", {0, 500}, {4, 40});
        m_Indicator->pivot = {0.5f, 0.5f};
        auto* selector = m_Indicator->object().add_component<rt::RectCollider2D>();
        selector->is_trigger = true;
        m_Emitter = m_Indicator->object().add_component<CollisionEmitter>();
        m_Start = MakeRect(*canvas, "Start", {0, 500}, {1, 1});
        m_End = MakeRect(*canvas, "End", {100, 500}, {1, 1});
        // A zone fills 19 of its 20 pixels, leaving a gap of one to the next. The selector is
        // wider than the gap, so near a border it can touch both neighbours.
        for (int i = 0; i < 5; ++i) {
            auto* zone = MakeRect(*canvas, "Zone" + std::to_string(i + 1),
                                  {20.0f * static_cast<float>(i), 400}, {19, 200});
            auto* collider = zone->object().add_component<rt::RectCollider2D>();
            collider->is_trigger = true;
            m_Zones.push_back(collider);
        }
        m_OnChange = MakePlayer("ChangeFeedback");
        m_Claim = MakeButton(*o, "Claim");
        m_Collect = MakeButton(*o, "Collect");
        auto label = [&](const char* name, const char* text) {
            auto* l = rt::Object::create(name, *o)->add_component<rt::TextLabel>();
            l->text = text;
            return l;
        };
        // These two starting texts are recognisable, so a test can tell that the meter has not
        // written over them.
        m_MultiplierText = label("Multiplier", "x2");
        m_BonusText = label("Bonus", "authored");
        m_RewardText = label("Reward", "");

        m_Meter = o->add_component<ChanceMeter>();
        m_Meter->m_Container.reset(m_Container);
        m_Meter->m_SelectorCollisionEmitter.reset(m_Emitter);
        m_Meter->m_Indicator.reset(&m_Indicator->object());
        m_Meter->m_StartPos.reset(&m_Start->object());
        m_Meter->m_EndPos.reset(&m_End->object());
        m_Meter->m_OnChangeValueFeedback.reset(m_OnChange.player);
        m_Meter->m_BtnClaim.reset(m_Claim);
        m_Meter->m_BtnCollect.reset(m_Collect);
        m_Meter->m_RewardMultiplierText.reset(m_MultiplierText);
        m_Meter->m_BonusRewardText.reset(m_BonusText);
        m_Meter->m_RewardText.reset(m_RewardText);
        // Pairs a zone's collider with its multiplier, index 0 with 1 up to index 4 with 5;
        // OnMultiplierChanged is given the collider and must find its value here.
        for (int i = 0; i < 5; ++i) m_Meter->m_Multipliers.push_back({m_Zones[i], i + 1});
        // Amounts are kept in a list, so a test sees both what was paid and how many times.
        m_Meter->onRewardClaimed.Add([this](std::int64_t v) { m_Claimed.push_back(v); });
        m_Meter->onRewardCollected.Add([this](std::int64_t v) { m_Collected.push_back(v); });
        Frames(1);  // the meter starts inside a frame, as in the game
    }

    CoreButton* MakeButton(rt::Object& _parent, const std::string& _name) {
        rt::Object* b = rt::Object::create(_name, _parent);
        b->add_component<rt::Image>();
        return b->add_component<CoreButton>();
    }
    float X() const { return m_Indicator->transform().position().x; }

    ChanceMeter* m_Meter = nullptr;
    rt::Object* m_Container = nullptr;
    rt::UiRect* m_Indicator = nullptr;
    rt::UiRect* m_Start = nullptr;
    rt::UiRect* m_End = nullptr;
    CollisionEmitter* m_Emitter = nullptr;
    std::vector<rt::RectCollider2D*> m_Zones;
    CountedPlayer m_OnChange;
    CoreButton* m_Claim = nullptr;
    CoreButton* m_Collect = nullptr;
    rt::TextLabel* m_MultiplierText = nullptr;
    rt::TextLabel* m_BonusText = nullptr;
    rt::TextLabel* m_RewardText = nullptr;
    std::vector<std::int64_t> m_Claimed;
    std::vector<std::int64_t> m_Collected;
};

TEST_F(ChanceMeterTest, DefaultSpeedSweepsInTwentyFramesAndTurnsAtOnce) {
    // At 3 a second and 60 frames a second, t moves 3 / 60 = 0.05 a frame, which is 5 of the 100
    // pixels between start and end.
    ASSERT_FLOAT_EQ(m_Meter->m_IndicatorSpeed(), 3.0f);
    m_Meter->StartMeter(100);
    // Index 0 is the position StartMeter itself sets, before any frame; index i is the one after i
    // frames.
    std::vector<float> xs{X()};
    for (int i = 0; i < 80; ++i) {
        Frames(1);
        xs.push_back(X());
    }
    // The step keeps its size at the turns too, so the indicator neither rests at an end nor
    // overshoots it.
    for (size_t i = 1; i < xs.size(); ++i)
        EXPECT_NEAR(std::fabs(xs[i] - xs[i - 1]), 5.0f, 1e-3f) << "frame " << i;
    // t moves 0.05 a frame: one frame at each end, 20 frames a sweep.
    for (size_t i : {20u, 60u}) EXPECT_FLOAT_EQ(xs[i], 100.0f) << i;
    for (size_t i : {0u, 40u, 80u}) EXPECT_FLOAT_EQ(xs[i], 0.0f) << i;
    EXPECT_FLOAT_EQ(m_Indicator->transform().position().y, 500.0f);
}

TEST_F(ChanceMeterTest, CurveLiftsTheIndicatorAndStopFreezesIt) {
    // The curve's value is added to the height: at t = 0.25 it gives 10, so y is 500 + 10.
    m_Meter->m_IndicatorCurve = rt::Curve::linear(0.0f, 0.0f, 1.0f, 40.0f);
    m_Meter->StartMeter(100);
    Frames(5);  // t = 0.25
    EXPECT_NEAR(X(), 25.0f, 1e-3f);
    EXPECT_NEAR(m_Indicator->transform().position().y, 510.0f, 1e-2f);
    m_Meter->StopMeter();
    EXPECT_FALSE(m_Meter->m_IsWorking);
    Frames(5);
    EXPECT_NEAR(X(), 25.0f, 1e-3f) << "stays where it was in the last frame";
    // StopMeter must end the routine as well as clear the flag, or the indicator would go on
    // moving.
    EXPECT_TRUE(m_Meter->m_IndicatorRoutine.done());
}

TEST_F(ChanceMeterTest, ZoneEnteredSetsTheMultiplierAndTheBonus) {
    m_Meter->Setup(1250);
    EXPECT_EQ(m_RewardText->text, "+1250");
    // Setup has started the swing. It is stopped so that the direct calls below are what changes
    // the multiplier.
    m_Meter->StopMeter();
    const int plays = m_OnChange.Plays();  // the needle starts in zone 1
    // Index 2 is zone 3, so the bonus is 3 * 1250 = 3750. The badge gets the bare number, without
    // the "x" of its starting text.
    m_Meter->OnMultiplierChanged(*m_Zones[2], m_Indicator->object());
    EXPECT_EQ(m_Meter->m_SelectedMultiplyValue, 3);
    EXPECT_EQ(m_MultiplierText->text, "3");
    EXPECT_EQ(m_BonusText->text, "+3750");
    EXPECT_EQ(m_OnChange.Plays(), plays + 1);

    auto* stray = rt::Object::create("Stray")->add_component<rt::RectCollider2D>();
    m_Meter->OnMultiplierChanged(*stray, m_Indicator->object());
    EXPECT_EQ(m_Meter->m_SelectedMultiplyValue, 3) << "a collider of no zone changes nothing";
    EXPECT_EQ(m_OnChange.Plays(), plays + 1);

    m_Meter->m_PrettyValue = true;
    // The reward text is written by Setup, so the short format shows after another call; 1250 is
    // 1.25 thousand, shown with one decimal as 1.3K.
    m_Meter->Setup(1250);
    EXPECT_EQ(m_RewardText->text, "+1.3K");
}

TEST_F(ChanceMeterTest, SelectorEntersTheZonesItSwingsOverAndTheClaimPaysTheBonus) {
    // At speed 1 a sweep takes 60 frames, slow enough for the selector to meet the zones one after
    // another through physics, with no direct call to the handler.
    m_Meter->Set_m_IndicatorSpeed(1.0f);
    m_Meter->Setup(1000);
    Frames(30);  // t = 0.5: the indicator stands at x 50, in zone 3
    EXPECT_NEAR(X(), 50.0f, 1e-3f);
    EXPECT_EQ(m_Meter->m_SelectedMultiplyValue, 3);
    EXPECT_EQ(m_BonusText->text, "+3000");
    EXPECT_EQ(m_OnChange.Plays(), 3) << "zones 1, 2 and 3, one play each";

    // The second press comes while the first has already paid, and must add nothing.
    m_Meter->OnBtnClickRewardClaim();
    m_Meter->OnBtnClickRewardClaim();
    EXPECT_EQ(m_Claimed, std::vector<std::int64_t>{3000}) << "claimed once, with the bonus";
    Frames(3);
    EXPECT_NEAR(X(), 50.0f, 1e-3f) << "stopped where it was";
    EXPECT_EQ(m_Meter->m_SelectedMultiplyValue, 3) << "leaving no zone keeps the multiplier";
}

// The needle jumps a whole zone each frame, from the middle of zone 1 (x 10) to the middle of
// zone 5 (x 90) in four steps and back: a zone found one physics step late shows at once.
TEST_F(ChanceMeterTest, BadgeBonusAndClaimFollowTheNeedleAsDrawn) {
    m_Start->set_anchored_position({10, 500});
    m_End->set_anchored_position({90, 500});
    // t moves 15 / 60 = 0.25 a frame, a quarter of the 80 pixels between the ends, so x goes 10,
    // 30, 50, 70, 90 and back the same way.
    m_Meter->Set_m_IndicatorSpeed(15.0f);
    // The zone worked out from the position alone, apart from the physics: x 50 gives 2.5, cut to
    // 2, plus 1 is zone 3.
    auto drawn = [&] { return static_cast<int>(X() / 20.0f) + 1; };
    m_Meter->Setup(1000);
    // Frame 0 is checked straight after Setup, so the texts must fit the needle before any frame
    // has run. Twelve frames make one and a half round trips, turning at both ends.
    for (int frame = 0; frame <= 12; ++frame) {
        if (frame > 0) Frames(1);
        ASSERT_EQ(m_Meter->m_SelectedMultiplyValue, drawn()) << "frame " << frame << " x " << X();
        ASSERT_EQ(m_MultiplierText->text, std::to_string(drawn())) << "frame " << frame;
        ASSERT_EQ(m_BonusText->text, "+" + std::to_string(1000 * drawn())) << "frame " << frame;
    }
    // Taps come before the frame's physics step: the claim pays the zone the player saw.
    for (int frames : {1, 2, 3, 6, 7}) {
        m_Claimed.clear();
        m_Meter->Setup(1000);
        Frames(frames);
        const int seen = drawn();
        m_Meter->OnBtnClickRewardClaim();
        EXPECT_EQ(m_Claimed, std::vector<std::int64_t>{1000 * seen}) << "after " << frames;
    }
}

TEST_F(ChanceMeterTest, StopBeforeAnyZoneKeepsTwoAndTheAuthoredTexts) {
    // With the zones off nothing can be entered, which leaves the default multiplier of 2: the
    // claim pays 2 * 500 = 1000 although no bonus was ever written to the text.
    for (rt::RectCollider2D* zone : m_Zones) zone->object().set_active(false);
    m_Meter->Setup(500);
    Frames(6);
    m_Meter->OnBtnClickRewardClaim();
    EXPECT_EQ(m_Meter->m_SelectedMultiplyValue, 2);
    EXPECT_EQ(m_MultiplierText->text, "x2");
    EXPECT_EQ(m_BonusText->text, "authored");
    EXPECT_EQ(m_Claimed, std::vector<std::int64_t>{1000});
    EXPECT_TRUE(m_Collected.empty());
    EXPECT_EQ(DesignEvents(), std::vector<std::string>{"btn_rewardcalim_tapped@1"});
}

TEST_F(ChanceMeterTest, CollectButtonComesAfterItsDelayAndCollectsThePlainReward) {
    m_Meter->Setup(800);
    EXPECT_FALSE(m_Collect->object().active_self());
    EXPECT_TRUE(m_Container->active_self());
    Frames(60);
    m_Meter->Setup(800);  // a new set-up hides it for its own whole delay
    // The delay lies between these 150 frames and the 190 reached below. By now 210 have passed
    // since the first set-up, so a timer left over from it would already have shown the button.
    Frames(150);
    EXPECT_FALSE(m_Collect->object().active_self()) << "2.5 s after the second set-up";
    Frames(40);
    EXPECT_TRUE(m_Collect->object().active_self());

    m_Meter->OnBtnClickRewardCollect();
    EXPECT_FALSE(m_Meter->m_IsWorking);
    // The plain 800, whatever multiplier the selector had picked by then.
    EXPECT_EQ(m_Collected, std::vector<std::int64_t>{800});
    EXPECT_TRUE(m_Claimed.empty());
    EXPECT_EQ(DesignEvents(), std::vector<std::string>{"btn_rewardcollect_tapped@1"});
}

TEST_F(ChanceMeterTest, PrototypeKeepsTheMeterOutOfSight) {
    SetProductionType(ProductionType::Prototype);
    // Setup is what would bring the container into view, as the collect test checks; in this kind
    // it must not.
    m_Meter->Setup(100);
    EXPECT_FALSE(m_Container->active_self());
}

}  // namespace
}  // namespace ui_testing

/*
 * Runs lists of feedbacks under a stepped frame clock and checks what ran, in which order and on
 * which frame. Probe items and listeners on the player write short text notes, and the tests
 * compare these with expected strings. The fixture adds the player before the items, because a
 * player takes the items that follow it on the object, up to the next player. Reading the notes
 * also empties them, so a read marks where the next stretch of a test begins. The last test builds
 * such lists from a scene file instead.
 */
#include <string>
#include <vector>

#include "platform/RuntimeHarness.h"
#include "platform/feedback/BasicFeedbacks.h"
#include "platform/feedback/FeedbackPlayer.h"

namespace runtime_tests {
namespace {

// Adds the current frame number to a note, so a play of A on frame 15 reads "A.play@15". Timing
// can then be checked as exact text, without a tolerance.
std::string at(const std::string& what) {
    return what + "@" + std::to_string(rt::Time::frame_count());
}

// Notes its hooks under its label; with a length it stays busy that long after a play.
class Rec : public rt::Feedback {
public:
    float length = 0.0f;
    static void Reflect(rt::Fields<Rec>& f) { f.include<rt::Feedback>(); }

    // on_play() holds for this scaled value, not for the raw length: a length of 0.2 under a
    // player multiplier of 2 gives 0.4 s.
    float duration() const override { return apply_duration_multiplier(length); }

protected:
    void on_initialise(rt::Object& owner) override { note(label + ".init:" + owner.name()); }
    void on_play(rt::Vec3, float) override {
        note(at(label + ".play"));
        // With length 0 no routine starts, so the item is over once it has played and does not
        // keep the player busy.
        if (length > 0.0f) start_feedback_routine(Hold(duration()));
    }
    void on_stop(rt::Vec3, float) override { note(label + ".stop"); }
    void on_reset() override { note(label + ".reset"); }

private:
    // The end note comes after the wait, so a routine that is ended early leaves none. Tests rely
    // on its absence to show that a stop or an inactive object really cut the item short.
    rt::Routine Hold(float seconds) {
        co_await rt::WaitSeconds{seconds};
        note(at(label + ".end"));
    }
};

class FeedbackPlayerTest : public RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        // text_form() prints this registered name as the item's kind, not the C++ class name.
        rt::types().add<Rec>("TestFeedback");
        boot();
        fx_ = rt::Object::create("fx");
        player_ = fx_->add_component<rt::FeedbackPlayer>();
        player_->on_play_started.add_listener([] { note(at("started")); });
        player_->on_play_completed.add_listener([] { note(at("completed")); });
    }

    // Appends to the shared object, so the order of calls in a test is the order of the player's
    // list. Delay and length are in seconds.
    Rec* item(const std::string& label, float delay = 0.0f, float length = 0.0f) {
        Rec* r = fx_->add_component<Rec>();
        r->label = label;
        r->initial_delay = delay;
        r->length = length;
        return r;
    }
    rt::WaitFeedback* wait(float seconds) {
        auto* w = fx_->add_component<rt::WaitFeedback>();
        w->wait_duration = seconds;
        return w;
    }
    // Notes of plays only, in order.
    Calls plays() {
        // Drains all notes and drops the init, end, stop and reset ones, so a test that needs
        // those must call take_calls() itself instead of this.
        Calls out;
        for (auto& c : take_calls())
            if (c.find(".play@") != std::string::npos || c.find("started") == 0 ||
                c.find("completed") == 0)
                out.push_back(c);
        return out;
    }

    rt::Object* fx_ = nullptr;
    rt::FeedbackPlayer* player_ = nullptr;
};

TEST_F(FeedbackPlayerTest, ItemsStartInListOrderAndOnlyAWaitHoldsBackWhatFollows) {
    Rec* a = item("A", 0.25f);
    Rec* b = item("B");
    rt::WaitFeedback* w = wait(0.5f);
    Rec* c = item("C");
    // A second player on the same object takes the items after it.
    auto* other = fx_->add_component<rt::FeedbackPlayer>();
    // D follows the second player and so belongs to it. That player is never played, which is why
    // no D note appears in the exact list below.
    Rec* d = item("D");
    EXPECT_EQ(player_->items(), (std::vector<rt::Feedback*>{a, b, w, c}));
    EXPECT_EQ(other->items(), (std::vector<rt::Feedback*>{d}));

    player_->play();
    EXPECT_TRUE(player_->is_playing());
    // Ten frames more than the list needs, so a late or repeated note would show up in the
    // comparison.
    frames(40);
    // 15 and 30 frames of 1/60 s: the delay only moves A, the wait moves C.
    EXPECT_EQ(plays(), (Calls{"started@0", "B.play@0", "A.play@15", "C.play@30", "completed@30"}));
    EXPECT_FALSE(player_->is_playing());
}

TEST_F(FeedbackPlayerTest, ChanceDecidesEachPlayFromTheSeededRandomNumbers) {
    Rec* r = item("R");
    struct Case {
        float chance;
        int min_plays;
        int max_plays;
    };
    // Chance is a percentage: 0 must refuse all 40 plays and 100 must accept them all. At 50 the
    // average is 20, and the band of 10 to 30 leaves room for the spread of the random draws.
    for (Case k : {Case{0, 0, 0}, Case{100, 40, 40}, Case{50, 10, 30}}) {
        SCOPED_TRACE(k.chance);
        r->chance = k.chance;
        int played = 0;
        for (int i = 0; i < 40; ++i) played += r->play({}, 1.0f) ? 1 : 0;
        EXPECT_GE(played, k.min_plays);
        EXPECT_LE(played, k.max_plays);
        // No frame passes in the loop, so the plays all carry frame 0. The count ties the returned
        // bool to on_play() having really run.
        EXPECT_EQ(count_of(take_calls(), "R.play@0"), played);
    }
}

TEST_F(FeedbackPlayerTest, CooldownsRefuseEarlyPlaysUntilReset) {
    Rec* r = item("R");
    r->cooldown = 0.5f;
    EXPECT_TRUE(r->play({}));
    frames(15);
    EXPECT_FALSE(r->play({})) << "0.25 s after the last play";
    frames(15);
    // Exactly 0.5 s is already enough. It also shows that the refused try at 0.25 s did not
    // restart the cooldown, or only 0.25 s would have passed here.
    EXPECT_TRUE(r->play({})) << "0.5 s after";
    r->reset();
    EXPECT_TRUE(r->play({})) << "a reset forgets the last play";

    // The player's own cooldown counts real seconds, so a paused game does not lock it.
    r->cooldown = 0.0f;
    player_->cooldown = 0.5f;
    // At scale 0 game time stands still while frames and real time go on, so a cooldown counted in
    // game time would never run out.
    rt::Time::set_time_scale(0.0f);
    take_calls();
    player_->play();
    // Falls in the same frame as the play before it and must be refused, hence the single start
    // note expected for that frame.
    player_->play();
    const std::string first = "started@" + std::to_string(rt::Time::frame_count());
    frames(30);
    player_->play();
    const std::string second = "started@" + std::to_string(rt::Time::frame_count());
    Calls notes = take_calls();
    EXPECT_EQ(count_of(notes, first), 1);
    EXPECT_EQ(count_of(notes, second), 1);
}

TEST_F(FeedbackPlayerTest, EachItemTakesItsDirectionFromThePlayerAsItsRuleSays) {
    Rec* r = item("R");
    using D = rt::FeedbackPlayDirection;
    struct Case {
        rt::FeedbackDirection player;
        D rule;
        bool forwards;
    };
    const rt::FeedbackDirection F = rt::FeedbackDirection::Forwards;
    const rt::FeedbackDirection B = rt::FeedbackDirection::Backwards;
    player_->items();  // makes the player the item's owner
    for (Case k : {Case{F, D::FollowPlayer, true}, Case{B, D::FollowPlayer, false},
                   Case{F, D::AlwaysForwards, true}, Case{B, D::AlwaysForwards, true},
                   Case{F, D::AlwaysBackwards, false}, Case{B, D::AlwaysBackwards, false},
                   Case{F, D::OppositePlayer, false}, Case{B, D::OppositePlayer, true}}) {
        // Builds a two-digit label for a failing row: the tens give the item's rule, the units the
        // player's direction.
        SCOPED_TRACE(static_cast<int>(k.rule) * 10 + static_cast<int>(k.player));
        player_->direction = k.player;
        r->play_direction = k.rule;
        EXPECT_EQ(r->playing_forwards(), k.forwards);
        // The normalised time at which a play finishes: 1 when run forwards, 0 when run backwards.
        EXPECT_EQ(r->final_normalised_time(), k.forwards ? 1.0f : 0.0f);
    }
}

TEST_F(FeedbackPlayerTest, DurationsScaleByTheMultiplierAndThePlayCompletesWhenTheLastItemEnds) {
    item("A", 0.1f, 0.2f);
    wait(0.25f);
    item("B", 0.0f, 0.3f);
    // The multiplier stretches lengths and waits but not the initial delay: A keeps its 0.1 s
    // while its 0.2 s becomes 0.4 s.
    player_->duration_multiplier = 2.0f;
    // A ends at 0.1 + 0.4; B starts after the wait (0.5) and ends at 1.1.
    EXPECT_FLOAT_EQ(player_->total_duration(), 1.1f);

    player_->play();
    // B ends on frame 66 (1.1 s), so 80 frames leave room for the completion note and for anything
    // wrongly repeated.
    frames(80);
    Calls notes = take_calls();
    EXPECT_EQ(count_of(notes, "A.end@30"), 1) << "0.1 s delay + 0.4 s";
    EXPECT_EQ(count_of(notes, "B.play@30"), 1);
    EXPECT_EQ(count_of(notes, "B.end@66"), 1);
    EXPECT_EQ(count_of(notes, "completed@67"), 1) << "noticed in the frame after";
}

TEST_F(FeedbackPlayerTest, StopEndsDelaysWaitsAndRunningItemsAndResetReachesEveryItem) {
    item("A", 0.2f);
    item("B", 0.0f, 1.0f);
    wait(0.5f);
    item("C");
    player_->play();
    // At frame 5, A is still in its 12-frame delay, B is 5 frames into its 60 and the wait has 25
    // of its 30 left, so the one stop meets all three states.
    frames(5);
    player_->stop();
    EXPECT_FALSE(player_->is_playing());
    // Runs to frame 65, past the last moment (60) at which any of the cancelled work would have
    // left a note.
    frames(60);
    Calls notes = take_calls();
    EXPECT_EQ(count_of(notes, "B.play@0"), 1);
    for (const char* gone : {"A.play@12", "B.end@60", "C.play@30", "completed@30"})
        EXPECT_EQ(count_of(notes, gone), 0) << gone;
    // The stop is passed on to the whole list, including A and C, which had not played yet.
    EXPECT_EQ(count_of(notes, "A.stop") + count_of(notes, "B.stop") + count_of(notes, "C.stop"), 3);

    player_->reset();
    EXPECT_EQ(take_calls(), (Calls{"A.reset", "B.reset", "C.reset"}));
}

TEST_F(FeedbackPlayerTest, InitialisesOnceWithItsOwnerAndNamesItemsByOwnerAndKind) {
    Rec* r = item("R");
    rt::Object* screen = rt::Object::create("Screen");
    // An explicit owner replaces the player's own object, so the item is told "Screen" although it
    // sits on "fx".
    player_->initialise(*screen);
    frames(1);  // on_started() leaves an initialised player alone
    EXPECT_EQ(take_calls(), (Calls{"R.init:Screen"}));
    EXPECT_EQ(r->text_form(), "Screen (TestFeedback)");

    // Left to itself, a player initialises before its first frame with its own object.
    rt::Object* lone = rt::Object::create("Lone");
    auto* p = lone->add_component<rt::FeedbackPlayer>();
    Rec* q = lone->add_component<Rec>();
    // Set before the first frame, as the init note is written during that frame and takes the
    // label it finds then.
    q->label = "Q";
    frames(1);
    EXPECT_TRUE(p->initialised());
    EXPECT_EQ(take_calls(), (Calls{"Q.init:Lone"}));
}

TEST_F(FeedbackPlayerTest, RoutinesOfAnItemEndWithItsObject) {
    item("R", 0.0f, 1.0f);
    player_->play();
    EXPECT_TRUE(player_->is_playing());
    // Ends the routines of the player and of its item at once, without a call to stop().
    fx_->set_active(false);
    EXPECT_FALSE(player_->is_playing());
    EXPECT_FALSE(player_->items()[0]->is_playing());
    frames(70);
    EXPECT_EQ(count_of(take_calls(), "R.end@60"), 0);

    LogCapture log;
    // Playing on an inactive object is refused with a warning, and not even the start note is
    // written.
    player_->play();
    EXPECT_TRUE(log.HasContaining(rt::LogLevel::Warning, "its object is inactive"));
    EXPECT_EQ(plays(), Calls{});
}

TEST_F(FeedbackPlayerTest, AListThatPlaysItsOwnPlayerIsCutWithAnError) {
    auto* loop = fx_->add_component<rt::PlayPlayerFeedback>();
    // Makes the player an item of its own list, so playing it would otherwise never finish.
    loop->target.reset(player_);
    LogCapture log;
    player_->play();
    EXPECT_EQ(log.CountContaining(rt::LogLevel::Error, {"'fx'", "loop is cut"}), 1);
    // Adding up the durations must also get out of the loop; the cut item counts as 0.
    EXPECT_FLOAT_EQ(player_->total_duration(), 0.0f);
    EXPECT_EQ(plays(), (Calls{"started@0", "completed@0"}));
}

// Screens author their show and hide lists this way.
TEST_F(FeedbackPlayerTest, ContentAuthorsListsThatBringContentInAndTakeItOut) {
    rt::types().add<rt::FeedbackPlayer>("FeedbackPlayer");
    rt::types().add<rt::SetActiveFeedback>("SetActiveFeedback");
    rt::types().add<rt::PlayPlayerFeedback>("PlayPlayerFeedback");
    rt::types().add<rt::WaitFeedback>("WaitFeedback");
    // Screen carries two lists: player 10 with item 11, and player 20 with items 21 and 22. Intro
    // plays player 10 when enabled, which activates Panel. Player 20 waits, deactivates Panel, and
    // on completion plays player 40, which activates Marker.
    write("Scenes/Lists.scene.json", R"({"objects": [
        {"id": 1, "name": "Panel", "active": false},
        {"id": 2, "name": "Marker", "active": false},
        {"id": 3, "name": "Screen", "components": [
            {"type": "FeedbackPlayer", "id": 10},
            {"type": "SetActiveFeedback", "id": 11, "fields": {"m_Targets": [{"ref": 1}]}},
            {"type": "FeedbackPlayer", "id": 20, "fields": {
                "m_DurationMultiplier": 2.0,
                "m_OnPlayCompleted": {"m_Players": [{"ref": 40}]}}},
            {"type": "WaitFeedback", "id": 21, "fields": {"m_Duration": 0.25}},
            {"type": "SetActiveFeedback", "id": 22, "fields": {
                "m_Targets": [{"ref": 1}], "m_OnPlay": 2, "m_OnReset": 1}}
        ]},
        {"id": 4, "name": "Intro", "components": [
            {"type": "FeedbackPlayer", "id": 30, "fields": {"m_PlayOnEnable": true}},
            {"type": "PlayPlayerFeedback", "id": 31, "fields": {"m_Player": {"ref": 10}}}
        ]},
        {"id": 5, "name": "Done", "components": [
            {"type": "FeedbackPlayer", "id": 40},
            {"type": "SetActiveFeedback", "id": 41, "fields": {"m_Targets": [{"ref": 2}]}}
        ]}
    ]})");
    // Boots again after SetUp(), now that the types and the scene file exist. fx_ and player_ are
    // not used from here on.
    boot();
    LogCapture log;
    rt::Scene* scene = engine().scenes().load("Lists");
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(log.CountAtLeast(rt::LogLevel::Warning), 0);
    rt::Object* panel = scene->roots()[0].get();
    rt::Object* marker = scene->roots()[1].get();
    const auto& components = scene->roots()[2]->components();
    // Components keep the order of the file, so index 0 is player 10 and index 2 is player 20.
    auto* show = dynamic_cast<rt::FeedbackPlayer*>(components[0].get());
    auto* hide = dynamic_cast<rt::FeedbackPlayer*>(components[2].get());
    ASSERT_TRUE(show && hide);
    EXPECT_TRUE(panel->active_self()) << "the intro played the show list as it woke";
    EXPECT_EQ(show->items().size(), 1u);
    EXPECT_FLOAT_EQ(hide->total_duration(), 0.5f);

    hide->play();
    // The wait lasts 0.5 s, or 30 frames; this stops one frame short of it.
    frames(29);
    EXPECT_TRUE(panel->active_self()) << "held back by the wait";
    EXPECT_FALSE(marker->active_self());
    frames(1);
    EXPECT_FALSE(panel->active_self()) << "0.25 s doubled by the multiplier";
    EXPECT_TRUE(marker->active_self()) << "the authored completion event played its player";
    EXPECT_FALSE(hide->is_playing());

    hide->reset();  // m_OnReset 1: activates
    EXPECT_TRUE(panel->active_self());
}

}  // namespace
}  // namespace runtime_tests

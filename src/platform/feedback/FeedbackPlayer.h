#pragma once
// Plays an authored, ordered list of feedback items.
//
// The items are the Feedback components that follow the player on its own object, up to
// the next player there (so one object can carry several players, each with its list).
// A play starts the items in list order within the same frame; an item that holds the
// list back (a wait) delays every item after it. The play completes once no item of the
// list is playing any more.
//
// Put a player on an object that stays active while it plays: its sequence and its
// items' routines end with that object.

#include <cstdint>
#include <vector>

#include "platform/base/Math.h"
#include "platform/feedback/Feedback.h"
#include "platform/scene/Component.h"

namespace rt {

enum class FeedbackDirection : std::int32_t { Forwards = 0, Backwards = 1 };

class FeedbackPlayer : public Component {
public:
    // Plays each time the player goes live (its object activated or it is enabled).
    bool play_on_enable = false;
    // Initialises itself, with its own object as owner, before its first frame step.
    // Without it the owner calls initialise(); a play before that initialises anyway.
    bool auto_initialise = true;
    // Items that take time scale their durations by this.
    float duration_multiplier = 1.0f;
    FeedbackDirection direction = FeedbackDirection::Forwards;
    // Plays closer together than this, in real seconds, are refused.
    float cooldown = 0.0f;
    FeedbackEvent on_play_started;
    FeedbackEvent on_play_completed;

    void initialise(Object& owner);
    void initialise() { initialise(object()); }
    void play(Vec3 position = {}, float intensity = 1.0f);
    // Ends the sequences under way and stops every item.
    void stop(Vec3 position = {}, float intensity = 1.0f);
    // Resets every item in list order and forgets the cooldown.
    void reset();

    bool initialised() const { return initialised_; }
    // A play has started and not yet completed.
    bool is_playing() const;
    // When the last item ends, counted from the play: waits, initial delays and durations.
    float total_duration() const;
    bool playing_forwards() const { return direction == FeedbackDirection::Forwards; }
    void set_direction(FeedbackDirection d) { direction = d; }
    void reverse_direction() {
        direction = playing_forwards() ? FeedbackDirection::Backwards : FeedbackDirection::Forwards;
    }
    // The items in list order (collected anew, so items added by code count too).
    std::vector<Feedback*> items() const;
    Object* owner() const { return owner_.get(); }

    void on_started() override;
    void on_enabled() override;

    static void Reflect(Fields<FeedbackPlayer>& f);

private:
    Routine run_sequence(Vec3 position, float intensity);
    // Guards against a list that plays its own player, directly or through others.
    bool enter(const char* what);

    Ref<Object> owner_;
    std::vector<RoutineHandle> sequences_;
    double last_play_ = 0.0;
    bool has_played_ = false;
    bool initialised_ = false;
    mutable int depth_ = 0;
};

}  // namespace rt

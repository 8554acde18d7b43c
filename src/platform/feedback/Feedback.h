#pragma once
// One item of a feedback player: a component that does one thing when its player plays
// (move something, scale it, switch objects on, play another player, hold the list back).
//
// The player calls initialise, play, stop and reset; this base applies what every item
// shares (active flag, chance, cooldown, initial delay) and then calls the item's own
// hook. Items override duration() when they take time, and start their routines through
// start_feedback_routine() so the player can tell when they are done.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/base/Math.h"
#include "platform/base/Ref.h"
#include "platform/scene/Component.h"

namespace rt {

class FeedbackPlayer;

// Which clock drives an item's delays, cooldown and frame time.
enum class FeedbackTimeMode : std::int32_t { Scaled = 0, Unscaled = 1 };

// How an item picks its direction from its player's.
enum class FeedbackPlayDirection : std::int32_t {
    FollowPlayer = 0,
    AlwaysForwards = 1,
    AlwaysBackwards = 2,
    OppositePlayer = 3,
};

// A list of callbacks raised by feedbacks. Code adds listeners; content names players to
// play ("m_Players"), which is how one authored list chains into another.
class FeedbackEvent {
public:
    std::vector<Ref<FeedbackPlayer>> players;

    // Returns an id for remove_listener.
    int add_listener(std::function<void()> listener);
    void remove_listener(int id);
    // Listeners in the order they were added, then the players in list order.
    void raise();

    static void Reflect(Fields<FeedbackEvent>& f);

private:
    std::vector<std::pair<int, std::function<void()>>> listeners_;
    int next_id_ = 1;
};

class Feedback : public Component {
public:
    bool active = true;
    std::string label;
    // Percent; 100 always plays, 0 never. Drawn from the engine's seeded random numbers.
    float chance = 100.0f;
    float initial_delay = 0.0f;
    // Plays closer together than this (in the item's clock) are refused.
    float cooldown = 0.0f;
    // Items that scale their effect by the play's intensity ignore it when set.
    bool constant_intensity = false;
    FeedbackTimeMode time_mode = FeedbackTimeMode::Scaled;
    FeedbackPlayDirection play_direction = FeedbackPlayDirection::FollowPlayer;

    // Called by the owning player (or by code driving an item directly).
    void initialise(Object& owner);
    // Applies the active flag, cooldown and chance; then the item's hook, at once or after
    // the initial delay. False when the play was refused.
    bool play(Vec3 position, float intensity = 1.0f);
    // Ends the item's routines (a pending delayed start too), then the item's hook.
    void stop(Vec3 position = {}, float intensity = 1.0f);
    // The item's hook, then the cooldown is forgotten.
    void reset();

    // Seconds one play takes; items that take time override both.
    virtual float duration() const { return 0.0f; }
    virtual void set_duration(float) {}
    // Where the kind is listed in an authoring menu of kinds.
    virtual std::string_view menu_path() const { return {}; }
    // Items for which this is true hold back every item after them in the list by their
    // initial delay plus duration.
    virtual bool holds_back_following() const { return false; }
    // A delayed start is pending or a routine the item started still runs.
    virtual bool is_playing() const;

    bool initialised() const { return initialised_; }
    // A play now would be refused by the cooldown.
    bool in_cooldown() const;
    FeedbackPlayer* player() const { return player_.get(); }
    // The object the item was initialised with (its player's owner), else its own object.
    Object& owner() const;
    bool playing_forwards() const;
    // Where a normalised journey ends: 1 forwards, 0 backwards.
    float final_normalised_time() const { return playing_forwards() ? 1.0f : 0.0f; }
    // This frame's delta in the item's clock.
    float frame_delta() const;
    // The owning player's multiplier (1 without a player).
    float duration_multiplier() const;
    float apply_duration_multiplier(float seconds) const { return seconds * duration_multiplier(); }
    bool player_plays_on_enable() const;
    // "<owner name> (<class name>)", for messages.
    std::string text_form() const;

    static void Reflect(Fields<Feedback>& f);

protected:
    virtual void on_initialise(Object&) {}
    virtual void on_play(Vec3, float) {}
    virtual void on_stop(Vec3, float) {}
    virtual void on_reset() {}

    // Starts a routine on this component and remembers it for is_playing() and stop().
    RoutineHandle start_feedback_routine(Routine routine, std::string name = {});

private:
    friend class FeedbackPlayer;

    Routine delayed_play(Vec3 position, float intensity);
    double clock_now() const;

    Ref<FeedbackPlayer> player_;
    Ref<Object> owner_;
    std::vector<RoutineHandle> routines_;
    double last_play_ = 0.0;
    bool has_played_ = false;
    bool initialised_ = false;
};

}  // namespace rt

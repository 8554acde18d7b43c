/*
 * Runs the part of a play that items have in common and leaves the effect to the hooks they
 * override. play() decides whether to refuse, then reaches on_play() directly or through a routine
 * that waits out the initial delay. Routines started through start_feedback_routine() are kept in
 * routines_, which is_playing() reads and stop() empties. Direction and duration multiplier depend
 * on player_, which the owning player sets while collecting its items. The event class calls
 * listeners, then plays other players.
 */
#include "platform/feedback/Feedback.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/feedback/FeedbackPlayer.h"

namespace rt {

int FeedbackEvent::add_listener(std::function<void()> listener) {
    int id = next_id_++;
    listeners_.emplace_back(id, std::move(listener));
    return id;
}

void FeedbackEvent::remove_listener(int id) {
    std::erase_if(listeners_, [id](const auto& l) { return l.first == id; });
}

void FeedbackEvent::raise() {
    // Copies, so a listener may add or remove listeners (or destroy players) while raised.
    auto listeners = listeners_;
    for (auto& [id, listener] : listeners)
        if (listener) listener();
    // Copied after the listeners have run, so a change they make to players already counts in this
    // raise.
    auto targets = players;
    for (auto& player : targets)
        if (player) player->play();
}

void FeedbackEvent::Reflect(Fields<FeedbackEvent>& f) {
    f.field("m_Players", &FeedbackEvent::players);
}

void Feedback::Reflect(Fields<Feedback>& f) {
    f.field("m_Active", &Feedback::active);
    f.field("m_Label", &Feedback::label);
    f.field("m_Chance", &Feedback::chance);
    f.field("m_InitialDelay", &Feedback::initial_delay);
    f.field("m_Cooldown", &Feedback::cooldown);
    f.field("m_ConstantIntensity", &Feedback::constant_intensity);
    f.field("m_TimeMode", &Feedback::time_mode);
    f.field("m_PlayDirection", &Feedback::play_direction);
}

void Feedback::initialise(Object& owner) {
    owner_.reset(&owner);
    initialised_ = true;
    on_initialise(owner);
}

bool Feedback::play(Vec3 position, float intensity) {
    if (!active) return false;
    double now = clock_now();
    // Checked before the chance, so a play refused here uses up no random draw. With a cooldown of
    // 0.5 and a last play at 10.0, a play at 10.25 is refused and one at 10.5 goes on.
    if (cooldown > 0.0f && has_played_ && now - last_play_ < cooldown) return false;
    if (chance <= 0.0f) return false;
    // Only an uncertain chance draws, so items at 100 leave the seeded sequence alone.
    if (chance < 100.0f && Engine::current().random().range(0.0f, 100.0f) >= chance) return false;
    // Reached only by an accepted play, so one lost to chance starts no cooldown. The cooldown
    // counts from here, not from the end of the initial delay.
    last_play_ = now;
    has_played_ = true;
    if (initial_delay > 0.0f) {
        start_feedback_routine(delayed_play(position, intensity), "feedback delay");
        return true;
    }
    on_play(position, intensity);
    return true;
}

bool Feedback::in_cooldown() const {
    return cooldown > 0.0f && has_played_ && clock_now() - last_play_ < cooldown;
}

Routine Feedback::delayed_play(Vec3 position, float intensity) {
    if (time_mode == FeedbackTimeMode::Unscaled)
        co_await WaitSecondsRealtime{initial_delay};
    else
        co_await WaitSeconds{initial_delay};
    on_play(position, intensity);
}

void Feedback::stop(Vec3 position, float intensity) {
    // The list is emptied first, so the base is_playing() is already false when on_stop() runs,
    // and a routine started meanwhile can't disturb the loop.
    auto running = std::exchange(routines_, {});
    for (auto& handle : running) stop_routine(handle);
    on_stop(position, intensity);
}

void Feedback::reset() {
    on_reset();
    has_played_ = false;
}

bool Feedback::is_playing() const {
    return std::any_of(routines_.begin(), routines_.end(),
                       [](const RoutineHandle& h) { return !h.done(); });
}

RoutineHandle Feedback::start_feedback_routine(Routine routine, std::string name) {
    // Finished handles are dropped so the list doesn't grow with repeated plays; a routine that
    // ends during its start is never added.
    std::erase_if(routines_, [](const RoutineHandle& h) { return h.done(); });
    RoutineHandle handle = start_routine(std::move(routine), std::move(name));
    if (!handle.done()) routines_.push_back(handle);
    return handle;
}

Object& Feedback::owner() const {
    Object* o = owner_.get();
    return o ? *o : object();
}

bool Feedback::playing_forwards() const {
    // An item without a player acts as if its player ran forwards, so OppositePlayer then gives
    // backwards.
    const FeedbackPlayer* p = player_.get();
    bool player_forwards = !p || p->playing_forwards();
    switch (play_direction) {
        case FeedbackPlayDirection::AlwaysForwards:
            return true;
        case FeedbackPlayDirection::AlwaysBackwards:
            return false;
        case FeedbackPlayDirection::OppositePlayer:
            return !player_forwards;
        case FeedbackPlayDirection::FollowPlayer:
        default:
            return player_forwards;
    }
}

float Feedback::frame_delta() const {
    return time_mode == FeedbackTimeMode::Unscaled ? Time::unscaled_delta_time()
                                                   : Time::delta_time();
}

float Feedback::duration_multiplier() const {
    const FeedbackPlayer* p = player_.get();
    return p ? p->duration_multiplier : 1.0f;
}

bool Feedback::player_plays_on_enable() const {
    const FeedbackPlayer* p = player_.get();
    return p && p->play_on_enable;
}

std::string Feedback::text_form() const {
    return owner().name() + " (" + type().name + ")";
}

double Feedback::clock_now() const {
    return time_mode == FeedbackTimeMode::Unscaled ? frame_clock().realtime : frame_clock().time;
}

}  // namespace rt

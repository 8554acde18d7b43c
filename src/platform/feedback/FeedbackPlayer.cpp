/*
 * Drives a list of items through one routine per accepted play. play() checks the object, the loop
 * guard and the cooldown, initialises if that hasn't happened yet, and starts run_sequence(),
 * which plays the items, pauses after those that hold the list back, and raises the completed
 * event once none is busy. The methods that walk the list share depth_: it is above zero while one
 * of them is inside its items, so a call that comes back to the same player is cut short.
 */
#include "platform/feedback/FeedbackPlayer.h"

#include <algorithm>

#include "platform/base/Log.h"
#include "platform/engine/Engine.h"

namespace rt {

void FeedbackPlayer::Reflect(Fields<FeedbackPlayer>& f) {
    f.field("m_PlayOnEnable", &FeedbackPlayer::play_on_enable);
    f.field("m_AutoInitialise", &FeedbackPlayer::auto_initialise);
    f.field("m_DurationMultiplier", &FeedbackPlayer::duration_multiplier);
    f.field("m_Direction", &FeedbackPlayer::direction);
    f.field("m_Cooldown", &FeedbackPlayer::cooldown);
    f.field("m_OnPlayStarted", &FeedbackPlayer::on_play_started);
    f.field("m_OnPlayCompleted", &FeedbackPlayer::on_play_completed);
}

std::vector<Feedback*> FeedbackPlayer::items() const {
    // Components ahead of this player are passed over, and the next live player ends the list.
    // Collecting also points the items back at this player, which their direction and duration
    // multiplier depend on; the const_cast is there for that pointer.
    std::vector<Feedback*> out;
    bool mine = false;
    for (const auto& c : object().components()) {
        if (c.get() == this) {
            mine = true;
            continue;
        }
        if (!mine || c->destroyed()) continue;
        if (dynamic_cast<FeedbackPlayer*>(c.get())) break;
        if (auto* item = dynamic_cast<Feedback*>(c.get())) {
            item->player_.reset(const_cast<FeedbackPlayer*>(this));
            out.push_back(item);
        }
    }
    return out;
}

bool FeedbackPlayer::enter(const char* what) {
    if (depth_ == 0) return true;
    log_error("[Feedback] the player on '" + object().name() + "' reaches itself through its " +
              "own list while it " + what + "; the loop is cut there");
    return false;
}

void FeedbackPlayer::initialise(Object& owner) {
    if (!enter("initialises")) return;
    ++depth_;
    owner_.reset(&owner);
    initialised_ = true;
    for (Feedback* item : items()) item->initialise(owner);
    --depth_;
}

void FeedbackPlayer::on_started() {
    if (auto_initialise && !initialised_) initialise(object());
}

void FeedbackPlayer::on_enabled() {
    if (play_on_enable) play();
}

void FeedbackPlayer::play(Vec3 position, float intensity) {
    if (!object().active_in_hierarchy()) {
        log_warning("[Feedback] the player on '" + object().name() +
                    "' was not played: its object is inactive");
        return;
    }
    if (!enter("plays")) return;
    double now = frame_clock().realtime;
    if (cooldown > 0.0f && has_played_ && now - last_play_ < cooldown) return;
    last_play_ = now;
    has_played_ = true;
    // Must come before depth_ is raised, since initialise() makes the same enter() check and would
    // be refused.
    if (!initialised_) initialise(owner_ ? *owner_ : object());
    std::erase_if(sequences_, [](const RoutineHandle& h) { return h.done(); });
    ++depth_;
    RoutineHandle handle = start_routine(run_sequence(position, intensity), "feedback player");
    --depth_;
    if (!handle.done()) sequences_.push_back(handle);
}

Routine FeedbackPlayer::run_sequence(Vec3 position, float intensity) {
    on_play_started.raise();
    // The routine can span many frames, so it keeps Refs and tests them before use: an item may be
    // destroyed during a wait.
    std::vector<Ref<Feedback>> list;
    for (Feedback* item : items()) list.emplace_back(item);
    for (const Ref<Feedback>& ref : list) {
        Feedback* item = ref.get();
        // A refused item holds nothing back. A wait with an initial delay of 0.5 and a duration of
        // 1.0 holds the rest for 1.5 seconds of its own clock.
        if (!item || !item->play(position, intensity) || !item->holds_back_following()) continue;
        float pause = item->initial_delay + item->duration();
        if (pause <= 0.0f) continue;
        if (item->time_mode == FeedbackTimeMode::Unscaled)
            co_await WaitSecondsRealtime{pause};
        else
            co_await WaitSeconds{pause};
    }
    // A named awaiter whose condition only points into this frame: GCC 12 destroys
    // temporaries with owning captures twice inside a co_await expression.
    WaitWhile still_busy([&list] {
        return std::any_of(list.begin(), list.end(),
                           [](const Ref<Feedback>& item) { return item && item->is_playing(); });
    });
    co_await still_busy;
    on_play_completed.raise();
}

void FeedbackPlayer::stop(Vec3 position, float intensity) {
    if (!enter("stops")) return;
    ++depth_;
    // Sequences end first, so none can start another item while the items are being stopped. A
    // stopped sequence doesn't reach the end of run_sequence(), so on_play_completed isn't raised
    // for it.
    auto running = std::exchange(sequences_, {});
    for (auto& handle : running) stop_routine(handle);
    for (Feedback* item : items()) item->stop(position, intensity);
    --depth_;
}

void FeedbackPlayer::reset() {
    if (!enter("resets")) return;
    ++depth_;
    for (Feedback* item : items()) item->reset();
    has_played_ = false;
    --depth_;
}

bool FeedbackPlayer::is_playing() const {
    return std::any_of(sequences_.begin(), sequences_.end(),
                       [](const RoutineHandle& h) { return !h.done(); });
}

float FeedbackPlayer::total_duration() const {
    if (depth_ > 0) return 0.0f;  // a list that contains itself
    ++depth_;
    float offset = 0.0f;
    float total = 0.0f;
    // Only items that hold the list back move the offset. For a 2 second item, a wait of 1.5 and a
    // 1 second item, the ends are 2, 1.5 and 1.5 + 1 = 2.5, so the total is 2.5.
    for (const Feedback* item : items()) {
        if (!item->active) continue;
        float span = item->initial_delay + item->duration();
        total = std::max(total, offset + span);
        if (item->holds_back_following()) offset += span;
    }
    --depth_;
    return total;
}

}  // namespace rt

/*
 * Turns the base item's play, stop and reset hooks into effects on other objects: switching them
 * on or off, or driving a second player. Targets are looked up at each use, and a null one is
 * skipped. The wait item has only its field registration here, since its duration and its hold on
 * the list are header overrides.
 */
#include "platform/feedback/BasicFeedbacks.h"

#include "platform/feedback/FeedbackPlayer.h"
#include "platform/scene/Object.h"

namespace rt {

void SetActiveFeedback::Reflect(Fields<SetActiveFeedback>& f) {
    f.include<Feedback>();
    f.field("m_Targets", &SetActiveFeedback::targets);
    f.field("m_OnPlay", &SetActiveFeedback::on_play_change);
    f.field("m_OnStop", &SetActiveFeedback::on_stop_change);
    f.field("m_OnReset", &SetActiveFeedback::on_reset_change);
}

void SetActiveFeedback::apply(ActiveChange change) {
    if (change == ActiveChange::Unchanged) return;
    // Copied: switching an object may run hooks that change this list.
    auto list = targets;
    for (auto& ref : list) {
        Object* target = ref.get();
        if (!target) continue;
        switch (change) {
            case ActiveChange::Activate:
                target->set_active(true);
                break;
            case ActiveChange::Deactivate:
                target->set_active(false);
                break;
            case ActiveChange::Toggle:
                // Toggle flips each target by its own flag, so a list of on, off becomes off, on.
                target->set_active(!target->active_self());
                break;
            case ActiveChange::Unchanged:
                break;
        }
    }
}

void PlayPlayerFeedback::Reflect(Fields<PlayPlayerFeedback>& f) {
    f.include<Feedback>();
    f.field("m_Player", &PlayPlayerFeedback::target);
}

float PlayPlayerFeedback::duration() const {
    const FeedbackPlayer* p = target.get();
    // Without a target the item takes no time.
    return p ? p->total_duration() : 0.0f;
}

bool PlayPlayerFeedback::is_playing() const {
    const FeedbackPlayer* p = target.get();
    // The base check covers this item's own initial delay, when the target may not have started
    // yet; the target's state covers the time after that.
    return Feedback::is_playing() || (p && p->is_playing());
}

void PlayPlayerFeedback::on_initialise(Object&) {
    FeedbackPlayer* p = target.get();
    // The guard keeps a player that is already set up, perhaps through another item sharing it,
    // from being initialised twice.
    if (p && !p->initialised()) p->initialise();
}

void PlayPlayerFeedback::on_play(Vec3 position, float intensity) {
    if (FeedbackPlayer* p = target.get()) p->play(position, intensity);
}

void PlayPlayerFeedback::on_stop(Vec3 position, float intensity) {
    if (FeedbackPlayer* p = target.get()) p->stop(position, intensity);
}

void PlayPlayerFeedback::on_reset() {
    if (FeedbackPlayer* p = target.get()) p->reset();
}

void WaitFeedback::Reflect(Fields<WaitFeedback>& f) {
    f.include<Feedback>();
    f.field("m_Duration", &WaitFeedback::wait_duration);
}

}  // namespace rt

/*
 * Keeps a list of listeners and calls them for each frame's fingers in three passes: down,
 * gesture, up. Listeners may add or remove others, themselves included, from inside a call, so
 * while notifying_ is above zero listeners_ neither grows nor shrinks: additions wait in added_
 * and removals only set a mark. The outermost notify() applies both once its passes are over.
 */
#include "platform/input/GestureSource.h"

#include <algorithm>

namespace rt {

// The owner is held through a weak token, so listening doesn't keep it alive; owned tells an
// expired owner from a listener that never had one.
int GestureSource::add(Listener listener, const Tracked* owner) {
    listener.id = next_id_++;
    if (owner) {
        listener.owned = true;
        listener.owner = owner->life_token();
    }
    int id = listener.id;
    // Added while notifying: kept aside so the entries being called never move.
    (notifying_ > 0 ? added_ : listeners_).push_back(std::move(listener));
    return id;
}

int GestureSource::add_gesture_listener(GestureListener listener, const Tracked* owner) {
    Listener l;
    l.kind = Kind::Gesture;
    l.gesture = std::move(listener);
    return add(std::move(l), owner);
}

int GestureSource::add_finger_down_listener(FingerListener listener, const Tracked* owner) {
    Listener l;
    l.kind = Kind::Down;
    l.finger = std::move(listener);
    return add(std::move(l), owner);
}

int GestureSource::add_finger_up_listener(FingerListener listener, const Tracked* owner) {
    Listener l;
    l.kind = Kind::Up;
    l.finger = std::move(listener);
    return add(std::move(l), owner);
}

void GestureSource::remove_listener(int id) {
    for (Listener& l : listeners_)
        if (l.id == id) l.removed = true;
    // Entries in added_ are not being called yet, so they can be erased at once, even during a
    // notification.
    std::erase_if(added_, [id](const Listener& l) { return l.id == id; });
    if (notifying_ == 0) std::erase_if(listeners_, [](const Listener& l) { return l.removed; });
}

void GestureSource::notify(const std::vector<Finger>& frame_fingers) {
    down_.clear();
    for (const Finger& f : frame_fingers)
        if (!f.ended) down_.push_back(f);

    ++notifying_;
    // Removal only marks entries while notifying; listeners added meanwhile join afterwards.
    auto each = [&](Kind kind, auto&& call) {
        const size_t n = listeners_.size();
        for (size_t i = 0; i < n; ++i) {
            // Checked right before each call, so a listener removed by an earlier one in the same
            // pass is skipped.
            if (listeners_[i].kind != kind || !live(listeners_[i])) continue;
            call(listeners_[i]);
        }
    };
    for (const Finger& f : frame_fingers)
        if (f.began) each(Kind::Down, [&](Listener& l) { l.finger(f); });
    if (!down_.empty()) each(Kind::Gesture, [&](Listener& l) { l.gesture(down_); });
    for (const Finger& f : frame_fingers)
        if (f.ended) each(Kind::Up, [&](Listener& l) { l.finger(f); });
    if (--notifying_ > 0) return;
    std::erase_if(listeners_, [this](const Listener& l) { return !live(l); });
    for (Listener& l : added_) listeners_.push_back(std::move(l));
    added_.clear();
}

}  // namespace rt

#pragma once
// The touch-gesture source: turns the fingers of each frame into notifications.
//
// Once per frame, at the start of the frame after the UI has seen the fingers:
//   1. finger-down, for each finger that touched down this frame;
//   2. gesture, with the fingers that are down, when there is at least one;
//   3. finger-up, for each finger lifted this frame.
// A finger's delta is its movement in pixels since the previous frame. Fingers that went
// down on the UI carry over_ui; what gameplay does with them is its own choice.
//
// Listeners are added and removed by id. One added with an owner is dropped once the owner
// is destroyed, so a forgotten removal never reaches a dead component.

#include <functional>
#include <memory>
#include <vector>

#include "platform/base/Ref.h"
#include "platform/input/Finger.h"

namespace rt {

class GestureSource {
public:
    using GestureListener = std::function<void(const std::vector<Finger>& fingers)>;
    using FingerListener = std::function<void(const Finger& finger)>;

    int add_gesture_listener(GestureListener listener, const Tracked* owner = nullptr);
    int add_finger_down_listener(FingerListener listener, const Tracked* owner = nullptr);
    int add_finger_up_listener(FingerListener listener, const Tracked* owner = nullptr);
    // Any kind; an unknown id is ignored.
    void remove_listener(int id);

    // Fingers down now (this frame's, lifted ones excluded).
    const std::vector<Finger>& fingers() const { return down_; }
    int fingers_down() const { return static_cast<int>(down_.size()); }

    // Runs the frame's notifications for these fingers (Input::fingers()).
    void notify(const std::vector<Finger>& frame_fingers);

private:
    enum class Kind { Gesture, Down, Up };
    struct Listener {
        int id = 0;
        Kind kind = Kind::Gesture;
        GestureListener gesture;
        FingerListener finger;
        bool owned = false;
        std::weak_ptr<char> owner;
        bool removed = false;
    };
    int add(Listener listener, const Tracked* owner);
    bool live(const Listener& l) const { return !l.removed && !(l.owned && l.owner.expired()); }

    std::vector<Listener> listeners_;
    std::vector<Listener> added_;
    std::vector<Finger> down_;
    int next_id_ = 1;
    int notifying_ = 0;
};

}  // namespace rt

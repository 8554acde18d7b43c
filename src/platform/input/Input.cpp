/*
 * Turns key and finger events into state that lasts one frame. begin_frame() clears the edges,
 * then the event calls set them again, while held keys and fingers still down carry over. Finger 0
 * also moves the remembered mouse position.
 */
#include "platform/input/Input.h"

#include <algorithm>

namespace rt {

namespace {
// The key arrays have Key::Count entries, so Count itself is not a valid key here.
int index_of(Key key) {
    return static_cast<int>(key);
}
}  // namespace

void Input::begin_frame() {
    down_.fill(false);
    up_.fill(false);
    std::erase_if(fingers_, [](const Finger& f) { return f.ended; });
    for (Finger& f : fingers_) {
        f.delta = {};
        f.began = false;
    }
}

void Input::press_key(Key key) {
    int i = index_of(key);
    // A repeated press of a held key makes no new edge. A press and release within one frame
    // leaves both edges set and the key not held.
    if (!held_[i]) down_[i] = true;
    held_[i] = true;
}

void Input::release_key(Key key) {
    int i = index_of(key);
    if (held_[i]) up_[i] = true;
    held_[i] = false;
}

bool Input::key_down(Key key) const {
    return down_[index_of(key)];
}
bool Input::key_held(Key key) const {
    return held_[index_of(key)];
}
bool Input::key_up(Key key) const {
    return up_[index_of(key)];
}

void Input::see_mouse(int id, Vec2 position) {
    if (id != 0) return;
    has_mouse_ = true;
    mouse_position_ = position;
}

// Lifted fingers are skipped, so an id that touches again in the frame it was lifted gets a fresh
// entry.
Finger* Input::find(int id) {
    for (Finger& f : fingers_)
        if (f.id == id && !f.ended) return &f;
    return nullptr;
}

const Finger* Input::finger(int id) const {
    for (const Finger& f : fingers_)
        if (f.id == id) return &f;
    return nullptr;
}

void Input::mark_over_ui(std::size_t index) {
    if (index < fingers_.size()) fingers_[index].over_ui = true;
}

void Input::finger_down(int id, Vec2 position) {
    see_mouse(id, position);
    if (Finger* f = find(id)) {
        // Movement adds up over the frame: x going from 10 to 14 and then to 20 gives a delta of
        // 10.
        f->delta += position - f->position;
        f->position = position;
        return;
    }
    fingers_.push_back(Finger{id, position, {}, true, false, false});
}

void Input::finger_move(int id, Vec2 position) {
    see_mouse(id, position);
    if (Finger* f = find(id)) {
        f->delta += position - f->position;
        f->position = position;
    }
}

void Input::finger_up(int id, Vec2 position) {
    see_mouse(id, position);
    if (Finger* f = find(id)) {
        f->delta += position - f->position;
        f->position = position;
        f->ended = true;
    }
}

int Input::fingers_down() const {
    return static_cast<int>(
        std::count_if(fingers_.begin(), fingers_.end(), [](const Finger& f) { return !f.ended; }));
}

}  // namespace rt

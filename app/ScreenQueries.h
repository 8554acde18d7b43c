#pragma once
// Where a player's finger can go on the screens: what the bot, the end-to-end tests and the
// benchmarks ask of them.

#include <algorithm>
#include <cstddef>
#include <string_view>

#include "platform/Runtime.h"
#include "platform/feedback/FeedbackPlayer.h"

namespace Vantorel::App {

// The screen when it is shown, its content is up and its show list has played out.
template <class T>
T* Settled() {
    T* screen = T::Instance();
    if (!screen || screen->m_State != T::State::Shown) return nullptr;
    const rt::Transform& root = screen->transform();
    if (root.child_count() == 0 || !root.child(0)->object().active_in_hierarchy()) return nullptr;
    const rt::FeedbackPlayer* show = screen->m_ShowFeedback.get();
    return show && show->is_playing() ? nullptr : screen;
}

// The first object named `_name` at or below `_root`, depth first.
inline rt::Object* Named(rt::Object& _root, std::string_view _name) {
    if (_root.name() == _name) return &_root;
    for (const auto& child : _root.children())
        if (rt::Object* found = Named(*child, _name)) return found;
    return nullptr;
}

// The objects at and below `_object`.
inline std::size_t CountObjects(const rt::Object& _object) {
    std::size_t n = 1;
    for (const auto& child : _object.children()) n += CountObjects(*child);
    return n;
}

// Objects of the scenes that outlive the levels (boot and UI): a run that leaks into them
// grows this count level by level.
inline std::size_t ObjectsOutsideTheLevel(rt::Engine& _engine) {
    std::size_t n = 0;
    rt::SceneManager& scenes = _engine.scenes();
    for (int i = 0; i < std::min(2, scenes.scene_count()); ++i)
        for (const auto& root : scenes.scene_at(i)->roots()) n += CountObjects(*root);
    return n;
}

}  // namespace Vantorel::App
